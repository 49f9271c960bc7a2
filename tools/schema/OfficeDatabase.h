#pragma once

#include "platform/database/ConnectionSettings.h"
#include "platform/database/ErrorInfo.h"

#include <QString>
#include <QStringList>

class Database;

// Creating an office database: the tables, then the standard rows.
namespace OfficeDatabase {

// Opens db on the described database, creating the SQLite file when needed, and creates the
// tables. An existing office database is refused unless force is set, which drops it first.
// With tables given only those are created (and dropped).
bool Create(Database& db, const ConnectionSettings& where, bool force, const QStringList& tables, ErrorInfo* error);

}  // namespace OfficeDatabase
