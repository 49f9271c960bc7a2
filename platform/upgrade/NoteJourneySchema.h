#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>

class Database;

// What a note's journey after entry needs in the office database (an upgrade step):
// - cnote.journey (开单, 已发车, 已到达, 已签收, 作废), cnote.receiptstate (未回, 已回, 已交客户;
//   notes with 签回单) and cnote.moneystate (待收, 已收, 已汇回, 已付; notes with 代收货款), with
//   cnote.tripid (the vehicle the note left on), cnote.collected (the money taken at sign-off)
//   and cnote.remitid (the remittance that sent it back);
// - cnote_trip: one record per vehicle dispatched (plate, driver, telephone, departure);
// - cnote_signoff: who signed for a note, with which document, when, the money collected and
//   the reason for a difference; cnote_remit: remittance batches; cnote_payout: a payout to the
//   shipper with its fee; cnote_payoutfee: the payout fee per office (比例 in percent, or 固定);
// - cnote_journal: one record per state change of a chain (who, when, station, old and new
//   state); the records of one step share its stepkey, and an undo names the record it reverts.
namespace NoteJourneySchema {

// The system setting holding the first day of the journey (yyyy-MM-dd): notes dated before it
// were entered before the office tracked the journey and are never due for dispatch. Set by the
// upgrade of an office that had notes, and by the demo notes.
inline const QString kSinceKey = QStringLiteral("journeysince");

ORVEL_PLATFORM_EXPORT bool Create(Database& db);
// The columns the journey adds to cnote. Data exchange never copies them with the note: the
// states travel on their own and only forward.
ORVEL_PLATFORM_EXPORT QStringList NoteColumns();

}  // namespace NoteJourneySchema
