// The add-in library SyncPlugin: the import and upload add-ins.
#include "clsDRData.h"
#include "clsSCData.h"
#include "platform/component/ComponentClasses.h"
#include "platform/component/ComponentEntry.h"

namespace {

const ComponentClass kClasses[] = {
    {"clsDRData", MakeComponent<clsDRData>},
    {"clsSCData", MakeComponent<clsSCData>},
};

}  // namespace

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
