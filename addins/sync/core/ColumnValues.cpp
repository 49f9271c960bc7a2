/*
 * Collects a row's column–value pairs and builds bound insert and update statements from them.
 * Multi-row inserts are split so that each stays under a fixed count of bound values.
 */
#include "ColumnValues.h"

#include <QStringList>

#include <algorithm>

namespace {

// SQL Server takes 2 100 parameters a statement, PostgreSQL 65 535, SQLite 32 766.
constexpr int kMaxValues = 2000;

}  // namespace

qsizetype ColumnValues::indexOf(const QString& column) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // Matching ignores letter case, so Set with another spelling overwrites the value and
        // keeps the first spelling.
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ColumnValues::Set(const QString& column, const QVariant& value)
{
    if (const qsizetype i = indexOf(column); i >= 0) {
        m_values[i] = value;
        return;
    }
    m_columns << column;
    m_values << value;
}

BoundSql ColumnValues::Insert(const QString& table) const
{
    return InsertRows(table, {*this});
}

BoundSql ColumnValues::InsertRows(const QString& table, const QList<ColumnValues>& rows)
{
    // The statement has one "(?,…)" group per row, and the values are appended row after row in
    // the same order as the groups.
    const QString marks = QLatin1Char('(') + QStringList(rows.value(0).m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList tuples;
    QVariantList values;
    for (const ColumnValues& row : rows) {
        tuples << marks;
        values << row.m_values;
    }
    return BoundSql(QStringLiteral("insert into %1 (%2) values %3").arg(table, rows.value(0).m_columns.join(QLatin1Char(',')), tuples.join(QLatin1Char(','))),
                    values);
}

QList<BoundSql> ColumnValues::InsertBatches(const QString& table, const QList<ColumnValues>& rows)
{
    // Example: 400 rows of 12 columns allow 2000/12 = 166 rows a statement, giving inserts of 166,
    // 166 and 68 rows; no rows give no statements.
    const int step = RowsPerInsert(int(rows.value(0).m_columns.size()));
    QList<BoundSql> inserts;
    for (qsizetype start = 0; start < rows.size(); start += step)
        inserts << InsertRows(table, rows.mid(start, step));
    return inserts;
}

int ColumnValues::RowsPerInsert(int columns)
{
    // Zero columns count as one, and a row of more than 2000 columns still gets a statement of its
    // own.
    return std::max(1, kMaxValues / std::max(1, columns));
}

BoundSql ColumnValues::Update(const QString& table, const QString& keyColumn, const QVariant& key) const
{
    QStringList sets;
    for (const QString& column : m_columns)
        sets << column + QStringLiteral("=?");
    QVariantList values = m_values;
    // The key goes last, matching the where placeholder that follows the set list.
    values << key;
    return BoundSql(QStringLiteral("update %1 set %2 where %3=?").arg(table, sets.join(QLatin1Char(',')), keyColumn), values);
}
