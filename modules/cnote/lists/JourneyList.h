#pragma once

#include "modules/reports/framework/ReportDescription.h"

#include <QStringList>

// What the lists of a journey chain share: a state box (one state of the chain or none), a range
// of note dates, and the printed subtitle that names both.
namespace JourneyList {

constexpr int kState = 1;
constexpr int kFrom = 3;
constexpr int kTo = 4;

// The boxes: the state of the chain under stateCaption, 托运日期从 and 至.
QList<ReportBox> Boxes(const QString& stateCaption, const QStringList& states);
// The chosen state on column (every state of the chain when none is chosen), then the dates.
bool AddStateAndDates(ReportCondition& condition, const QStringList& states, const QString& column);
// The caption; CR, the date range, CR, stateLabel and the chosen state.
ReportTitleRule Titles(const QString& stateLabel);

}  // namespace JourneyList
