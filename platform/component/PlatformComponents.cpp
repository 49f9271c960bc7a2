// The components of this library, created by name through DllGetClassObject. Each class listed
// in PlatformComponents.json has a line here.
#include "component/ComponentClasses.h"
#include "component/ComponentEntry.h"
#include "database/Database.h"
#include "system/AppSystem.h"
#include "system/LoginSession.h"

namespace {

const ComponentClass kClasses[] = {
    {"Database", MakeComponent<Database>},
    {"AppSystem", MakeComponent<AppSystem>},
    {"LoginSession", MakeComponent<LoginSession>},
};

}  // namespace

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
