#include "CentralConnection.h"

#include "platform/database/Database.h"

bool CentralConnection::Open(Database& central, const QString& configFile, QString* reason)
{
    ConnectionSettings settings;
    if (!ConnectionSettings::FromConfigFile(configFile, &settings, reason, QStringLiteral("central")))
        return false;
    if (central.OpenConnection(settings))
        return true;
    *reason = central.TakeError().Message;
    return false;
}
