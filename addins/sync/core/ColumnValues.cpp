#include "ColumnValues.h"

#include <QStringList>

void ColumnValues::Set(const QString& column, const QVariant& value)
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0) {
            m_values[i] = value;
            return;
        }
    }
    m_columns << column;
    m_values << value;
}

BoundSql ColumnValues::Insert(const QString& table) const
{
    const QStringList marks(m_columns.size(), QStringLiteral("?"));
    return BoundSql(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, m_columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                    m_values);
}

BoundSql ColumnValues::Update(const QString& table, const QString& keyColumn, const QVariant& key) const
{
    QStringList sets;
    for (const QString& column : m_columns)
        sets << column + QStringLiteral("=?");
    QVariantList values = m_values;
    values << key;
    return BoundSql(QStringLiteral("update %1 set %2 where %3=?").arg(table, sets.join(QLatin1Char(',')), keyColumn), values);
}
