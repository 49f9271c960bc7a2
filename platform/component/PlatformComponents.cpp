// The components of this library, created by name through DllGetClassObject. Each class listed
// in PlatformComponents.json has a line here.
#include "ComponentClasses.h"
#include "ComponentEntry.h"
#include "platform/database/Database.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"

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
