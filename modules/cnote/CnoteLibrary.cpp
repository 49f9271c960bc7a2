// The component library CNOTE: its components, created by class name.
#include "CNOTE_S.h"
#include "component/ComponentClasses.h"
#include "component/ComponentEntry.h"
#include "sel_From.h"

namespace {

const ComponentClass kClasses[] = {
    {"CNOTE_S", MakeComponent<CNOTE_S>},
    {"sel_From", MakeComponent<sel_From>},
};

}  // namespace

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
