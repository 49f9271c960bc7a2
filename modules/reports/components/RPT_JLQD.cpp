/*
 * Configures the goods handover list on the shared day query with a tick column and version keys.
 * It has three boxes: date, start station and destination. The condition filters by destination
 * and start station only when those boxes hold text, then limits the notes to the day. The print
 * title puts the date before the caption, and the subtitle names the chosen stations.
 */
#include "RPT_JLQD.h"

#include "DailyNotes.h"
#include "modules/reports/framework/ReportCondition.h"

RPT_JLQD::RPT_JLQD(QWidget* parent)
    : NoteReport(Description(), parent)
{
}

ReportDescription RPT_JLQD::Description()
{
    // Steps on: adds the "选择" tick column and the version key.
    ReportDescription d = DailyNotes::Description(QStringLiteral("货物交接清单"), true);
    d.boxes = {{1, QStringLiteral("日期"), ReportBox::Kind::Date},
               DailyNotes::StartStationBox(3, QStringLiteral("发站")),
               {4, QStringLiteral("到站"), ReportBox::Kind::Lookup, QStringLiteral("Select endway,'' From cnote  where endway='@'"),
                QStringLiteral("gy_cnote_dz"), QStringLiteral("endway")}};
    d.condition = [](ReportCondition& c) {
        // A station filter is added only when its box holds text; empty boxes mean all stations.
        if (!c.IsEmpty(4))
            c.Add(QStringLiteral(" and cnote.endway=?"), c.Text(4));
        if (!c.IsEmpty(3))
            c.Add(QStringLiteral(" and cnote.startway=?"), c.Text(3));
        DailyNotes::AddDay(c, 1);
    };
    // The field-name row also merges, so equal adjacent headings in row 1 show once.
    d.mergeFieldRow = true;
    d.printTitles = [](const QMap<int, QString>& boxes, const QString& caption) {
        // The subtitle gains "到站：" and then "发站：" parts, each only when its box has text,
        // separated by a tab.
        QString subtitle = QStringLiteral("\r");
        if (!boxes.value(4).isEmpty())
            subtitle += QStringLiteral("到站：") + boxes.value(4) + QLatin1Char('\t');
        if (!boxes.value(3).isEmpty())
            subtitle += QStringLiteral("发站：") + boxes.value(3);
        // The date text comes first, directly before the caption.
        return ReportTitles{boxes.value(1) + caption, subtitle};
    };
    return d;
}
