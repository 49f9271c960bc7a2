#pragma once

#include "platform/database/ErrorInfo.h"

#include <QString>

class Database;

// The central server that notes are imported from and uploaded to, described by
// /configuration/central of the configuration file with the attributes of /configuration/database.
namespace CentralConnection {

// Opens central on the described server. False with the driver's text in *error.
bool Open(Database& central, const QString& configFile, ErrorInfo* error);

}  // namespace CentralConnection
