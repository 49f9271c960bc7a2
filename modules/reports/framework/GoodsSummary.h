#pragma once

#include "database/BoundSql.h"

#include <QHash>
#include <QString>

class Database;

// The goods lines of all notes of one refresh, summed per waybill number in one query. Lines
// belong to notes by number; a number shared by notes of two programs is read once.
class GoodsSummary {
public:
    struct Totals {
        QString goods;      // the names, space separated
        qint64 pieces = 0;  // each line's pieces rounded to an integer
        QString packaging;
        double weight = 0;
        double volume = 0;
    };

    // notes: the condition (" where ...") of the report's notes. False with the database's error
    // text when the query fails; the totals then hold nothing.
    bool Load(Database& db, const BoundSql& notes, QString* error);
    // The totals of a number; empty totals for a note without lines.
    Totals Of(const QString& number) const { return m_totals.value(number); }

private:
    QHash<QString, Totals> m_totals;
};
