// What the exchange of the journey with the central database needs in the office's journal:
// office, the office that wrote a record received from the centre (null: written here), and
// sent, set once the record as it stands (its undone flag included) reached the centre.
#include "OfficeUpgradeSteps.h"

#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"

namespace {

bool journalExchange(Database& db)
{
    const QPair<QString, QString> columns[] = {
        {QStringLiteral("office"), QStringLiteral("varchar(20)")},
        {QStringLiteral("sent"), QStringLiteral("integer not null default 0")},
    };
    for (const auto& [name, definition] : columns) {
        if (!OfficeUpgradeSteps::ColumnExists(db, QStringLiteral("cnote_journal"), name) && db.LastError().IsEmpty()
            && !db.Execute(QStringLiteral("alter table cnote_journal add column ") + name + QLatin1Char(' ') + definition).Run())
            return false;
    }
    return db.LastError().IsEmpty()
           && db.Execute(QStringLiteral("create index if not exists ix_journal_number on cnote_journal (cnoteNumber)")).Run()
           && db.Execute(QStringLiteral("create index if not exists ix_journal_unsent on cnote_journal (sent, cnoteID)")).Run();
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-23 journal exchange", journalExchange);
