// The add-in library SyncPlugin. It exports no add-in yet.
#include "component/ComponentClasses.h"
#include "component/ComponentEntry.h"

QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass({}, className);
}
