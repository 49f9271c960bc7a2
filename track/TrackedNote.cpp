/*
 * Reads one note for the tracking page from the centre with two queries. The first fetches the
 * note row with the summed pieces and weight of its detail rows. The second fetches its journal
 * steps that are neither undone nor undo records, ordered by event time. A step is kept only when
 * kLabels names its chain and state, and the history always begins with 开单 at the note's date.
 */
#include "TrackedNote.h"

#include "addins/sync/core/CentralSchema.h"
#include "addins/sync/core/TableRows.h"

#include <QDate>

namespace {

// What a step of the journal shows, by its chain (the journal's caption) and the state it reached;
// other steps (money, undone steps, the undo records) are not shown.
struct StepLabel {
    const char* chain;
    const char* state;
    const char* label;
};

constexpr StepLabel kLabels[] = {
    {"运输", "已发车", "发车"},        {"运输", "已到达", "到达"},          {"运输", "已签收", "签收"},
    {"运输", "作废", "作废"},          {"回单", "已回", "回单已回"},        {"回单", "已交客户", "回单交客户"},
};

// A linear scan of the six pairs; an empty label tells the caller to skip the step.
QString labelOf(const QString& chain, const QString& state)
{
    for (const StepLabel& l : kLabels) {
        if (chain == QString::fromUtf8(l.chain) && state == QString::fromUtf8(l.state))
            return QString::fromUtf8(l.label);
    }
    return {};
}

// A valid date prints as yyyy-MM-dd; anything else keeps the first ten characters of its text
// form.
QString dateText(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(Qt::ISODate) : value.toString().left(10);
}

// Always returns false, so callers can return its result directly.
bool fail(ErrorInfo* error, const QString& reason)
{
    error->Message = QStringLiteral("读取中心数据库失败：") + reason;
    return false;
}

}  // namespace

bool TrackedNote::Read(Database& central, const QString& number, TrackedNote* note, bool* found, ErrorInfo* error)
{
    TableRows rows;
    QString reason;
    if (!TableRows::Read(central,
                         QStringLiteral("select c.cnoteNumber, c.cnoteDate, c.startway, c.endway, c.journey, c.receiptstate, c.signhd, "
                                        "c.toName, c.toPhone, c.toAddr, c.qianshou, c.qianID, c.tihuofukuan, c.toyunfee, c.tohuokuan, "
                                        "(select sum(m.piece) from cnoteMx m where m.cnoteNumber=c.cnoteNumber), "
                                        "(select sum(m.weight) from cnoteMx m where m.cnoteNumber=c.cnoteNumber) "
                                        "from cnote c where c.cnoteNumber=?"),
                         {number}, &rows, &reason))
        return fail(error, reason);
    TableRows steps;
    if (!TableRows::Read(central,
                         QStringLiteral("select chain, newstate, eventtime, actdate from ") + CentralSchema::kJournal
                             + QStringLiteral(" where cnoteNumber=? and undone=0 and action not like ? order by eventtime"),
                         {number, QStringLiteral("撤销%")}, &steps, &reason))
        return fail(error, reason);
    *found = !rows.rows.isEmpty();
    // An unknown number is a success with found false, and note is left untouched.
    if (!*found)
        return true;
    const QVariantList& r = rows.rows.first();
    *note = {};
    note->number = r.value(0).toString();
    note->date = dateText(r.value(1));
    note->from = r.value(2).toString();
    note->to = r.value(3).toString();
    note->journey = r.value(4).toString();
    // The receipt state is kept only when column 6 is non-zero; otherwise the receipt stays empty,
    // which the page reads as no receipt asked for.
    note->receipt = r.value(6).toInt() != 0 ? r.value(5).toString() : QString();
    note->consignee = r.value(7).toString();
    note->consigneePhone = r.value(8).toString();
    note->consigneeAddress = r.value(9).toString();
    note->signer = r.value(10).toString();
    note->signerId = r.value(11).toString();
    note->onCollection = r.value(12).toDouble();
    note->collectFreight = r.value(13).toDouble();
    note->collectGoods = r.value(14).toDouble();
    // A note without detail rows gives null sums, which read as 0.
    note->pieces = r.value(15).toDouble();
    note->weight = r.value(16).toDouble();
    note->history.append({note->date, QStringLiteral("开单")});
    for (const QVariantList& step : steps.rows) {
        const QString label = labelOf(step.value(0).toString(), step.value(1).toString());
        if (label.isEmpty())
            continue;
        // An event time of the form yyyy-MM-ddTHH:mm:ss keeps its first 16 characters, with the T
        // turned into a space. Without an event time the step falls back to its action date.
        const QString time = step.value(2).toString().left(16).replace(QLatin1Char('T'), QLatin1Char(' '));
        note->history.append({time.isEmpty() ? dateText(step.value(3)) : time, label});
    }
    return true;
}
