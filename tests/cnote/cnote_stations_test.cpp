/*
 * Opens a second station, with its own connection and AppSystem, on the fixture's office and
 * checks that a write to a note another station changed since loading is refused with
 * kChangedMeanwhile and changes nothing. It also checks that a long transaction on one connection
 * does not hold up saves or numbering on another. makeNote saves a note through station A and
 * loads it into a station B form; prepare makes the operator's edits, write performs the action,
 * and stored and records capture the note and its change log for before-and-after comparison.
 */
#include "CnoteFixture.h"

#include "modules/cnote/forms/CnoteRecord.h"
#include "platform/changelog/ChangeLog.h"
#include "platform/database/DbTransaction.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using namespace CnoteFields;

// Compared exactly against the dialog text, so any rewording breaks these tests.
const QString kChangedMeanwhile = QStringLiteral("单据已被其他用户修改，请刷新后重新操作");

// Change edits the head boxes, GoodsOnly changes only a goods line, Delete removes the note, and
// Check and UnCheck set and clear the audit mark.
enum class Action { Change, GoodsOnly, Delete, Check, UnCheck };

// A label for SCOPED_TRACE; the trailing "?" is returned only for a value outside the enum.
const char* ActionName(Action action)
{
    switch (action) {
    case Action::Change: return "save";
    case Action::GoodsOnly: return "goods lines only";
    case Action::Delete: return "delete";
    case Action::Check: return "audit";
    case Action::UnCheck: return "unaudit";
    }
    return "?";
}

// The note as stored, with its audit mark; empty when there is none.
struct Stored {
    // Empty when the note is no longer stored, as after a delete.
    std::optional<CnoteEntry> entry;
    QString smark;

    bool operator==(const Stored& other) const
    {
        // Compares the texts, checks and goods of the entry plus the audit mark; two missing
        // entries are equal when their marks are.
        return smark == other.smark && entry.has_value() == other.entry.has_value()
               && (!entry || (entry->texts == other.entry->texts && entry->checks == other.entry->checks && entry->goods == other.entry->goods));
    }
};

}  // namespace

// Two stations, each with its own connection to one office, write one note in turn.
class CnoteStations : public CnoteTest {
protected:
    void SetUp() override
    {
        CnoteTest::SetUp();
        // A fatal failure in the base setup returns early, so no second connection is opened.
        if (HasFatalFailure())
            return;
        // The second connection uses the same settings, so both stations write to one office.
        ASSERT_TRUE(m_otherDb.OpenConnection(m_test->settings())) << m_otherDb.LastError().Message.toStdString();
        ASSERT_TRUE(m_other.Init(&m_otherDb, 0));
        // Station B copies station A's app info but runs under another user name.
        m_other.AppInfo() = m_system.AppInfo();
        m_other.AppInfo().UserName = QStringLiteral("王五");
    }

    // A note of two goods lines saved through station A's form, shown in a form of each station.
    qint64 makeNote(const QString& number, std::unique_ptr<CNOTE_S>* first, std::unique_ptr<CNOTE_S>* second)
    {
        *first = openForm(kProgram, 0);
        // Station A saves first; station B's form is loaded afterwards, so both start from the
        // stored note.
        CNOTE_S& form = **first;
        EXPECT_TRUE(form.FileNew());
        form.View().Box(Number)->SetText(number);
        form.View().Box(Freight)->SetText(QStringLiteral("100"));
        typeGoods(form, 1, "布匹", "3");
        typeGoods(form, 2, "钢材", "1");
        EXPECT_TRUE(form.FileSave()) << lastDialog();
        const qint64 id = form.GetID();
        *second = std::make_unique<CNOTE_S>();
        (*second)->Init(&m_other, kProgram, int(id));
        EXPECT_TRUE((*second)->RecordTop());
        EXPECT_EQ((*second)->GetID(), id);
        return id;
    }

    static void typeGoods(CNOTE_S& form, int row, const char* goods, const char* pieces)
    {
        GridModel& model = form.View().Grid()->Grid();
        // Writes go through the edit role like enterGoods, but the results are not checked.
        model.setData(model.index(row, 1), QString::fromUtf8(goods), Qt::EditRole);
        model.setData(model.index(row, 2), QString::fromLatin1(pieces), Qt::EditRole);
    }

