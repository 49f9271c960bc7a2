#pragma once

#include "platform/database/ErrorInfo.h"

#include <QString>
#include <QStringList>

class Database;

// The note tables of the central database of a network of offices. Notes are keyed by waybill
// number (unique), carry an id of the centre's own (a sequence, never an office's cnoteID) and
// the code of the office they came from (office); goods lines belong to a note by number. The
// journey's states are columns of the note (journey, receiptstate, moneystate, collected) and
// its steps rows of cnote_journal, one per step and chain.
namespace CentralSchema {

inline const QString kOrigin = QStringLiteral("office");          // the origin office's column
inline const QString kJournal = QStringLiteral("cnote_journal");  // the steps of the journey

// Brings note tables created as an office's (what init-db --central made before) to the
// central form; each step checks first, so running it again changes nothing. Refused, with the
// numbers, when two central notes share a waybill number. *applied: what was done now.
bool Upgrade(Database& central, QStringList* applied, ErrorInfo* error);
// False with the reason when the central tables lack the network's form.
bool Check(Database& central, ErrorInfo* error);

}  // namespace CentralSchema
