// The indexes of today's work in the alert list: each section reads only the notes in its state
// (money and receipts by their state, the sign-off of a note by the note), and the unaudited
// notes by their mark, which offices created before that index lacked.
#include "platform/database/SchemaUpgrade.h"

namespace {

bool alertListIndexes(Database& db)
{
    return SchemaUpgrade::RunStatements(db, {
        QStringLiteral("create index if not exists ix_cnote_alert on cnote (smark, cnoteDate, cnoteID)"),
        QStringLiteral("create index if not exists ix_cnote_money on cnote (moneystate, cnoteDate, cnoteID)"),
        QStringLiteral("create index if not exists ix_cnote_receipt on cnote (receiptstate, journey, signhd, cnoteDate, cnoteID)"),
        QStringLiteral("create index if not exists ix_signoff_note on cnote_signoff (cnoteID)"),
    });
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-22 alert list indexes", alertListIndexes);