    // What the operator does before writing: edits in the form.
    static void prepare(CNOTE_S& form, Action action, const QString& mark)
    {
        if (action == Action::Change) {
            ASSERT_TRUE(form.FileEdit());
            form.View().Box(Comments)->SetText(mark);
            form.View().Box(Freight)->SetText(QStringLiteral("150"));
        } else if (action == Action::GoodsOnly) {
            ASSERT_TRUE(form.FileEdit());
            typeGoods(form, 1, "布匹", "9");
        }
    }

    bool write(CNOTE_S& form, Action action)
    {
        switch (action) {
        case Action::Change:
        // Both edit kinds are written by a save.
        case Action::GoodsOnly: return form.FileSave();
        case Action::Delete:
            // Yes is scripted before the delete so its confirmation question goes through.
            m_dialogs.Answer(DialogAnswer::Yes);
            return form.FileDelete();
        case Action::Check: return form.Check();
        case Action::UnCheck: return form.UnCheck();
        }
        return false;
    }

    Stored stored(qint64 id)
    {
        // The entry and the audit mark are read separately, so a delete still yields a comparable
        // Stored.
        return {CnoteRecord::Read(db(), id), value(QStringLiteral("select smark from cnote where cnoteID=?"), {id}).toString()};
    }
    // The number of change-log entries for the note, used to show that a refused write logged
    // nothing.
    int records(qint64 id) { return int(ChangeLog::History(db(), kProgram, id).size()); }
    std::string lastDialog() const { return m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString(); }

    // Declared before m_other, so it is destroyed after the system that was initialised on it.
    Database m_otherDb;
    AppSystem m_other;
};

// Station B loaded the note before station A wrote it: B's write is refused with the message,
// A's note stays as A left it, nothing of B's is written or logged, and B keeps its edits.
TEST_P(CnoteStations, TheSecondWriteOfANoteChangedMeanwhileIsRefused)
{
    const struct {
        Action first;
        Action second;
    } races[] = {
        {Action::Change, Action::Change},    {Action::Change, Action::Delete}, {Action::Delete, Action::Change},
        {Action::Change, Action::Check},     {Action::Check, Action::UnCheck}, {Action::GoodsOnly, Action::GoodsOnly},
        {Action::GoodsOnly, Action::Change}, {Action::Delete, Action::Check},
    };
    int n = 0;
    for (const auto& race : races) {
        SCOPED_TRACE(std::string(ActionName(race.first)) + " / " + ActionName(race.second));
        std::unique_ptr<CNOTE_S> a;
        std::unique_ptr<CNOTE_S> b;
        // Each race gets a new note with its own number, R-1, R-2 and so on, so the unique index
        // never interferes.
        const qint64 id = makeNote(QStringLiteral("R-%1").arg(++n), &a, &b);
        // B starts its edit before A writes, so B's copy is stale by the time it writes.
        prepare(*b, race.second, QStringLiteral("乙站"));
        prepare(*a, race.first, QStringLiteral("甲站"));
        ASSERT_TRUE(write(*a, race.first)) << lastDialog();
        // A snapshot after A's write, against which B's refused write is compared.
        const Stored afterFirst = stored(id);
        const int logged = records(id);
        const int lines = value(QStringLiteral("select count(*) from cnoteMx")).toInt();
        // Cleared so that only B's dialogs are counted below.
        m_dialogs.Clear();

        EXPECT_FALSE(write(*b, race.second));
        ASSERT_FALSE(m_dialogs.Requests().isEmpty());
        EXPECT_EQ(m_dialogs.Requests().last().title, QStringLiteral("提示："));
        EXPECT_EQ(m_dialogs.Requests().last().text, kChangedMeanwhile);
        // Before it only the questions of the action itself (delete? uneven payment split?).
        EXPECT_EQ(std::count_if(m_dialogs.Requests().begin(), m_dialogs.Requests().end(),
                                [](const DialogRequest& r) { return r.text == kChangedMeanwhile; }),
                  1);
        // The note, its log and the goods-line count are unchanged, and neither connection is left
        // in a transaction.
        EXPECT_TRUE(stored(id) == afterFirst);
        EXPECT_EQ(records(id), logged);
        EXPECT_EQ(value(QStringLiteral("select count(*) from cnoteMx")).toInt(), lines);
        EXPECT_FALSE(db().InTransaction());
        EXPECT_FALSE(m_otherDb.InTransaction());
        // The refused station keeps its typed edits.
        if (race.second == Action::Change)
            EXPECT_EQ(b->View().Box(Comments)->Text(), QStringLiteral("乙站"));
        if (race.second == Action::GoodsOnly)
            EXPECT_EQ(b->View().Grid()->Grid().TextMatrix(1, 2), QStringLiteral("9"));
    }
}

