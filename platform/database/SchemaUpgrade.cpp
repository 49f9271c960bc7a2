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

bool failed(Database& db, const QString& step, QString* error)
{
    *error = QStringLiteral("数据库升级步骤“%1”失败：%2").arg(step, db.TakeError().Message);
    return false;
}

}  // namespace

bool SchemaUpgrade::Register(const char* name, StepFunction apply)
{
    registry().push_back({QString::fromUtf8(name), apply});
    return true;
}

std::vector<SchemaUpgrade::Step> SchemaUpgrade::Steps()
{
    std::vector<Step> steps = registry();
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.name < b.name; });
    return steps;
}

bool SchemaUpgrade::Run(Database& db, QString* error, QStringList* applied)
{
    db.ClearError();
    if (!db.Execute(QStringLiteral("create table if not exists xt_schemaupgrade (step varchar(100), applied varchar(30), primary key (step))")).Run())
        return failed(db, QStringLiteral("xt_schemaupgrade"), error);
    for (const Step& step : Steps()) {
        const QVariant done = db.Execute(QStringLiteral("select count(*) from xt_schemaupgrade where step = ?"), {step.name}).Value();
        if (!db.LastError().IsEmpty())
            return failed(db, step.name, error);
        if (done.toInt() > 0)
            continue;
        DbTransaction transaction(db);
        if (!transaction.IsOpen() || !step.apply(db)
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
