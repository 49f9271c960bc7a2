// A waybill number is unique in the office, whatever program issued it: goods lines belong to
// their note by number only. An office that already holds one number in several notes keeps its
// data as it is; the index waits until those notes are renumbered, and every run says which.
#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"

#include <QStringList>

namespace {

constexpr int kNamed = 20;  // numbers named in the notice; the rest are counted

QString sharedNumbers(Database& db)
{
    const QList<QVariantList> rows = db.Execute(QStringLiteral("select cnoteNumber, count(*) from cnote group by cnoteNumber "
                                                               "having count(*) > 1 order by cnoteNumber"))
                                         .Recordset()
                                         .GetRows();
    if (rows.isEmpty())
        return {};
    QStringList named;
    for (const QVariantList& row : rows.mid(0, kNamed))
        named << QStringLiteral("%1（%2张）").arg(row.value(0).toString(), row.value(1).toString());
    if (rows.size() > kNamed)
        named << QStringLiteral("等共%1个运单号").arg(rows.size());
    return QStringLiteral("以下运单号同时用于多张托运单，请先为其中的单据另编运单号，运单号唯一索引才能建立：")
           + named.join(QStringLiteral("、"));
}

bool uniqueNoteNumbers(Database& db)
{
    return db.Execute(QStringLiteral("create unique index if not exists ux_cnote_number on cnote (cnoteNumber)")).Run();
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP_UNLESS("2026-12-13 unique waybill numbers", uniqueNoteNumbers, sharedNumbers);
