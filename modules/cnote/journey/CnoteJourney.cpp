/*
 * Moves notes along their state chains in the database and journals each move. Every public step
 * goes through run. run checks the right, opens one transaction and runs an optional prepare, such
 * as a trip or remit record or the payout fee. Then, for each note, it claims the note at its
 * listed version, loads it and calls the step's write. write usually calls move, which sets the
 * chain's state column and detail columns and adds a journal row. Each note gets its own step key
 * shared by every row the step writes for it, and undoLast reverses the newest such key. m_error
 * and m_record hold the last call's outcome.
 */
#include "CnoteJourney.h"

#include "modules/cnote/forms/CnoteClaim.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/database/IdSequence.h"
#include "platform/grid/NumberText.h"
#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"

#include "PayoutFee.h"

#include <QUuid>

#include <cmath>

using JourneyRules::Chain;
using JourneyRules::Step;

namespace {

const QString kChangedMeanwhile = QStringLiteral("单据已被其他用户修改，请刷新后重新操作");

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString timeText(const QDateTime& time)
{
    // An invalid time stands for now.
    return (time.isValid() ? time : QDateTime::currentDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 cents(double amount)
{
    // Money is compared and subtracted in whole cents. For example, 99.999 gives 10000 cents, the
    // same as 100.00.
    return std::llround(amount * 100);
}

const JourneyRules::Rule* ruleOf(const QString& chain, const QString& verb)
{
    // Finds the rule a journal row was written by, from its chain caption and verb. A row with no
    // matching rule gives nullptr.
    for (const JourneyRules::Rule& rule : JourneyRules::All()) {
        if (JourneyRules::Caption(rule.chain) == chain && QString::fromUtf8(rule.verb) == verb)
            return &rule;
    }
    return nullptr;
}

}  // namespace

CnoteJourney::CnoteJourney(AppSystem& system, int program) : m_system(system), m_db(*system.Database()), m_program(program)
{
}

bool CnoteJourney::May(int right) const
{
    return m_system.Rights(m_program).Allowed(right);
}

bool CnoteJourney::refuse(const QString& text)
{
    m_error.Message = text;
    return false;
}

QDate CnoteJourney::today() const
{
    const QDate date = m_system.AppInfo().OperationDate;
    // Uses the operator's working date when it is set, else the system date.
    return date.isValid() ? date : QDate::currentDate();
}

bool CnoteJourney::run(Step step, const QList<NoteRef>& notes, const Prepare& prepare, const Write& write)
{
    const JourneyRules::Rule& rule = JourneyRules::Of(step);
    return run(rule.right, QString::fromUtf8(rule.verb), notes, prepare, write);
}

bool CnoteJourney::run(int right, const QString& verb, const QList<NoteRef>& notes, const Prepare& prepare, const Write& write)
{
    // Both are reset first, so LastError and Record describe only this call.
    m_error = {};
    m_record = 0;
    // The right is checked before the notes, so an operator without it sees the refusal even with
    // nothing selected.
    if (!May(right))
        return refuse(ActionRights::kRefused);
    if (notes.isEmpty())
        return refuse(QStringLiteral("没有选择要%1的运单。").arg(verb));
    bool done = false;
    {
        DbTransaction transaction(m_db);
        // prepare runs inside the transaction, so its record is committed only together with every
        // note's step.
        bool ok = transaction.IsOpen() && (!prepare || prepare());
        for (const NoteRef& ref : notes) {
            if (!ok)
                break;
            // The claim fails when the note changed after the list read its version, and that case
            // gets its own message.
            const CnoteClaim::Outcome claim = CnoteClaim::Claim(m_db, ref.id, ref.version);
            if (claim == CnoteClaim::Outcome::ChangedMeanwhile)
                refuse(kChangedMeanwhile);
            Note note;
            // Any failure stops the loop before Commit is reached, so the notes are committed all
            // together or not at all.
            ok = claim == CnoteClaim::Outcome::Claimed && load(ref.id, &note)
                 && write(note, QUuid::createUuid().toString(QUuid::WithoutBraces));
        }
        done = ok && transaction.Commit();
    }
    // A refusal message that is already set is kept. Otherwise the database error becomes the
    // message, prefixed with the verb.
    if (!done && m_error.IsEmpty())
        m_error = {verb + QStringLiteral("失败：") + m_db.LastError().Message, m_db.LastError().Statement};
    // The error is always cleared, so the next statement on the shared connection starts with none
    // left over.
    m_db.ClearError();
    return done;
}

bool CnoteJourney::load(qint64 id, Note* note)
{
    const QList<QVariantList> rows =
        m_db.Execute(QStringLiteral("select cnoteNumber, journey, receiptstate, moneystate, signhd, tohuokuan, collected, qianshou, qianID "
                                    "from cnote where cnoteID=?"),
                     {id})
            .Recordset()
            .GetRows();
    // A missing note fails without a message of its own.
    if (rows.isEmpty())
        return false;
    const QVariantList& row = rows[0];
    note->id = id;
    note->number = row.value(0).toString();
    note->journey = row.value(1).toString();
    note->receipt = row.value(2).toString();
    note->money = row.value(3).toString();
    note->signedReceipt = row.value(4).toInt() != 0;
    note->goodsMoney = row.value(5).toDouble();
    note->collected = row.value(6).toDouble();
    note->signer = row.value(7).toString();
    note->signerId = row.value(8).toString();
    return true;
}

bool CnoteJourney::move(Note& note, Step step, const QString& stepKey, const Details& details)
{
    const JourneyRules::Rule& rule = JourneyRules::Of(step);
    // The rules refuse a step the note's current state does not allow, before anything is written.
    const QString refusal = JourneyRules::Refusal(step, note);
    if (!refusal.isEmpty())
        return refuse(refusal);
    const QString column = JourneyRules::Column(rule.chain);
    const QString to = QString::fromUtf8(rule.to);
    QString assignments = column + QStringLiteral("=?");
    QVariantList values{to};
    // Detail columns follow the state column, and the id comes last. For a dispatch the values are
    // {to, trip, id}.
    for (const auto& [name, value] : details.columns) {
        assignments += QStringLiteral(", ") + name + QStringLiteral("=?");
        values << value;
    }
    values << note.id;
    if (!m_db.Execute(QStringLiteral("update cnote set ") + assignments + QStringLiteral(" where cnoteID=?"), values).Run())
        return false;
    // The old state is read before SetState so the journal row can show from and to. Updating the
    // in-memory note lets a later move on it, such as Collect after Sign, see the new state.
    const QString from = JourneyRules::StateOf(note, rule.chain);
    JourneyRules::SetState(note, rule.chain, to);
    return journal(note, stepKey, rule.chain, QString::fromUtf8(rule.verb), from, to, details, {});
}

bool CnoteJourney::journal(const Note& note, const QString& stepKey, Chain chain, const QString& action, const QString& from,
                           const QString& to, const Details& details, const QVariant& undoes)
{
    const AppInfoData& who = m_system.AppInfo();
    // actdate is the step's own date when one is given, such as a departure or receipt date, else
    // today().
    return m_db
        .Execute(QStringLiteral("insert into cnote_journal (stepkey, cnoteID, cnoteNumber, chain, action, oldstate, newstate, actdate, "
                                "refid, amount, reason, userid, username, station, eventtime, undoes) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {stepKey, note.id, note.number, JourneyRules::Caption(chain), action, from, to,
                  m_db.DateValue(details.date.isValid() ? details.date : today()), details.refId, details.amount, details.reason,
                  who.UserID, who.UserName, who.Station, now(), undoes})
        .Run();
}

bool CnoteJourney::addRecord(const QString& table, const QString& idColumn, const QStringList& columns, const QVariantList& values,
                             qint64* id)
{
    QList<qint64> ids;
    // One id is taken from the table's sequence. The statement then gets one placeholder per
    // value: a trip has tripid, five columns and three operator columns, nine in all.
    if (!IdSequence::Take(m_db, table, idColumn, 1, &ids))
        return false;
    *id = ids.value(0);
    const AppInfoData& who = m_system.AppInfo();
    const QStringList names = QStringList{idColumn} + columns + QStringList{QStringLiteral("userid"), QStringLiteral("username"), QStringLiteral("station")};
    const QVariantList row = QVariantList{*id} + values + QVariantList{who.UserID, who.UserName, who.Station};
    return m_db
        .Execute(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, names.join(QStringLiteral(", ")), QStringList(row.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 row)
        .Run();
}

QString CnoteJourney::VehicleRefusal(const Vehicle& vehicle)
{
    if (vehicle.plate.trimmed().isEmpty())
        return QStringLiteral("请填写车牌号。");
    if (vehicle.driver.trimmed().isEmpty())
        return QStringLiteral("请填写司机。");
    return {};
}

bool CnoteJourney::Dispatch(const QList<NoteRef>& notes, const Vehicle& vehicle)
{
    qint64 trip = 0;
    const auto prepare = [&] {
        // The vehicle is checked inside the transaction, so a refused vehicle writes no trip.
        if (const QString refusal = VehicleRefusal(vehicle); !refusal.isEmpty())
            return refuse(refusal);
        return addRecord(QStringLiteral("cnote_trip"), QStringLiteral("tripid"),
                         {QStringLiteral("plate"), QStringLiteral("driver"), QStringLiteral("driverphone"), QStringLiteral("departtime"),
                          QStringLiteral("created")},
                         {vehicle.plate.trimmed(), vehicle.driver.trimmed(), vehicle.phone.trimmed(), timeText(vehicle.departure), now()}, &trip);
    };
    // The departure's date becomes each journal row's actdate; an invalid departure leaves it to
    // today().
    const QDate date = vehicle.departure.isValid() ? vehicle.departure.date() : QDate();
    // All notes share the single trip that prepare wrote.
    const bool done = run(Step::Dispatch, notes, prepare, [&](Note& note, const QString& key) {
        return move(note, Step::Dispatch, key, {{{QStringLiteral("tripid"), trip}}, trip, {}, {}, date});
    });
    // Record gives the trip only on success.
    m_record = done ? trip : 0;
    return done;
}

bool CnoteJourney::Arrive(const QList<NoteRef>& notes)
{
    return run(Step::Arrive, notes, {},
               [&](Note& note, const QString& key) { return move(note, Step::Arrive, key, {}); });
}

bool CnoteJourney::Void(const NoteRef& note)
{
    return run(Step::Void, {note}, {},
               [&](Note& stored, const QString& key) { return move(stored, Step::Void, key, {}); });
}

bool CnoteJourney::ReceiptBack(const NoteRef& note, const QDate& date)
{
    return run(Step::ReceiptBack, {note}, {},
               [&](Note& stored, const QString& key) { return move(stored, Step::ReceiptBack, key, {{}, {}, {}, {}, date}); });
}

bool CnoteJourney::ReceiptHandOver(const NoteRef& note)
{
    return run(Step::ReceiptHandOver, {note}, {},
               [&](Note& stored, const QString& key) { return move(stored, Step::ReceiptHandOver, key, {}); });
}

QString CnoteJourney::SignOffRefusal(const QString& number, double goodsMoney, const SignOff& signOff)
{
    if (signOff.signer.trimmed().isEmpty())
        return QStringLiteral("请填写签收人。");
    // A note without 代收货款 needs only a signer.
    if (goodsMoney <= 0)
        return {};
    // An absent amount means the full 代收货款 was collected.
    const double collected = signOff.collected.value_or(goodsMoney);
    if (!std::isfinite(collected) || collected < 0)
        return QStringLiteral("实收金额不能为负数。");
    // A difference in cents needs a reason. For example, 代收货款 500 with 480 collected and no reason
    // is refused.
    if (cents(collected) != cents(goodsMoney) && signOff.reason.trimmed().isEmpty())
        return QStringLiteral("运单%1实收金额%2与代收货款%3不符，请填写原因。")
            .arg(number, NumberText::Plain(collected), NumberText::Plain(goodsMoney));
    return {};
}

bool CnoteJourney::Sign(const NoteRef& note, const SignOff& signOff)
{
    const QString signer = signOff.signer.trimmed();
    const QString time = timeText(signOff.time);
    const auto write = [&](Note& stored, const QString& key) {
        if (const QString refusal = SignOffRefusal(stored.number, stored.goodsMoney, signOff); !refusal.isEmpty())
            return refuse(refusal);
        const bool collects = stored.goodsMoney > 0;
        const double collected = signOff.collected.value_or(stored.goodsMoney);
        const QString reason = signOff.reason.trimmed();
        // The previous signer is kept in cnote_signoff so that Undo can restore it.
        const QString priorSigner = stored.signer;
        const QString priorSignerId = stored.signerId;
        const QDate date = signOff.time.isValid() ? signOff.time.date() : QDate();
        bool ok = move(stored, Step::Sign, key,
                       {{{QStringLiteral("qianshou"), signer}, {QStringLiteral("qianID"), signOff.document}}, {}, {}, {}, date});
        // The sign-off row stores collected as null when there was nothing to collect.
        ok = ok
             && m_db.Execute(QStringLiteral("insert into cnote_signoff (stepkey, cnoteID, signer, signerid, signtime, collected, reason, "
                                            "priorsigner, priorsignerid) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {key, stored.id, signer, signOff.document, time, collects ? QVariant(collected) : QVariant(), reason,
                              priorSigner, priorSignerId})
                    .Run();
        // Collect runs under the same key, so Undo reverses both moves together.
        return ok
               && (!collects
                   || move(stored, Step::Collect, key, {{{QStringLiteral("collected"), collected}}, {}, collected, reason, date}));
    };
    return run(Step::Sign, {note}, {}, write);
}

bool CnoteJourney::Remit(const QList<NoteRef>& notes, const QString& comments)
{
    qint64 batch = 0;
    const auto prepare = [&] {
        return addRecord(QStringLiteral("cnote_remit"), QStringLiteral("remitid"), {QStringLiteral("remittime"), QStringLiteral("comments")},
                         {now(), comments}, &batch);
    };
    const bool done = run(Step::Remit, notes, prepare, [&](Note& note, const QString& key) {
        // The batch id becomes both remitid and the journal's refid, and the journal amount is
        // what the note collected.
        return move(note, Step::Remit, key, {{{QStringLiteral("remitid"), batch}}, batch, note.collected, {}, {}});
    });
    m_record = done ? batch : 0;
    return done;
}

bool CnoteJourney::PayOut(const QList<NoteRef>& notes)
{
    PayoutFee fee;
    // The fee settings are read once, inside the transaction and before any note.
    const auto prepare = [&] { return PayoutFee::ReadOwn(m_db, &fee); };
    return run(Step::PayOut, notes, prepare, [&](Note& note, const QString& key) {
        const double charged = fee.On(note.collected);
        // Paid is collected minus fee, computed in cents. For example, 1000 collected with a fee
        // of 5.5 gives (100000 − 550) / 100 = 994.5.
        const double paid = (cents(note.collected) - cents(charged)) / 100.0;
        return move(note, Step::PayOut, key, {{}, {}, paid, QStringLiteral("手续费") + NumberText::Plain(charged), {}})
               && m_db.Execute(QStringLiteral("insert into cnote_payout (stepkey, cnoteID, collected, fee, paid) values (?, ?, ?, ?, ?)"),
                               {key, note.id, note.collected, charged, paid})
                      .Run();
    });
}

bool CnoteJourney::Undo(const NoteRef& note)
{
    // Undo has no rule of its own, so its right and the kUndo verb are passed directly.
    return run(ActionRights::Undo, JourneyRules::kUndo, {note}, {}, [&](Note& stored, const QString& key) { return undoLast(stored, key); });
}

bool CnoteJourney::undoLast(Note& note, const QString& stepKey)
{
    // Only a step of this office: one received from another office is that office's to undo.
    const QString last = m_db.Execute(QStringLiteral("select top 1 stepkey from cnote_journal where cnoteID=? and undone=0 and undoes is null "
                                                     "and office is null order by eventid desc"),
                                      {note.id})
                             .Value()
                             .toString();
    // Having no step to undo counts as a refusal only when the query itself did not fail.
    if (last.isEmpty()) {
        if (m_db.LastError().IsEmpty())
            refuse(QStringLiteral("运单%1没有可撤销的操作。").arg(note.number));
        return false;
    }
    // Events come newest first, so a Sign's Collect is reversed before the Sign.
    const QList<QVariantList> events =
        m_db.Execute(QStringLiteral("select eventid, chain, action, oldstate, newstate from cnote_journal where stepkey=? and cnoteID=? "
                                    "order by eventid desc"),
                     {last, note.id})
            .Recordset()
            .GetRows();
    // Used only when the step was a Sign, to restore the prior signer.
    const QList<QVariantList> signOff =
        m_db.Execute(QStringLiteral("select priorsigner, priorsignerid from cnote_signoff where stepkey=?"), {last}).Recordset().GetRows();
    for (const QVariantList& event : events) {
        const JourneyRules::Rule* rule = ruleOf(event.value(1).toString(), event.value(2).toString());
        if (!rule)
            return refuse(QStringLiteral("运单%1的最后一步“%2”不能撤销。").arg(note.number, event.value(2).toString()));
        const QString from = event.value(4).toString();
        const QString to = event.value(3).toString();
        const QString column = JourneyRules::Column(rule->chain);
        // The chain must still be in the state the step left. A later move on that chain blocks
        // the undo.
        if (JourneyRules::StateOf(note, rule->chain) != from)
            return refuse(QStringLiteral("运单%1的%2状态已不是“%3”，不能撤销%4。")
                              .arg(note.number, JourneyRules::Caption(rule->chain), from, QString::fromUtf8(rule->verb)));
        // What the step wrote on the note besides its state.
        QString assignments = column + QStringLiteral("=?");
        QVariantList values{to};
        // Also clears what the step set on the note: the trip, the collected amount, the remit
        // batch, or the signer, which is restored.
        switch (rule->step) {
        case Step::Dispatch: assignments += QStringLiteral(", tripid=null"); break;
        case Step::Collect: assignments += QStringLiteral(", collected=null"); break;
        case Step::Remit: assignments += QStringLiteral(", remitid=null"); break;
        case Step::Sign:
            assignments += QStringLiteral(", qianshou=?, qianID=?");
            // value(0) on an empty result gives null values.
            values << signOff.value(0).value(0) << signOff.value(0).value(1);
            break;
        default: break;
        }
        values << note.id;
        // Each reversal is journalled with the undone event's id in undoes, so it is never itself
        // picked for undo.
        if (!m_db.Execute(QStringLiteral("update cnote set ") + assignments + QStringLiteral(" where cnoteID=?"), values).Run()
            || !journal(note, stepKey, rule->chain, JourneyRules::kUndo + QString::fromUtf8(rule->verb), from, to, {}, event.value(0)))
            return false;
        // The in-memory state follows, so the next event's check sees it.
        JourneyRules::SetState(note, rule->chain, to);
    }
    // The journal's records are sent again: the centre learns of the undo by their flag.
    if (!m_db.Execute(QStringLiteral("update cnote_journal set undone=1, sent=0 where stepkey=?"), {last}).Run())
        return false;
    // The step's sign-off and payout rows are marked undone too.
    for (const QString& table : {QStringLiteral("cnote_signoff"), QStringLiteral("cnote_payout")}) {
        if (!m_db.Execute(QStringLiteral("update %1 set undone=1 where stepkey=?").arg(table), {last}).Run())
            return false;
    }
    return true;
}
