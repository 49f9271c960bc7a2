// The indexes of the note form's quick search: the last 3 and 4 characters of the waybill
// number, the consignee's telephone and the start of the consignee's name (the shipper's
// telephone and name start have theirs from the first office schema on).
#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"

namespace {

bool quickSearchIndexes(Database& db)
{
    const bool sqlite = db.Engine() == SqlEngine::Sqlite;
    const QString prefix = sqlite ? QStringLiteral(" collate nocase") : QStringLiteral(" text_pattern_ops");
    return SchemaUpgrade::RunStatements(db, {
        QStringLiteral("create index if not exists ix_cnote_number_tail3 on cnote (substr(cnoteNumber, length(cnoteNumber) - 2))"),
        QStringLiteral("create index if not exists ix_cnote_number_tail4 on cnote (substr(cnoteNumber, length(cnoteNumber) - 3))"),
        QStringLiteral("create index if not exists ix_cnote_to_phone on cnote (toPhone)"),
        QStringLiteral("create index if not exists ix_cnote_to_prefix on cnote (toName%1)").arg(prefix),
    });
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-12 quick search indexes", quickSearchIndexes);
