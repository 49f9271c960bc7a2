// The component library SYSTOOLS: its components, created by class name.
#include "OperatorScreen.h"
#include "platform/component/ComponentClasses.h"
#include "platform/component/ComponentEntry.h"

namespace {

const ComponentClass kClasses[] = {
    {"OperatorScreen", MakeComponent<OperatorScreen>},
};

}  // namespace

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
