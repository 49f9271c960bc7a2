#pragma once

#include <QDate>
#include <QString>

class Database;
struct ErrorInfo;

// The journey of the demo notes: the newest notes (at most kTravellers) travel as an office's
// would, through the journey's own steps and rights, so that every state of every chain and every
// section of today's work has notes. Each note is given a goal in turn among the notes of its kind
// (with or without 代收货款 and 签回单): 开单, 已发车, 已到达, 已签收, receipt back and money sent
// back, receipt handed over and money paid out, 作废. The notes of a day leave on one vehicle that
// day, arrive the next and are signed for the day after; the later steps follow within days, never
// after today. The setting journeysince becomes the date of the oldest travelling note, so the
// older demo notes are not due for dispatch.
namespace DemoJourney {

inline constexpr int kTravellers = 120;

// Runs the journey as the operator named (who must hold the journey's rights on the note program).
bool Travel(Database& db, const QString& operatorName, const QDate& today, ErrorInfo* error);

}  // namespace DemoJourney
