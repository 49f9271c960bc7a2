#pragma once

#include "database/BoundSql.h"

#include <QString>

#include <functional>

class Database;

// The goods lines of all notes of one refresh, read in one query in the order of the report's
// rows and summed per note. Lines belong to a note by its number, so notes of two programs
// sharing a number each show the lines of that number once.
class GoodsSummary {
public:
    struct Totals {
        QString goods;      // the names, space separated
        qint64 pieces = 0;  // each line's pieces rounded to an integer
        QString packaging;
        double weight = 0;
        double volume = 0;
    };
    using Take = std::function<void(qint64 noteId, const Totals& totals)>;

    // notes: the condition (" where ...") of the report's notes. Calls take once per note with
    // lines, in the order "cnote.cnoteNumber, cnote.cnoteID" of the report's query. False with
    // the database's error text when the query fails.
    static bool Read(Database& db, const BoundSql& notes, const Take& take, QString* error);
};
