/*
 * Turns the lines of a PvData search definition into one bound condition. Only the column and
 * operator names become SQL text, and each value is bound separately.
 */
#include "CnoteSearch.h"

#include "platform/controls/BoxFormat.h"
#include "platform/database/Database.h"

namespace CnoteSearch {
namespace {

bool isDateColumn(const QString& column)
{
    // The three date columns are matched without regard to case.
    for (const char* date : {"cnoteDate", "zdDate", "shDate"}) {
        if (column.compare(QLatin1String(date), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QVariant boundValue(const PvData::Condition& condition, const QString& value, const Database& db)
{
    // For example, 广州 is bound as %广州%. like is checked first, so a like on a date column searches
    // the text.
    if (condition.Operator.trimmed().compare(QLatin1String("like"), Qt::CaseInsensitive) == 0)
        return QLatin1Char('%') + value + QLatin1Char('%');
    if (isDateColumn(condition.Column)) {
        // A date that can't be parsed is bound as the text that was typed.
        if (const std::optional<QDate> date = BoxFormat::ParseDate(value))
            return db.DateValue(*date);
    }
    return value;
}

}  // namespace

BoundSql BuildCondition(const PvData& definition, PvData::Slot slot, const Database& db)
{
    QStringList parts;
    QVariantList values;
    for (int line = 0; line < definition.LineCount(); ++line) {
        const PvData::Condition condition = definition.ConditionAt(line, slot);
        const QString value = condition.Value.toString();
        // A blank value or a missing column skips the line. If every line is skipped, both the
        // text and the values are empty. The line cnoteNumber, =, A1 gives "cnoteNumber = ?" bound
        // to A1.
        if (value.trimmed().isEmpty() || condition.Column.isEmpty())
            continue;
        parts << condition.Column + QLatin1Char(' ') + condition.Operator.trimmed() + QStringLiteral(" ?");
        values << boundValue(condition, value, db);
    }
    return {parts.join(QStringLiteral(" and ")), values};
}

}  // namespace CnoteSearch
