/*
 * Reads the "central" settings from the configuration file and opens the given database with them;
 * a failed open leaves the database's own error message in *error.
 */
#include "CentralConnection.h"

#include "platform/database/Database.h"

bool CentralConnection::Open(Database& central, const QString& configFile, ErrorInfo* error)
{
    ConnectionSettings settings;
    if (!ConnectionSettings::FromConfigFile(configFile, &settings, QStringLiteral("central"), error))
        return false;
    if (central.OpenConnection(settings))
        return true;
    error->Message = central.TakeError().Message;
    return false;
}
