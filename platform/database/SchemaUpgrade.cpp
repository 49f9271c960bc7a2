#include "database/SchemaUpgrade.h"

#include "database/Database.h"
#include "database/DbTransaction.h"

#include <QDateTime>

#include <algorithm>

namespace {

std::vector<SchemaUpgrade::Step>& registry()
{
    static std::vector<SchemaUpgrade::Step> steps;
    return steps;
}

// Held until the step's transaction ends, so that a second station waits and then finds the
// step recorded. An upgrade may take longer than the lock wait of daily work.
bool lockSteps(Database& db)
{
    switch (db.Engine()) {
    case SqlEngine::Postgres:
        return db.Execute(QStringLiteral("set local lock_timeout = '300s'")).Run()
               && db.Execute(QStringLiteral("lock table xt_schemaupgrade in share row exclusive mode")).Run();
    case SqlEngine::SqlServer:
        return db.Execute(QStringLiteral("set lock_timeout 300000")).Run()
               && db.Execute(QStringLiteral("select count(*) from xt_schemaupgrade with (tablockx, holdlock)")).Run();
    default:
        // A write that changes nothing takes SQLite's write lock at once.
        return db.Execute(QStringLiteral("update xt_schemaupgrade set applied=applied where 1=0")).Run();
    }
}

bool recorded(Database& db, const QString& step)
{
    return db.Execute(QStringLiteral("select count(*) from xt_schemaupgrade where step = ?"), {step}).Value().toInt() > 0;
}

bool failed(Database& db, const QString& step, QString* error)
{
    *error = QStringLiteral("数据库升级步骤“%1”失败：%2").arg(step, db.TakeError().Message);
    return false;
}

}  // namespace

bool SchemaUpgrade::Register(const char* name, StepFunction apply, StepBlocker blocker)
{
    registry().push_back({QString::fromUtf8(name), apply, blocker});
    return true;
}

std::vector<SchemaUpgrade::Step> SchemaUpgrade::Steps()
{
    std::vector<Step> steps = registry();
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.name < b.name; });
    return steps;
}

bool SchemaUpgrade::Run(Database& db, QString* error, QStringList* applied, QStringList* held)
{
    db.ClearError();
    if (!db.Execute(QStringLiteral("create table if not exists xt_schemaupgrade (step varchar(100), applied varchar(30), primary key (step))")).Run())
        return failed(db, QStringLiteral("xt_schemaupgrade"), error);
    for (const Step& step : Steps()) {
        const bool done = recorded(db, step.name);
        if (!db.LastError().IsEmpty())
            return failed(db, step.name, error);
        if (done)
            continue;
        DbTransaction transaction(db);
        if (!transaction.IsOpen() || !lockSteps(db))
            return failed(db, step.name, error);
        if (recorded(db, step.name))
            continue;
        const QString blocked = step.blocker ? step.blocker(db) : QString();
        if (!db.LastError().IsEmpty())
            return failed(db, step.name, error);
        if (!blocked.isEmpty()) {
            if (held)
                held->append(QStringLiteral("数据库升级步骤“%1”暂未执行：%2").arg(step.name, blocked));
            continue;
        }
        if (!step.apply(db)
            || !db.Execute(QStringLiteral("insert into xt_schemaupgrade (step, applied) values (?, ?)"),
                           {step.name, QDateTime::currentDateTime().toString(Qt::ISODate)})
                    .Run()
            || !transaction.Commit())
            return failed(db, step.name, error);
        if (applied)
            applied->append(step.name);
    }
    return true;
}
