#pragma once

#include <QString>

class Database;

// The central server that notes are imported from and uploaded to, described by
// /configuration/central of the configuration file with the attributes of /configuration/database.
namespace CentralConnection {

// Opens central on the described server. False with the reason (the driver's text) in *reason.
bool Open(Database& central, const QString& configFile, QString* reason);

}  // namespace CentralConnection
