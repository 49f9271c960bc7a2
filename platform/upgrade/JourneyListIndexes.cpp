// The index of the list of collected goods money: each listed note finds its payout by the note.
#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"

namespace {

bool journeyListIndexes(Database& db)
{
    return db.Execute(QStringLiteral("create index if not exists ix_payout_note on cnote_payout (cnoteID, undone)")).Run();
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-23 journey list indexes", journeyListIndexes);
