// The indexes of the alert list's sections carry the program as well: a section counts its
// notes of the operator's programs in its index alone, without reading each note's row, so the
// count stays a few milliseconds in an office of millions of notes. They replace the indexes
// without the program, whose columns they begin with.
#include "platform/database/SchemaUpgrade.h"

namespace {

bool sectionCountIndexes(Database& db)
{
    return SchemaUpgrade::RunStatements(db, {
        QStringLiteral("create index if not exists ix_cnote_journey_prog on cnote (journey, cnoteDate, cnoteID, progid)"),
        QStringLiteral("create index if not exists ix_cnote_alert_prog on cnote (smark, cnoteDate, cnoteID, progid)"),
        QStringLiteral("create index if not exists ix_cnote_money_prog on cnote (moneystate, cnoteDate, cnoteID, progid)"),
        QStringLiteral("create index if not exists ix_cnote_receipt_prog on cnote "
                       "(receiptstate, journey, signhd, cnoteDate, cnoteID, progid)"),
        QStringLiteral("drop index if exists ix_cnote_journey"),
        QStringLiteral("drop index if exists ix_cnote_alert"),
        QStringLiteral("drop index if exists ix_cnote_money"),
        QStringLiteral("drop index if exists ix_cnote_receipt"),
    });
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-24 section count indexes", sectionCountIndexes);
