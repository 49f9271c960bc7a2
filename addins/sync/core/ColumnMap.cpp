/*
 * Pairs the fields of a source row with the same-named columns of a target table, then copies each
 * row's values into ColumnValues under the target's column names, with dates converted for the
 * target engine.
 */
#include "ColumnMap.h"

#include "ColumnValues.h"
#include "TableRows.h"

#include "platform/database/Database.h"

bool ColumnMap::Match(Database& target, const QString& table, const QStringList& sourceFields,
                      const QStringList& excluded, ColumnMap* out, ErrorInfo* error)
{
    TableRows columns;
    // A query that returns no rows still gives the table's column names.
    if (!TableRows::Read(target, QStringLiteral("select * from %1 where 1=0").arg(table), {}, &columns, error))
        return false;
    ColumnMap map;
    map.m_target = &target;
    for (int i = 0; i < sourceFields.size(); ++i) {
        if (excluded.contains(sourceFields[i], Qt::CaseInsensitive))
            continue;
        const int column = columns.Index(sourceFields[i]);
        if (column < 0) {
            error->Message = QStringLiteral("目标表 %1 没有字段 %2").arg(table, sourceFields[i]);
            return false;
        }
        // The pair keeps the source position and the column as the target spells it. Example:
        // fields (id, cnoteNumber) with id excluded give the single pair (1, the target's
        // cnoteNumber).
        map.m_pairs << Pair{i, columns.fields[column]};
    }
    *out = map;
    return true;
}

void ColumnMap::Fill(const QVariantList& row, ColumnValues& values) const
{
    for (const Pair& pair : m_pairs) {
        const QVariant& value = row.value(pair.source);
        // A date-time (a central date column kept as a time stamp) arrives as its date.
        const bool isDate = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
        values.Set(pair.column, isDate && !value.isNull() ? m_target->DateValue(value.toDate()) : value);
    }
}
