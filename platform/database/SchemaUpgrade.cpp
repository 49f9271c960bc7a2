#include "SchemaUpgrade.h"

#include "Database.h"
#include "DbTransaction.h"

#include <QDateTime>

#include <algorithm>

namespace {

std::vector<SchemaUpgrade::Step>& registry()
{
    static std::vector<SchemaUpgrade::Step> steps;
    return steps;
}

bool failed(const QString& step, const QString& reason, ErrorInfo* error)
{
    return Fail(error, QStringLiteral("数据库升级步骤“%1”失败：%2").arg(step, reason));
}

// Whether the step is recorded; false with LastError set when the table cannot be read.
bool recorded(Database& db, const QString& step, bool* done)
{
    const QVariant count = db.Execute(QStringLiteral("select count(*) from xt_schemaupgrade where step = ?"), {step}).Value();
    *done = count.toInt() > 0;
    return db.LastError().IsEmpty();
}

// Takes the write lock of xt_schemaupgrade in the open transaction, so that stations upgrading
// the same office at the same time run a step one after the other.
bool lockSteps(Database& db, const QString& step)
{
    // An upgrade may take longer than the lock wait of daily work.
    switch (db.Engine()) {
    case SqlEngine::Postgres:
        return db.Execute(QStringLiteral("set local lock_timeout = '300s'")).Run()
               && db.Execute(QStringLiteral("lock table xt_schemaupgrade in exclusive mode")).Run();
    case SqlEngine::SqlServer:
        if (!db.Execute(QStringLiteral("set lock_timeout 300000")).Run())
            return false;
        db.Execute(QStringLiteral("select count(*) from xt_schemaupgrade with (tablockx, holdlock)")).Value();
        return db.LastError().IsEmpty();
    case SqlEngine::Sqlite: break;
    }
    // A write as the first statement of the transaction waits for another writer to finish.
    return db.Execute(QStringLiteral("update xt_schemaupgrade set applied = applied where step = ?"), {step}).Run();
}

enum class Outcome { Applied, AppliedElsewhere, Held, Failed };

// Applies the step with its record in one transaction, unless another station recorded it or
// the office's data holds it back (*heldBy then says why).
Outcome applyStep(Database& db, const SchemaUpgrade::Step& step, QString* heldBy)
{
    DbTransaction transaction(db);
    bool done = false;
    if (!transaction.IsOpen() || !lockSteps(db, step.name) || !recorded(db, step.name, &done))
        return Outcome::Failed;
    if (done)
        return Outcome::AppliedElsewhere;
    *heldBy = step.blocker ? step.blocker(db) : QString();
    if (!db.LastError().IsEmpty())
        return Outcome::Failed;
    if (!heldBy->isEmpty())
        return Outcome::Held;
    if (!step.apply(db)
        || !db.Execute(QStringLiteral("insert into xt_schemaupgrade (step, applied) values (?, ?)"),
                       {step.name, QDateTime::currentDateTime().toString(Qt::ISODate)})
                .Run()
        || !transaction.Commit())
        return Outcome::Failed;
    return Outcome::Applied;
}

// After a failure (rolled back): true when another station has the step recorded by now.
bool recordedMeanwhile(Database& db, const QString& step)
{
    bool done = false;
    const bool read = recorded(db, step, &done);
    db.ClearError();
    return read && done;
}

}  // namespace

bool SchemaUpgrade::Register(const char* name, StepFunction apply, StepBlocker blocker)
{
    registry().push_back({QString::fromUtf8(name), apply, blocker});
    return true;
}

bool SchemaUpgrade::RunStatements(Database& db, std::initializer_list<QString> statements)
{
    for (const QString& sql : statements) {
        if (!db.Execute(sql).Run())
            return false;
    }
    return true;
}

std::vector<SchemaUpgrade::Step> SchemaUpgrade::Steps()
{
    std::vector<Step> steps = registry();
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.name < b.name; });
    return steps;
}

bool SchemaUpgrade::Run(Database& db, QStringList* applied, QStringList* held, ErrorInfo* error)
{
    db.ClearError();
    if (!db.Execute(QStringLiteral("create table if not exists xt_schemaupgrade (step varchar(100), applied varchar(30), primary key (step))")).Run()) {
        // Another station may have created it at the same moment.
        const QString reason = db.TakeError().Message;
        db.Execute(QStringLiteral("select count(*) from xt_schemaupgrade")).Value();
        if (!db.TakeError().IsEmpty())
            return failed(QStringLiteral("xt_schemaupgrade"), reason, error);
    }
    for (const Step& step : Steps()) {
        bool done = false;
        if (!recorded(db, step.name, &done))
            return failed(step.name, db.TakeError().Message, error);
        if (done)
            continue;
        QString heldBy;
        const Outcome outcome = applyStep(db, step, &heldBy);
        if (outcome == Outcome::Held && held) {
            held->append(QStringLiteral("数据库升级步骤“%1”暂未执行：%2").arg(step.name, heldBy));
        } else if (outcome == Outcome::Failed) {
            const QString reason = db.TakeError().Message;
            if (!recordedMeanwhile(db, step.name))
                return failed(step.name, reason, error);
        } else if (outcome == Outcome::Applied && applied) {
            applied->append(step.name);
        }
    }
    return true;
}
