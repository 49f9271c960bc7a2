/*
 * Reads one note's cnote_journal rows in event order and turns each into a Line. The query joins
 * the dispatch's trip and the sign-off's signer so that details can describe them in words.
 */
#include "CnoteJournal.h"

#include "JourneyRules.h"

#include "platform/database/Database.h"
#include "platform/grid/NumberText.h"

#include <QStringList>

namespace {

QString verb(JourneyRules::Step step)
{
    return QString::fromUtf8(JourneyRules::Of(step).verb);
}

// What the step wrote besides the states, from a row of the statement below.
QString details(const QString& action, const QVariantList& row)
{
    QStringList parts;
    // Null or blank values add nothing, so details lists only what the step filled in.
    const auto add = [&parts](const QString& caption, const QVariant& value) {
        if (!value.isNull() && !value.toString().trimmed().isEmpty())
            parts << caption + value.toString().trimmed();
    };
    // Columns 11 to 16 come from the joins and are null except on 发车 and 签收 rows.
    add(QStringLiteral("车牌 "), row.value(11));
    add(QStringLiteral("司机 "), row.value(12));
    add(QStringLiteral("电话 "), row.value(13));
    add(QStringLiteral("签收人 "), row.value(14));
    add(QStringLiteral("证件号 "), row.value(15));
    add(QStringLiteral("签收时间 "), row.value(16));
    if (action == verb(JourneyRules::Step::ReceiptBack))
        add(QStringLiteral("回单日期 "), row.value(7).toDate().toString(QStringLiteral("yyyy-MM-dd")));
    if (action == verb(JourneyRules::Step::Remit))
        add(QStringLiteral("汇回批次 "), row.value(8));
    // The amount is shown whenever it is present, zero included.
    if (!row.value(9).isNull())
        parts << QStringLiteral("金额 ") + NumberText::Plain(row.value(9).toDouble());
    add(QStringLiteral("原因 "), row.value(10));
    return parts.join(QStringLiteral("，"));
}

}  // namespace

bool CnoteJournal::Read(Database& db, qint64 id, QList<Line>* lines, ErrorInfo* error)
{
    // The action filters in the joins stop refid from matching a trip or sign-off on other rows,
    // where refid can hold another record's id, such as a remit batch.
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select j.eventtime, j.action, j.chain, j.oldstate, j.newstate, j.username, j.station, j.actdate, "
                                  "j.refid, j.amount, j.reason, t.plate, t.driver, t.driverphone, s.signer, s.signerid, s.signtime, "
                                  "j.undone from cnote_journal j "
                                  "left join cnote_trip t on t.tripid = j.refid and j.action = ? "
                                  "left join cnote_signoff s on s.stepkey = j.stepkey and s.cnoteID = j.cnoteID and j.action = ? "
                                  "where j.cnoteID = ? order by j.eventid"),
                   {verb(JourneyRules::Step::Dispatch), verb(JourneyRules::Step::Sign), id})
            .Recordset()
            .GetRows();
    // On failure, lines is left as it was, and error takes the database error when it is given.
    if (!db.LastError().IsEmpty()) {
        if (error)
            *error = db.TakeError();
        return false;
    }
    lines->clear();
    for (const QVariantList& row : rows) {
        const QString action = row.value(1).toString();
        lines->append({row.value(0).toString(), action, row.value(2).toString(), row.value(3).toString(), row.value(4).toString(),
                       row.value(5).toString(), row.value(6).toString(), details(action, row), row.value(17).toInt() != 0});
    }
    return true;
}
