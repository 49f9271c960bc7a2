#pragma once

#include "platform/database/BoundSql.h"
#include "platform/database/ErrorInfo.h"

#include <QString>

#include <functional>

class Database;

// The goods lines of all notes of one refresh, read in one query in the order of the report's
// rows and summed per waybill number. Lines belong to notes by number: notes of two programs
// sharing a number each show the lines of that number once.
class GoodsSummary {
public:
    struct Totals {
        QString goods;      // the names, space separated
        qint64 pieces = 0;  // each line's pieces rounded to an integer
        QString packaging;
        double weight = 0;
        double volume = 0;  // summed only when asked for
    };
    using Take = std::function<void(const QString& number, const Totals& totals)>;

    // notes: the condition (" where ...") of the report's notes. Calls take once per number with
    // lines, in the order of cnote.cnoteNumber in the report's query (the same column type and
    // collation); volume: sum the lines' volumes too. False with the database's error text when
    // the query fails.
    static bool Read(Database& db, const BoundSql& notes, bool volume, const Take& take, ErrorInfo* error);
};
