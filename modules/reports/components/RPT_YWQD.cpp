#include "RPT_YWQD.h"

#include "DailyNotes.h"

RPT_YWQD::RPT_YWQD(QWidget* parent)
    : NoteReport(Description(), parent)
{
}

// Box 3 (部门) is not part of the condition: it names the department in the printed title.
ReportDescription RPT_YWQD::Description()
{
    ReportDescription d = DailyNotes::Description(QStringLiteral("营业报表"));
    d.boxes = {{1, QStringLiteral("日期"), ReportBox::Kind::Date}, DailyNotes::StartStationBox(3, QStringLiteral("部门"))};
    d.condition = [](ReportCondition& c) { DailyNotes::AddDay(c, 1); };
    d.printTitles = [](const QMap<int, QString>& boxes, const QString& caption) {
        return ReportTitles{boxes.value(3) + boxes.value(1) + caption, QStringLiteral("\r")};
    };
    return d;
}
