/*
 * Builds an export heading from a report widget's children. The title comes from the child label
 * named "lbl". Each kvTxt_S box with text adds "caption：text" to the subtitle, and date boxes also
 * add their text to the dates.
 */
#include "ReportHeading.h"

#include "platform/controls/kvTxt_S.h"

#include <QLabel>

ExportHeading ReportHeading::Of(const QWidget& report)
{
    ExportHeading heading;
    // Without that label the title stays as ExportHeading starts it.
    if (const auto* label = report.findChild<QLabel*>(QStringLiteral("lbl")))
        heading.title = label->text();
    QStringList parameters;
    for (const kvTxt_S* box : report.findChildren<kvTxt_S*>()) {
        const QString text = box->Text().trimmed();
        if (text.isEmpty())
            continue;
        parameters << box->Caption().trimmed() + u'：' + text;
        if (box->BoxKind() == kvTxt_S::Kind::Date)
            heading.dates << text;
    }
    // The parameters are joined with two spaces.
    heading.subtitle = parameters.join(QStringLiteral("  "));
    return heading;
}
