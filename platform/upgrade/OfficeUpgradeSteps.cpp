#include "OfficeUpgradeSteps.h"

#include "platform/changelog/ChangeLogSchema.h"
#include "platform/database/Database.h"
#include "platform/database/IdSequence.h"
#include "platform/database/SchemaUpgrade.h"
#include "platform/security/ActionRights.h"

#include <QStringList>

namespace OfficeUpgradeSteps {

bool TableExists(Database& db, const QString& table)
{
    const QString sql = db.Engine() == SqlEngine::Sqlite
                            ? QStringLiteral("select count(*) from sqlite_master where type='table' and name=?")
                            : QStringLiteral("select count(*) from information_schema.tables where table_name=?");
    // A count above zero means present. Callers also look at LastError, since a failed query must
    // not be taken for a missing table.
    return db.Execute(sql, {table}).Value().toInt() > 0;
}

bool ColumnExists(Database& db, const QString& table, const QString& column)
{
    const QString sql = db.Engine() == SqlEngine::Sqlite
                            ? QStringLiteral("select count(*) from pragma_table_info(?) where name=?")
                            : QStringLiteral("select count(*) from information_schema.columns where table_name=? and column_name=?");
    return db.Execute(sql, {table, column}).Value().toInt() > 0;
}

bool CreateChangeLog(Database& db)
{
    for (const QString& table : ChangeLogSchema::TableNames()) {
        // A table already there is left alone. While LastError is set, no table is created, and
        // that error makes the step answer false.
        if (TableExists(db, table) || !db.LastError().IsEmpty())
            continue;
        for (const QString& statement : ChangeLogSchema::CreateStatements(db.Engine(), table))
            db.Execute(statement, 1).Run();
    }
    return db.LastError().IsEmpty();
}

bool GrantActionRights(Database& db, bool everyAction)
{
    QStringList numbers;
    for (const ActionRights::RightInfo& info : ActionRights::All()) {
        // Open is the right the operator already holds. Without everyAction, only rights up to
        // Export are granted, which the header counts as 2 to 8.
        if (info.right != ActionRights::Open && (everyAction || info.right <= ActionRights::Export))
            numbers << QStringLiteral("select %1 as n").arg(int(info.right));
    }
    // The numbers become a one-column derived table ("select 2 as n union all select 3 as n ...").
    // It is crossed with each allowed right-1 row of an operator and program that holds no right
    // above 1 yet. An operator who already has any per-action right is not touched, and a rerun
    // adds nothing.
    db.Execute(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) select r.userid, r.progid, a.n, 1 "
                              "from xt_rights r, (%1) a where r.rightno = 1 and r.allowed <> 0 and not exists "
                              "(select 1 from xt_rights x where x.userid = r.userid and x.progid = r.progid and x.rightno > 1)")
                   .arg(numbers.join(QStringLiteral(" union all "))),
               1)
        .Run();
    return db.LastError().IsEmpty();
}

bool AddPasswordChangeFlag(Database& db)
{
    if (!ColumnExists(db, QStringLiteral("xt_user"), QStringLiteral("mustchange")) && db.LastError().IsEmpty())
        db.Execute(QStringLiteral("alter table xt_user add column mustchange integer not null default 0"), 1).Run();
    return db.LastError().IsEmpty();
}

// Raised by every write of a note, so that a station writes only the note it loaded. It stays
// in the office: data exchange neither sends nor takes it.
bool AddNoteVersion(Database& db)
{
    if (!ColumnExists(db, QStringLiteral("cnote"), QStringLiteral("version")) && db.LastError().IsEmpty())
        db.Execute(QStringLiteral("alter table cnote add column version integer not null default 0"), 1).Run();
    return db.LastError().IsEmpty();
}

bool AddNoteOrigin(Database& db)
{
    if (!ColumnExists(db, QStringLiteral("cnote"), QStringLiteral("office")) && db.LastError().IsEmpty())
        db.Execute(QStringLiteral("alter table cnote add column office varchar(20)"), 1).Run();
    return db.LastError().IsEmpty();
}

bool CreateNoteIdSequence(Database& db)
{
    // Other engines need no sequence, so the step succeeds without doing anything.
    if (db.Engine() != SqlEngine::Postgres)
        return true;
    const QString sequence = IdSequence::Name(QStringLiteral("cnote"));
    db.Execute(QStringLiteral("create sequence if not exists ") + sequence, 1).Run();
    // With is_called false, the next nextval returns the value itself: a highest cnoteID of 41
    // gives 42, and an empty cnote gives 1. Value() is called only to run the select.
    db.Execute(QStringLiteral("select setval('%1', coalesce(max(cnoteID), 0) + 1, false) from cnote").arg(sequence), 1).Value();
    return db.LastError().IsEmpty();
}

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-12 change log", CreateChangeLog);
namespace {

// Fits the step signature. everyAction false grants only the actions up to Export.
bool grantFormActions(Database& db)
{
    return GrantActionRights(db, false);
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-12 rights per action", grantFormActions);
ORVEL_SCHEMA_UPGRADE_STEP("2026-12-13 password change flag", AddPasswordChangeFlag);
ORVEL_SCHEMA_UPGRADE_STEP("2026-12-13 note version", AddNoteVersion);
ORVEL_SCHEMA_UPGRADE_STEP("2026-12-20 note origin office", AddNoteOrigin);
ORVEL_SCHEMA_UPGRADE_STEP("2026-12-20 note id sequence", CreateNoteIdSequence);

}  // namespace OfficeUpgradeSteps
