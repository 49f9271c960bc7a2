/*
 * Runs the registered upgrade steps in order against an office database and defines the two steps.
 * Each step reports failure through the database's LastError, and Run takes that message into
 * *error. Both steps look at what exists before they write, so running them again adds nothing.
 */
#include "system/SchemaUpgrade.h"

#include "changelog/ChangeLogSchema.h"
#include "database/Database.h"
#include "database/DbTransaction.h"
#include "security/ActionRights.h"

#include <QStringList>

namespace SchemaUpgrade {
namespace {

constexpr Step kSteps[] = {
    {"change log", CreateChangeLog},
    {"rights per action", GrantActionRights},
};

bool tableExists(Database& db, const QString& table)
{
    const QString sql = db.Engine() == SqlEngine::Sqlite
                            ? QStringLiteral("select count(*) from sqlite_master where type='table' and name=?")
                            : QStringLiteral("select count(*) from information_schema.tables where table_name=?");
    // A failed lookup reads as a count of 0, so callers check LastError before acting on a false.
    return db.Execute(sql, {table}).Value().toInt() > 0;
}

}  // namespace

std::span<const Step> Steps()
{
    return kSteps;
}

bool Run(Database& db, QString* error)
{
    for (const Step& step : Steps()) {
        DbTransaction transaction(db);
        // A failing step stops the loop, while the steps committed before it stay committed. The
        // next run starts again from the first step.
        if (!transaction.IsOpen() || !step.run(db) || !transaction.Commit()) {
            *error = QStringLiteral("升级数据库失败（%1）：%2").arg(QString::fromUtf8(step.name), db.TakeError().Message);
            return false;
        }
    }
    return true;
}

bool CreateChangeLog(Database& db)
{
    for (const QString& table : ChangeLogSchema::TableNames()) {
        // Once an error is recorded, the remaining tables are skipped.
        if (tableExists(db, table) || !db.LastError().IsEmpty())
            continue;
        for (const QString& statement : ChangeLogSchema::CreateStatements(db.Engine(), table))
            db.Execute(statement, 1).Run();
    }
    return db.LastError().IsEmpty();
}

bool GrantActionRights(Database& db)
{
    QStringList numbers;
    for (const ActionRights::RightInfo& info : ActionRights::All()) {
        // For example, with rights 1 to 8 listed, the derived table holds 2 to 8. A user who holds
        // only right 1 on a program then gets seven rows, and a rerun finds rightno > 1 and
        // inserts none.
        if (info.right != ActionRights::Open)
            numbers << QStringLiteral("select %1 as n").arg(int(info.right));
    }
    db.Execute(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) select r.userid, r.progid, a.n, 1 "
                              "from xt_rights r, (%1) a where r.rightno = 1 and r.allowed <> 0 and not exists "
                              "(select 1 from xt_rights x where x.userid = r.userid and x.progid = r.progid and x.rightno > 1)")
                   .arg(numbers.join(QStringLiteral(" union all "))),
               1)
        .Run();
    return db.LastError().IsEmpty();
}

}  // namespace SchemaUpgrade
