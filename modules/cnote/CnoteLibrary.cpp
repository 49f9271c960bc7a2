// The component library CNOTE: its components, created by class name.
#include "modules/cnote/forms/CNOTE_S.h"
#include "modules/cnote/handover/HandoverReport.h"
#include "modules/cnote/lists/RPT_DSHKQD.h"
#include "modules/cnote/lists/RPT_HDQD.h"
#include "modules/cnote/picker/sel_From.h"
#include "modules/reports/components/RPT_YSKQD.h"
#include "modules/reports/components/RPT_YWQD.h"
#include "platform/component/ComponentClasses.h"
#include "platform/component/ComponentEntry.h"

namespace {

// "RPT_JLQD" is created as HandoverReport, and RPT_YSKQD and RPT_YWQD from the reports module are
// offered through this library too.
const ComponentClass kClasses[] = {
    {"CNOTE_S", MakeComponent<CNOTE_S>},
    {"sel_From", MakeComponent<sel_From>},
    {"RPT_JLQD", MakeComponent<HandoverReport>},
    {"RPT_YSKQD", MakeComponent<RPT_YSKQD>},
    {"RPT_YWQD", MakeComponent<RPT_YWQD>},
    {"RPT_DSHKQD", MakeComponent<RPT_DSHKQD>},
    {"RPT_HDQD", MakeComponent<RPT_HDQD>},
};

}  // namespace

// Resolves a class name asked of CNOTE against kClasses through CreateComponentClass.
QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
