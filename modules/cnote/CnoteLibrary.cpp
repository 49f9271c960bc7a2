// The component library CNOTE: its components, created by class name.
#include "CNOTE_S.h"
#include "RPT_JLQD.h"
#include "RPT_YSKQD.h"
#include "RPT_YWQD.h"
#include "component/ComponentClasses.h"
#include "component/ComponentEntry.h"
#include "sel_From.h"

namespace {

const ComponentClass kClasses[] = {
    {"CNOTE_S", MakeComponent<CNOTE_S>},
    {"sel_From", MakeComponent<sel_From>},
    {"RPT_JLQD", MakeComponent<RPT_JLQD>},
    {"RPT_YSKQD", MakeComponent<RPT_YSKQD>},
    {"RPT_YWQD", MakeComponent<RPT_YWQD>},
};

}  // namespace

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
