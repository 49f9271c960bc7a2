#pragma once

#include "platform/database/SqlDialect.h"

#include <QString>
#include <QStringList>

// The tables of the office database: the business tables, the menu tables and the tables of
// our own outside components (operators, rights, numbering, settings, texts, pickers).
namespace OfficeSchema {

// "create table" and "create index" statements for the engine, in creation order; only those of
// the named tables when tables is not empty.
QStringList CreateStatements(SqlEngine engine, const QStringList& tables = {});
// Names of the tables, in creation order.
QStringList TableNames();
// The tables a central server holds: the notes and their goods lines.
QStringList CentralTableNames();

}  // namespace OfficeSchema
