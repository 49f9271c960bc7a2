#include "JourneyList.h"

#include "modules/reports/framework/ReportCondition.h"

namespace JourneyList {

QList<ReportBox> Boxes(const QString& stateCaption, const QStringList& states)
{
    return {{kState, stateCaption, ReportBox::Kind::Choice, {}, {}, {}, states},
            {kFrom, QStringLiteral("托运日期从"), ReportBox::Kind::Date},
            {kTo, QStringLiteral("至"), ReportBox::Kind::Date}};
}

bool AddStateAndDates(ReportCondition& condition, const QStringList& states, const QString& column)
{
    return condition.AddChoice(kState, states, column) && condition.AddDateRange(kFrom, kTo, QStringLiteral("cnote.cnoteDate"));
}

ReportTitleRule Titles(const QString& stateLabel)
{
    return [stateLabel](const QMap<int, QString>& boxes, const QString& caption) {
        return ReportTitles{caption, ReportTitles::DateSubtitle(boxes.value(kFrom), boxes.value(kTo), stateLabel, boxes.value(kState))};
    };
}

}  // namespace JourneyList
