/*
 * Moves the newest demo notes through the note journey so that every journey state holds some
 * notes. travellers reads the notes and gives each a goal in turn within its kind. Travel then
 * sets up an AppSystem as the named operator and runs the journey steps in a fixed order through
 * Journey, which sets the operation date before each step and either groups the notes by day or
 * takes them one at a time. The first step CnoteJourney refuses ends the run; after a full run,
 * the oldest travelling note's date is stored as the journey's start setting.
 */
#include "DemoJourney.h"

#include "modules/cnote/journey/CnoteJourney.h"
#include "platform/database/Database.h"
#include "platform/database/ErrorInfo.h"
#include "platform/system/AppSystem.h"
#include "platform/system/OfficeCode.h"
#include "platform/upgrade/NoteJourneySchema.h"

#include <QMap>

#include <array>
#include <functional>

namespace {

// How far a note travels; each goal includes the ones before it, 作废 stands apart.
enum class Goal { Entered, Dispatched, Arrived, Signed, Returned, Settled, Voided };
// kGoals follows the enum order, and the notes of one kind receive these goals in turn, so seven
// consecutive notes of a kind cover every goal.
constexpr std::array kGoals = {Goal::Entered, Goal::Dispatched, Goal::Arrived, Goal::Signed,
                               Goal::Returned, Goal::Settled, Goal::Voided};

// A trip picks its plate and driver by the same index, so each vehicle always keeps its driver.
const std::array kPlates = {"京A12345", "沪B67890", "粤C24680", "川D13579", "鄂E11223"};
const std::array kDrivers = {"张师傅", "李师傅", "王师傅", "赵师傅", "刘师傅"};

struct Traveller {
    qint64 id = 0;
    QDate date;
    bool money = false;    // 代收货款 > 0
    bool receipt = false;  // 签回单
    QString signer;
    Goal goal = Goal::Entered;

    // Goals compare by their enum order, so a note that reaches Signed also reaches Dispatched and
    // Arrived, while a voided note reaches none.
    bool reaches(Goal step) const { return goal != Goal::Voided && goal >= step; }
};

// The notes that travel at least as far as the goal, and of them those with the flag set.
std::function<bool(const Traveller&)> reaching(Goal goal, bool Traveller::*flag = nullptr)
{
    // With a flag member, the note must also have that flag set: reaching(Goal::Returned,
    // &Traveller::receipt) keeps notes at Returned or later that carry 签回单.
    return [goal, flag](const Traveller& note) { return note.reaches(goal) && (!flag || note.*flag); };
}

class Journey {
public:
    Journey(Database& db, AppSystem& system, const QDate& today)
        : m_db(db), m_system(system), m_today(today), m_steps(system, OfficeCode::kNoteProgram)
    {
    }

    // Runs a step for one note or a list on the day given (never after today).
    bool on(const QDate& day, const std::function<bool(CnoteJourney&)>& step, ErrorInfo* error)
    {
        // The steps take their date from the application info, so it is set before each step.
        // Capping it at today keeps the later steps of recent notes from being dated ahead.
        m_system.AppInfo().OperationDate = qMin(day, m_today);
        // On refusal, the step's own last error becomes the message, and the false result stops
        // the chain in Travel.
        return step(m_steps) || Fail(error, m_steps.LastError().Message);
    }

    QDate day(const Traveller& note, int later) const { return qMin(note.date.addDays(later), m_today); }

    CnoteJourney::NoteRef ref(qint64 id)
    {
        // The note's version is read when the reference is made, so it reflects every step already
        // run on that note.
        return {id, m_db.Execute(QStringLiteral("select version from cnote where cnoteID=?"), {id}).Value().toInt()};
    }

    using Applies = std::function<bool(const Traveller&)>;

    // The notes the step applies to, by the day they move on, each day in one step.
    bool byDay(const QList<Traveller>& notes, const Applies& applies, int later, ErrorInfo* error,
               const std::function<bool(CnoteJourney&, const QList<CnoteJourney::NoteRef>&, const QDate&, int)>& run)
    {
        // QMap keeps the days in date order, so days are run oldest first, and trip counts days
        // rather than notes: the third day to move is trip 2.
        QMap<QDate, QList<CnoteJourney::NoteRef>> days;
        for (const Traveller& note : notes) {
            // All references of one byDay call are read before its first day runs. Each note falls
            // on a single day, so its version is still current when that day comes.
            if (applies(note))
                days[day(note, later)].append(ref(note.id));
        }
        int trip = 0;
        for (auto it = days.cbegin(); it != days.cend(); ++it, ++trip) {
            if (!on(it.key(), [&](CnoteJourney& steps) { return run(steps, it.value(), it.key(), trip); }, error))
                return false;
        }
        return true;
    }

