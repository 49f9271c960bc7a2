// The component library CNOTE: its components, created by class name.
#include "CNOTE_S.h"
#include "component/ComponentClasses.h"
#include "component/ComponentEntry.h"

namespace {

const ComponentClass kClasses[] = {
    {"CNOTE_S", MakeComponent<CNOTE_S>},
};

}  // namespace

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
