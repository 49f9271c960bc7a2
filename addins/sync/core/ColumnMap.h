#pragma once

#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class ColumnValues;
class Database;

// Field-by-field copy by name from the rows of one database into a table of another.
class ColumnMap {
public:
    // Matches every source field that is not excluded (names compared without letter case) with
    // the receiving table's column of the same name. A field the table lacks fails the match,
    // naming the field, so that nothing is written.
    static bool Match(Database& target, const QString& table, const QStringList& sourceFields,
                      const QStringList& excluded, ColumnMap* out, ErrorInfo* error);

    // Sets the matched fields of a source row into values, dates in the receiving engine's form.
    void Fill(const QVariantList& row, ColumnValues& values) const;

private:
    struct Pair {
        int source;
        QString column;
    };
    Database* m_target = nullptr;
    QList<Pair> m_pairs;
};