    // The notes the step applies to, one by one.
    bool each(const QList<Traveller>& notes, const Applies& applies, int later, ErrorInfo* error,
              const std::function<bool(CnoteJourney&, const Traveller&, const CnoteJourney::NoteRef&, const QDate&)>& run)
    {
        for (const Traveller& note : notes) {
            if (!applies(note))
                continue;
            const QDate when = day(note, later);
            if (!on(when, [&](CnoteJourney& steps) { return run(steps, note, ref(note.id), when); }, error))
                return false;
        }
        return true;
    }

private:
    Database& m_db;
    AppSystem& m_system;
    QDate m_today;
    CnoteJourney m_steps;
};

// The newest notes up to today, oldest first, each with its goal in turn among its kind.
QList<Traveller> travellers(Database& db, const QDate& today)
{
    QList<Traveller> notes;
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select top %1 cnoteID, cnoteDate, tohuokuan, signhd, toLxr from cnote where progid=? and cnoteDate<=? "
                                  "order by cnoteDate desc, cnoteID desc")
                       .arg(DemoJourney::kTravellers),
                   {OfficeCode::kNoteProgram, db.DateValue(today)})
            .Recordset()
            .GetRows();
    std::array<int, 4> next{};  // the next goal of each kind
    // Rows come newest first, so walking them backwards hands out goals oldest first and leaves
    // notes.first() as the oldest note.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        // The row fields fill the first five members in order; goal keeps its default until the
        // next two lines set it.
        Traveller note{row->value(0).toLongLong(), row->value(1).toDate(), row->value(2).toDouble() > 0,
                       row->value(3).toInt() == 1, row->value(4).toString()};
        // The kind index counts money as 2 and receipt as 1. A note with money and no receipt is
        // kind 2, and the third such note gets kGoals[2], Arrived.
        int& kind = next[(note.money ? 2 : 0) + (note.receipt ? 1 : 0)];
        note.goal = kGoals[kind++ % kGoals.size()];
        notes.append(note);
    }
    return notes;
}

}  // namespace

bool DemoJourney::Travel(Database& db, const QString& operatorName, const QDate& today, ErrorInfo* error)
{
    const QList<Traveller> notes = travellers(db, today);
    // travellers reports no error itself, so the database's last error is checked after it.
    if (!db.LastError().IsEmpty())
        return Fail(error, db.LastError().Message);
    if (notes.isEmpty())
        return true;
    AppSystem system;
    if (!system.Init(&db, 0))
        return Fail(error, system.LastError().Message);
    AppInfoData& info = system.AppInfo();
    info.UserID = db.Execute(QStringLiteral("select userid from xt_user where username=?"), {operatorName}).Value().toString();
    info.UserName = operatorName;
    info.Station = QStringLiteral("演示");

    Journey journey(db, system, today);
    using Refs = QList<CnoteJourney::NoteRef>;
    using Ref = CnoteJourney::NoteRef;
    const auto voided = [](const Traveller& note) { return note.goal == Goal::Voided; };
    const auto handedOver = [](const Traveller& note) { return note.goal == Goal::Settled && note.receipt; };
    // The steps run in journey order: voiding first, dispatch on the note's own day, arrival one
    // day later, signing after two days, receipt back after five, remittance after six, receipt
    // handover after eight and payout after nine. The && chain stops at the first step that fails.
    const bool done =
        journey.each(notes, voided, 0, error, [](CnoteJourney& steps, const Traveller&, const Ref& ref, const QDate&) { return steps.Void(ref); })
        && journey.byDay(notes, reaching(Goal::Dispatched), 0, error,
                         [](CnoteJourney& steps, const Refs& refs, const QDate& day, int trip) {
                             // The vehicle index cycles with the trip, so trip 6 uses vehicle 1.
                             // The phone number is 1390000 followed by 1000 plus the index:
                             // vehicle 1 gives 13900001001.
                             const int vehicle = trip % static_cast<int>(kPlates.size());
                             return steps.Dispatch(refs, {QString::fromUtf8(kPlates[vehicle]), QString::fromUtf8(kDrivers[vehicle]),
                                                          QStringLiteral("1390000%1").arg(1000 + vehicle), QDateTime(day, QTime(8, 30))});
                         })
        && journey.byDay(notes, reaching(Goal::Arrived), 1, error,
                         [](CnoteJourney& steps, const Refs& refs, const QDate&, int) { return steps.Arrive(refs); })
        && journey.each(notes, reaching(Goal::Signed), 2, error,
                        [](CnoteJourney& steps, const Traveller& note, const Ref& ref, const QDate& day) {
                            // The document number is a fixed prefix followed by the note id's last
                            // eight digits, zero-padded: id 42 gives the prefix followed by
                            // 00000042.
                            const QString document = QStringLiteral("1101011980%1").arg(note.id % 100000000, 8, 10, QLatin1Char('0'));
                            return steps.Sign(ref, {note.signer, document, QDateTime(day, QTime(15, 0)), std::nullopt, QString()});
                        })
        && journey.each(notes, reaching(Goal::Returned, &Traveller::receipt), 5, error,
                        [](CnoteJourney& steps, const Traveller&, const Ref& ref, const QDate& day) { return steps.ReceiptBack(ref, day); })
        && journey.byDay(notes, reaching(Goal::Returned, &Traveller::money), 6, error,
                         [](CnoteJourney& steps, const Refs& refs, const QDate&, int) { return steps.Remit(refs, QStringLiteral("代收货款汇回")); })
        && journey.each(notes, handedOver, 8, error,
                        [](CnoteJourney& steps, const Traveller&, const Ref& ref, const QDate&) { return steps.ReceiptHandOver(ref); })
        && journey.byDay(notes, reaching(Goal::Settled, &Traveller::money), 9, error,
                         [](CnoteJourney& steps, const Refs& refs, const QDate&, int) { return steps.PayOut(refs); });
    if (!done)
        return false;
    // notes.first() is the oldest travelling note, because travellers lists the notes oldest
    // first.
    return OfficeCode::WriteSetting(db, NoteJourneySchema::kSinceKey, notes.first().date.toString(Qt::ISODate), error);
}