// A note nobody else touched is written as before, however often the same form writes it.
TEST_P(CnoteStations, WritesOfOneStationInARowAreNotRefused)
{
    std::unique_ptr<CNOTE_S> a;
    std::unique_ptr<CNOTE_S> b;
    const qint64 id = makeNote(QStringLiteral("R-1"), &a, &b);
    // One form writes repeatedly, and each write starts from its own last write, so none is
    // refused; the final delete removes the note.
    for (const Action action : {Action::Change, Action::Check, Action::UnCheck, Action::GoodsOnly, Action::Check, Action::Delete}) {
        SCOPED_TRACE(ActionName(action));
        prepare(*b, action, QStringLiteral("乙站"));
        EXPECT_TRUE(write(*b, action)) << lastDialog();
    }
    EXPECT_FALSE(stored(id).entry.has_value());
    for (const DialogRequest& request : m_dialogs.Requests())
        EXPECT_NE(request.text, kChangedMeanwhile);
}

// Station B sees station A's change after a reload and can then save its own over it.
TEST_P(CnoteStations, AReloadAfterTheRefusalShowsTheOtherChangeAndSavesAgain)
{
    std::unique_ptr<CNOTE_S> a;
    std::unique_ptr<CNOTE_S> b;
    const qint64 id = makeNote(QStringLiteral("R-1"), &a, &b);
    prepare(*b, Action::Change, QStringLiteral("乙站"));
    prepare(*a, Action::GoodsOnly, QString());
    ASSERT_TRUE(write(*a, Action::GoodsOnly));
    // Refused because A changed the goods after B loaded the note.
    EXPECT_FALSE(b->FileSave());
    // Cancel reloads the note, which brings in A's 9 pieces.
    ASSERT_TRUE(b->FileCancel());
    EXPECT_EQ(b->View().Grid()->Grid().TextMatrix(1, 2), QStringLiteral("9"));
    prepare(*b, Action::Change, QStringLiteral("乙站"));
    // The reloaded copy is current, so this save passes and overwrites A's change.
    EXPECT_TRUE(b->FileSave()) << lastDialog();
    EXPECT_EQ(stored(id).entry->text(Comments), QStringLiteral("乙站"));
    // Column 2 of the first stored goods line is its piece count.
    EXPECT_EQ(stored(id).entry->goods.value(0)[2], QStringLiteral("9"));
}

// Instantiates CnoteStations on every office engine.
ORVEL_OFFICE_ENGINES(CnoteStations);

// A long transaction on one connection holds uncommitted notes (as a long import does) while
// another station saves new notes: each save ends within the lock wait limit, stored or refused
// with the message, and no waybill number or id is stored twice.
class CnoteLongTransaction : public CnoteStations {};

