#include "grid/export/ExportHeading.h"

#include "controls/kvTxt_S.h"

#include <QLabel>
#include <QRegularExpression>

ExportHeading ExportHeading::FromComponent(const QWidget& component)
{
    ExportHeading heading;
    if (const auto* label = component.findChild<QLabel*>(QStringLiteral("lbl")))
        heading.title = label->text();
    QStringList parameters;
    for (const kvTxt_S* box : component.findChildren<kvTxt_S*>()) {
        const QString text = box->Text().trimmed();
        if (text.isEmpty())
            continue;
        parameters << box->Caption().trimmed() + u'：' + text;
        if (box->BoxKind() == kvTxt_S::Kind::Date)
            heading.dates << text;
    }
    heading.subtitle = parameters.join(QStringLiteral("  "));
    return heading;
}

QString ExportHeading::ProposedFileName(const QDateTime& now, const QString& suffix) const
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\s]"));
    QStringList parts{title.isEmpty() ? QStringLiteral("导出") : title};
    parts << dates;
    parts << now.toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    return parts.join(u'_').replace(unsafe, QStringLiteral("_")) + u'.' + suffix;
}
