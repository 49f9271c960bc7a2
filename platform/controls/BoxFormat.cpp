/*
 * Parses and formats the entry box's numbers and dates. Numbers are passed to NumberText, and
 * dates are matched against two patterns and then checked as real dates.
 */
#include "BoxFormat.h"

#include "platform/grid/NumberText.h"

#include <QRegularExpression>

std::optional<double> BoxFormat::ParseNumber(const QString& text)
{
    return NumberText::Parse(text);
}

QString BoxFormat::FormatNumber(double value, int decimals)
{
    return NumberText::Format(value, decimals);
}

std::optional<QDate> BoxFormat::ParseDate(const QString& text)
{
    static const QRegularExpression separated(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = separated.match(trimmed);
    // The separated form is tried first: yyyy/m/d matches it, and eight bare digits fall through
    // to the compact pattern.
    if (!match.hasMatch())
        match = compact.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // QDate refuses days that do not exist, such as month 13 or day 31 of a 30-day month, so those
    // parse to nothing.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString BoxFormat::FormatDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
