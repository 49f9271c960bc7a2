#pragma once

#include "platform/database/ErrorInfo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;
struct TableRows;

// Statements over the rows of many waybill numbers at once, a few hundred numbers a statement,
// all values bound.
namespace NumberBatches {

// For every number that table holds: the value of column in the first row found with it.
bool Find(Database& db, const QString& table, const QString& column, const QStringList& numbers,
          QHash<QString, QVariant>* out, ErrorInfo* error);
// Appends to *out the rows of select + " in (...)" + tail over the numbers, a batch at a time
// (select ends with the column compared, tail may order each batch).
bool Rows(Database& db, const QString& select, const QStringList& numbers, const QString& tail, TableRows* out, ErrorInfo* error);
// The same over keys of any type, such as note ids.
bool Rows(Database& db, const QString& select, const QVariantList& keys, const QString& tail, TableRows* out, ErrorInfo* error);
// Deletes the rows of table that carry one of the numbers.
bool Delete(Database& db, const QString& table, const QStringList& numbers, ErrorInfo* error);
// Runs statement + " in (...)" over the keys (statement ends with the column compared).
bool Run(Database& db, const QString& statement, const QVariantList& keys, ErrorInfo* error);

}  // namespace NumberBatches
