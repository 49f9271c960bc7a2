// The component library TestHosts: fake business components for the host tests.
#include "FakeForm.h"
#include "FakeFormNoAudit.h"
#include "FakeJourneyForm.h"
#include "FakeReport.h"
#include "FakeTool.h"
#include "platform/component/ComponentClasses.h"
#include "platform/component/ComponentEntry.h"

namespace {

// Each entry pairs the name a host asks for with the factory that builds that fake. Here each name
// is identical to its class name.
const ComponentClass kClasses[] = {
    {"FakeForm", MakeComponent<FakeForm>},
    {"FakeFormNoAudit", MakeComponent<FakeFormNoAudit>},
    {"FakeJourneyForm", MakeComponent<FakeJourneyForm>},
    {"FakeReport", MakeComponent<FakeReport>},
    {"FakeTool", MakeComponent<FakeTool>},
};

}  // namespace

// Exported lookup: the result comes entirely from CreateComponentClass over this table.
QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
