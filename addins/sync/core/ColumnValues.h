#pragma once

#include "platform/database/BoundSql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The values of one row to write, by column; a column set again keeps its place and takes the
// new value. Statements carry every value bound.
class ColumnValues {
public:
    void Set(const QString& column, const QVariant& value);
    bool Has(const QString& column) const { return indexOf(column) >= 0; }
    // The value set for column; null when none is.
    QVariant Value(const QString& column) const { return m_values.value(indexOf(column)); }
    bool IsEmpty() const { return m_columns.isEmpty(); }
    int Count() const { return int(m_columns.size()); }

    BoundSql Insert(const QString& table) const;
    // One insert of several rows that set the same columns in the same order.
    static BoundSql InsertRows(const QString& table, const QList<ColumnValues>& rows);
    // The inserts of rows that set the same columns in the same order, each of as many rows as
    // stay within the bound values that every engine accepts in one statement.
    static QList<BoundSql> InsertBatches(const QString& table, const QList<ColumnValues>& rows);
    // Rows of columns values each that one insert may carry (at least one).
    static int RowsPerInsert(int columns);
    // Updates the rows whose keyColumn equals key.
    BoundSql Update(const QString& table, const QString& keyColumn, const QVariant& key) const;

private:
    qsizetype indexOf(const QString& column) const;

    QList<QString> m_columns;
    QVariantList m_values;
};
