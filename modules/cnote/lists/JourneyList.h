#pragma once

#include "modules/cnote/journey/JourneyRules.h"
#include "modules/reports/framework/ReportDescription.h"

#include <QStringList>

// What the lists of a journey chain share: a state box (one state of the chain or none), a range
// of note dates, and the printed subtitle that names both.
namespace JourneyList {

constexpr int kState = 1;
constexpr int kFrom = 3;
constexpr int kTo = 4;

// A list of the chain under title: the boxes (the chain's state under stateCaption, 托运日期从 and
// 至), the select, a condition of the chosen state on the chain's column of the note (every state
// of the chain when none is chosen) and the dates, followed by more; printed with the caption, the
// date range and the state chosen.
ReportDescription Description(const QString& title, JourneyRules::Chain chain, const QString& stateCaption, const QString& select,
                              const std::function<void(ReportCondition&)>& more);

}  // namespace JourneyList
