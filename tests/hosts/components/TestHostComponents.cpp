// The component library TestHosts: fake business components for the host tests.
#include "FakeForm.h"
#include "FakeFormNoAudit.h"
#include "FakeReport.h"
#include "FakeTool.h"
#include "component/ComponentClasses.h"
#include "component/ComponentEntry.h"

namespace {

const ComponentClass kClasses[] = {
    {"FakeForm", MakeComponent<FakeForm>},
    {"FakeFormNoAudit", MakeComponent<FakeFormNoAudit>},
    {"FakeReport", MakeComponent<FakeReport>},
    {"FakeTool", MakeComponent<FakeTool>},
};

}  // namespace

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
