#pragma once

#include "CnoteEntry.h"

#include <QVariant>

#include <functional>
#include <optional>

class Database;

// A stored note as the form shows it: dates as yyyy-mm-dd, amounts as plain decimal text (empty
// at 0, the subtotal also at 0), counts empty at 0, goods lines in their order.
namespace CnoteRecord {

// The header from a cnote row; field gives a column's value by name.
CnoteEntry FromRow(const std::function<QVariant(const char*)>& field);
// A goods line from a row whose columns are in the order of the goods grid.
CnoteEntry::GoodsLine GoodsFromRow(const QVariantList& row);
// The note id with its goods lines as stored now (inside the caller's transaction, when one is
// open); nullopt when there is no such note or the database failed (LastError tells).
std::optional<CnoteEntry> Read(Database& db, qint64 id);

}  // namespace CnoteRecord
