#pragma once

#include "modules/reports/framework/ReportDescription.h"

// The part the goods handover list and the business report share: the query of one row per
// note with 22 columns, two header rows, goods columns with the volume, 回单 in column 15.
namespace DailyNotes {

// With steps: a tick column "选择" after the shown ones and the note's version after the keys,
// for the steps that work on the ticked notes at the versions listed.
ReportDescription Description(const QString& title, bool steps = false);
// Fills an empty date box with the operation date and limits the notes to that day.
void AddDay(ReportCondition& condition, int box);
// The lookup box of the start station ("发站", or another caption for the same field).
ReportBox StartStationBox(int index, const QString& caption);

}  // namespace DailyNotes