TEST_P(CnoteLongTransaction, NewNoteSavesEndWithinTheLockWaitLimit)
{
    // The first free id; the import below takes this id and the next two.
    const qint64 next = value(QStringLiteral("select coalesce(max(cnoteID), 0) + 1 from cnote")).toLongLong();
    DbTransaction import(m_otherDb);
    ASSERT_TRUE(import.IsOpen());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_otherDb.Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber) values (?, ?, ?)"),
                                      {next + i, kProgram, QStringLiteral("IMP-%1").arg(i)})
                        .Run());
    QSignalSpy errors(m_form.get(), &CNOTE_S::ErrMessage);
    int stored = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(m_form->FileNew());
        box(FromName)->SetText(QStringLiteral("前台%1").arg(i));
        QElapsedTimer timer;
        timer.start();
        const int errorsBefore = int(errors.count());
        const bool saved = m_form->FileSave();
        // Each save ends within the lock wait limit plus 2 seconds of slack, whether it is stored
        // or refused.
        EXPECT_LT(timer.elapsed(), (Database::LockWaitSeconds + 2) * 1000);
        if (saved) {
            ++stored;
            continue;
        }
        // A refused save emits exactly one ErrMessage with the concurrent-change message and is
        // then cancelled.
        ASSERT_EQ(errors.count(), errorsBefore + 1);
        EXPECT_TRUE(errors.last().at(0).toString().contains(QStringLiteral("其他工作站正在修改同一数据"))) << errors.last().at(0).toString().toStdString();
        ASSERT_TRUE(m_form->FileCancel());
    }
    ASSERT_TRUE(import.Commit());
    // With stored saves, for example 2, the table holds 5 notes, all with distinct numbers and
    // ids, so nothing was stored twice.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 3 + stored);
    EXPECT_EQ(value(QStringLiteral("select count(distinct cnoteNumber) from cnote")).toInt(), 3 + stored);
    EXPECT_EQ(value(QStringLiteral("select count(distinct cnoteID) from cnote")).toInt(), 3 + stored);
    EXPECT_FALSE(db().InTransaction());
}

// A new-note save that waits inside its transaction (here on goods lines another session holds)
// does not hold the numbering: a third station takes a number at once, and both notes end with
// numbers of their own.
TEST_P(CnoteLongTransaction, ASaveWaitingInItsTransactionLeavesTheNumberingFree)
{
    const ConnectionSettings where = m_test->settings();
    const QDate day = m_system.AppInfo().OperationDate;
    std::atomic<bool> holding{false};
    qint64 tookMs = -1;
    QString taken;
    QString failure;
    // The third station holds a share lock on cnoteMx through holder, which blocks goods inserts,
    // and takes a number through own.
    std::thread third([&] {
        Database holder;
        Database own;
        AppSystem system;
        if (!holder.OpenConnection(where) || !own.OpenConnection(where) || !system.Init(&own, 0)) {
            failure = holder.LastError().Message + own.LastError().Message;
            // Set on failure too, so the main thread's wait loop does not spin forever.
            holding = true;
            return;
        }
        DbTransaction hold(holder);
        holder.Execute(QStringLiteral("lock table cnoteMx in share mode")).Run();
        holding = true;
        // Counts sessions waiting on a lock, which becomes non-zero once the form's save blocks on
        // its goods insert; it is polled every 20 ms for up to 3 seconds.
        const QString waiting = QStringLiteral("select count(*) from pg_stat_activity where wait_event_type='Lock' and datname=current_database()");
        QElapsedTimer timer;
        timer.start();
        while (own.Execute(waiting).Value().toInt() == 0 && timer.elapsed() < 3000)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        timer.restart();
        // The number is taken and timed while the form's save is still blocked.
        if (!system.NextNumber(kProgram, day, &taken, false))
            failure = system.LastError().Message;
        tookMs = timer.elapsed();
        // Committing releases the lock so the blocked save can finish.
        hold.Commit();
    });
    while (!holding)
        std::this_thread::yield();
    ASSERT_TRUE(m_form->FileNew());
    box(FromName)->SetText(QStringLiteral("前台"));
    // A goods line makes the save insert into cnoteMx and so wait on the held lock.
    typeGoods(*m_form, 1, "布匹", "2");
    const bool saved = m_form->FileSave();
    third.join();
    EXPECT_TRUE(saved) << lastDialog();
    EXPECT_EQ(failure.toStdString(), "");
    // A number taken in under a second shows that the waiting save did not hold the numbering.
    EXPECT_LT(tookMs, 1000);
    EXPECT_FALSE(taken.isEmpty());
    // The form's stored number and the third station's number differ.
    EXPECT_NE(taken.toStdString(), number().toStdString());
}

// Postgres only: the test relies on lock table and pg_stat_activity.
INSTANTIATE_TEST_SUITE_P(Engines, CnoteLongTransaction, ::testing::Values(TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });
