/*
 * Builds a print subtitle from "\r"-separated lines: it starts with "\r", then the consignment
 * date range after a TAB ending in "\r" when either date is set, then label followed by value when
 * the value is not empty.
 */
#include "ReportTitles.h"

namespace {

// The range the from and to dates give, after a TAB.
QString dateRange(const QString& from, const QString& to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return QStringLiteral("\t托运日期：从 ") + from + QStringLiteral(" 到 ") + to;
    if (!from.isEmpty())
        return QStringLiteral("\t托运日期：从 ") + from + QStringLiteral(" 开始");
    if (!to.isEmpty())
        return QStringLiteral("\t托运日期：到 ") + to + QStringLiteral(" 结束");
    return {};
}

}  // namespace

QString ReportTitles::DateSubtitle(const QString& from, const QString& to, const QString& label, const QString& value)
{
    QString subtitle = QStringLiteral("\r");
    const QString dates = dateRange(from, to);
    if (!dates.isEmpty())
        subtitle += dates + QLatin1Char('\r');
    if (!value.isEmpty())
        subtitle += label + value;
    return subtitle;
}
