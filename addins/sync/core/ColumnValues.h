#pragma once

#include "database/BoundSql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The values of one row to write, by column; a column set again keeps its place and takes the
// new value. Statements carry every value bound.
class ColumnValues {
public:
    void Set(const QString& column, const QVariant& value);
    bool IsEmpty() const { return m_columns.isEmpty(); }

    BoundSql Insert(const QString& table) const;
    // One insert of several rows that set the same columns in the same order.
    static BoundSql InsertRows(const QString& table, const QList<ColumnValues>& rows);
    // Updates the rows whose keyColumn equals key.
    BoundSql Update(const QString& table, const QString& keyColumn, const QVariant& key) const;

private:
    QList<QString> m_columns;
    QVariantList m_values;
};
