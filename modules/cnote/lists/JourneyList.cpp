/*
 * Builds the shared description of a journey chain list: a state choice over States(chain), a note
 * date range, the caller's select and extra conditions, and a printed subtitle naming both boxes.
 */
#include "JourneyList.h"

#include "modules/reports/framework/ReportCondition.h"

namespace JourneyList {

ReportDescription Description(const QString& title, JourneyRules::Chain chain, const QString& stateCaption, const QString& select,
                              const std::function<void(ReportCondition&)>& more)
{
    ReportDescription d;
    d.title = title;
    // The box's choices and the condition use the same list, so every state offered is one the
    // chain knows.
    const QStringList states = JourneyRules::States(chain);
    d.boxes = {{kState, stateCaption, ReportBox::Kind::Choice, {}, {}, {}, states},
               {kFrom, QStringLiteral("托运日期从"), ReportBox::Kind::Date},
               {kTo, QStringLiteral("至"), ReportBox::Kind::Date}};
    d.select = select;
    const QString column = QStringLiteral("cnote.") + JourneyRules::Column(chain);
    d.condition = [states, column, more](ReportCondition& c) {
        // more runs only when both the state choice and the date range were added.
        if (c.AddChoice(kState, states, column) && c.AddDateRange(kFrom, kTo, QStringLiteral("cnote.cnoteDate")))
            more(c);
    };
    const QString stateLabel = stateCaption + QStringLiteral("：");
    d.printTitles = [stateLabel](const QMap<int, QString>& boxes, const QString& caption) {
        return ReportTitles{caption, ReportTitles::DateSubtitle(boxes.value(kFrom), boxes.value(kTo), stateLabel, boxes.value(kState))};
    };
    return d;
}

}  // namespace JourneyList
