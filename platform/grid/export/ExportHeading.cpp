/*
 * Builds a proposed file name from the title (or a fixed default word when it is empty), the dates
 * and the minute of now, joined by "_". Characters forbidden in paths and whitespace are replaced
 * before the suffix is added.
 */
#include "ExportHeading.h"

#include <QRegularExpression>

QString ExportHeading::ProposedFileName(const QDateTime& now, const QString& suffix) const
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\s]"));
    QStringList parts{title.isEmpty() ? QStringLiteral("导出") : title};
    parts << dates;
    parts << now.toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    return parts.join(u'_').replace(unsafe, QStringLiteral("_")) + u'.' + suffix;
}
