#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QString>

class Database;

// Ids for new rows of a table. On PostgreSQL they come from the sequence <table>_ids (made by a
// schema upgrade step): a value is never handed out twice and taking one never waits on another
// transaction, so a station saving a note does not wait for a long import that holds new ids
// uncommitted. The sequence is moved past ids written without it. Elsewhere, and on a server
// without the sequence, the ids follow the largest one stored.
namespace IdSequence {

// The sequence's name for a table.
ORVEL_PLATFORM_EXPORT QString Name(const QString& table);
// count new ids for table's column into *ids, in increasing order. False with the failure in
// the database's LastError.
ORVEL_PLATFORM_EXPORT bool Take(Database& db, const QString& table, const QString& column, int count, QList<qint64>* ids);

}  // namespace IdSequence
