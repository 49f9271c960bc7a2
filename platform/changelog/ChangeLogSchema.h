#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/SqlDialect.h"

#include <QStringList>

// The tables of the change log: xt_changelog holds one record per action on a document (who,
// when, which station, what), xt_changelogline one line per changed field of it.
namespace ChangeLogSchema {

ORVEL_PLATFORM_EXPORT QStringList TableNames();
// "create table" and "create index" statements of one of the tables for the engine.
ORVEL_PLATFORM_EXPORT QStringList CreateStatements(SqlEngine engine, const QString& table);

}  // namespace ChangeLogSchema
