/*
 * Tests note sync between SQLite branch offices and a Postgres central database: uploads from
 * offices, imports back into offices, the upgrade of an old central schema, and the nightly run
 * that does both. Each test builds fresh offices through the Office helper, which seeds generated
 * notes and, when given one, sets an office code. The fixture creates the central tables in SetUp.
 * Upload and Import wrap NoteUpload and NoteImport over the fixed range kFrom to kToday. Count and
 * Column read values and fail the test on any database error, and CentralNotes takes a sorted
 * snapshot of the centre so a test can show that a repeated run changed nothing.
 */
#include "CentralTables.h"
#include "addins/sync/core/NightlySync.h"
#include "addins/sync/core/NoteImport.h"
#include "addins/sync/core/NoteUpload.h"

#include "platform/changelog/ChangeLog.h"
#include "platform/database/IdSequence.h"
#include "platform/system/OfficeCode.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/DemoNotes.h"

#include <QSet>

#include <gtest/gtest.h>

#include <thread>

namespace {

// A fixed day keeps the generated notes, the date ranges and the expected counts the same on every
// run, whatever the machine's clock says.
const QDate kToday(2026, 4, 2);
// The window used by Upload and Import starts 400 days before kToday. The tests expect every
// generated note to fall inside it; for example, all 150 BJ notes upload in the first test.
const QDate kFrom = kToday.addDays(-400);

// Runs a query and returns its single value as an integer, so a null or non-numeric value reads as
// 0. The error message after << is only evaluated when the check fails, so on success nothing is
// taken from the database.
qint64 Count(Database& db, const QString& sql, const QVariantList& values = {})
{
    const qint64 n = db.Execute(sql, values).Value().toLongLong();
    EXPECT_TRUE(db.LastError().IsEmpty()) << db.TakeError().Message.toStdString();
    return n;
}

// Collects the first column of every row as text, in the order the query returns them, and ignores
// any other columns. A database error fails the expectation in the same way as Count.
QStringList Column(Database& db, const QString& sql, const QVariantList& values = {})
{
    QStringList out;
    for (const QVariantList& row : db.Execute(sql, values).Recordset().GetRows())
        out << row.value(0).toString();
    EXPECT_TRUE(db.LastError().IsEmpty()) << db.TakeError().Message.toStdString();
    return out;
}

// A branch office on SQLite with its code and generated notes (1 to 5 goods lines each).
struct Office {
    // Builds the office schema with the password "pw", then sets the code only when one is given.
    // An empty code leaves a single office without a code, which the first pass of
    // UploadThenImport needs. The seed drives DemoNotes, so a test can choose between alike and
    // different note sets.
    Office(const QString& code, int notes, quint32 seed)
    {
        CreateOffice(db(), test.settings(), QStringLiteral("pw"));
        ErrorInfo error;
        if (!code.isEmpty())
            EXPECT_TRUE(OfficeCode::Set(db(), code, &error)) << error.Message.toStdString();
        EXPECT_TRUE(DemoNotes::Generate(db(), notes, seed, kToday, &error)) << error.Message.toStdString();
    }
    Database& db() { return test.db(); }

    // Each Office has its own SQLite database, apart from the fixture's Postgres centre.
    TestDatabase test{TestEngine::Sqlite};
};

// Holds one Postgres central database per test. SetUp creates the central tables before any office
// is built.
class SyncNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { CreateCentral(central.db(), central.settings()); }

    // Runs a default NoteUpload from the given office into the centre over the whole window, using
    // the fixture's own central connection.
    SyncReport Upload(Database& local) { return NoteUpload(local, central.db()).Run(kFrom, kToday); }
    // Pulls central notes into the office over the same window, with the operator name and kToday
    // as the last two arguments. Tests that need a page size, a progress callback or an author
    // build NoteImport themselves.
    SyncReport Import(Database& local) { return NoteImport(central.db(), local).Run(kFrom, kToday, QStringLiteral("导入员"), kToday); }
    // Every central note with its lines as one text, by number.
    QStringList CentralNotes()
    {
        // Each entry joins the number, the office, the shipper name and the count of the note's
        // central lines with '|'. The coalesce is needed because || with a null office would make
        // the whole entry null. Ordering by the whole text gives a stable list to compare before
        // and after a run.
        return Column(central.db(), QStringLiteral("select c.cnoteNumber || '|' || coalesce(c.office, '') || '|' || c.fromName || '|' ||"
                                                   " (select count(*) from cnoteMx m where m.cnoteNumber = c.cnoteNumber) from cnote c order by 1"));
    }

    // Postgres serves as the centre so that the concurrent test can have several sessions write to
    // it at once.
    TestDatabase central{TestEngine::Postgres};
};

TEST_F(SyncNetworkTest, TwoOfficesUploadAtOnceAndEachImportsTheOthersNotes)
{
    // 150 plus 120 gives the 270 notes the centre must hold after both uploads.
    Office bj(QStringLiteral("BJ"), 150, 1);
    Office sh(QStringLiteral("SH"), 120, 1);  // the same seed: the same notes but for the numbers
    // Each thread writes only its own slot, and both joins finish before any report is read.
    SyncReport reports[2];
    {
        // Each thread opens its own pair of connections rather than sharing the fixture's, so the
        // two uploads really run as separate sessions against the centre.
        std::thread first([&] {
            Database local, centre;
            EXPECT_TRUE(local.OpenConnection(bj.test.settings()) && centre.OpenConnection(central.settings()));
            NoteUpload upload(local, centre);
            // The page sizes 7 and 11 differ and divide neither total. Both uploads therefore end
            // with a partial page while the other thread interleaves: 150 = 21×7 + 3 and 120 =
            // 10×11 + 10.
            upload.SetPageSize(7);
            reports[0] = upload.Run(kFrom, kToday);
        });
        std::thread second([&] {
            Database local, centre;
            EXPECT_TRUE(local.OpenConnection(sh.test.settings()) && centre.OpenConnection(central.settings()));
            NoteUpload upload(local, centre);
            upload.SetPageSize(11);
            reports[1] = upload.Run(kFrom, kToday);
        });
        // Both joins must happen before the reports are checked. Otherwise a thread could still be
        // writing its slot, or outlive the Office objects it captured by reference.
        first.join();
        second.join();
    }
    for (const SyncReport& report : reports)
        ASSERT_TRUE(report.ok) << report.error.toStdString();
    // The expected line total is read from both offices, because each generated note has a varying
    // number of goods lines.
    const qint64 lines = Count(bj.db(), QStringLiteral("select count(*) from cnoteMx")) + Count(sh.db(), QStringLiteral("select count(*) from cnoteMx"));
    EXPECT_EQ(reports[0].notes + reports[1].notes, 270);
    EXPECT_EQ(reports[0].lines + reports[1].lines, lines);
    EXPECT_EQ(Count(central.db(), QStringLiteral("select count(distinct cnoteNumber) from cnote")), 270);
    // Each note must arrive stamped with its office and carry that office's prefix in its number.
    // This keeps the two offices' otherwise alike notes apart.
    EXPECT_EQ(Count(central.db(), QStringLiteral("select count(*) from cnote where office='BJ' and cnoteNumber like 'BJ-%'")), 150);
    EXPECT_EQ(Count(central.db(), QStringLiteral("select count(*) from cnote where office='SH' and cnoteNumber like 'SH-%'")), 120);
    EXPECT_EQ(Count(central.db(), QStringLiteral("select count(*) from cnoteMx")), lines);

    // Again: nothing changes.
    const QStringList before = CentralNotes();
    // A second upload from each office must send no notes, since nothing changed after the first
    // one.
    for (Office* office : {&bj, &sh}) {
        const SyncReport again = Upload(office->db());
        ASSERT_TRUE(again.ok) << again.error.toStdString();
        EXPECT_EQ(again.notes, 0);
    }
    EXPECT_EQ(CentralNotes(), before);

    // Each office receives the other's notes and only those.
    const SyncReport intoBj = Import(bj.db());
    ASSERT_TRUE(intoBj.ok) << intoBj.error.toStdString();
    EXPECT_EQ(intoBj.notes, 120);
    ASSERT_TRUE(Import(sh.db()).ok);
    for (Office* office : {&bj, &sh}) {
        // After both imports each office holds all 270 notes under progid 650001, along with every
        // line from both offices.
        EXPECT_EQ(Count(office->db(), QStringLiteral("select count(*) from cnote where progid=650001")), 270);
        EXPECT_EQ(Count(office->db(), QStringLiteral("select count(*) from cnoteMx")), lines);
    }
    // Every note BJ received must carry the operator name passed to Run in zdr, together with the
    // smark and status values checked here.
    EXPECT_EQ(Count(bj.db(), QStringLiteral("select count(*) from cnote where office='SH' and zdr='导入员' and smark='01' and status='填单'")), 120);
    // Uploading after the import sends nothing back: the received notes are the other office's.
    const SyncReport after = Upload(bj.db());
    ASSERT_TRUE(after.ok) << after.error.toStdString();
    EXPECT_EQ(after.notes, 0);
    EXPECT_EQ(CentralNotes(), before);
}

// The office's own notes are the office's: an edit not yet uploaded survives an import.
TEST_F(SyncNetworkTest, AnImportLeavesTheOfficesOwnNotesAsTheOfficeHasThem)
{
    Office bj(QStringLiteral("BJ"), 4, 1);
    ASSERT_TRUE(Upload(bj.db()).ok);
    // A bare update with no change-log entry makes every local copy differ from the centre's
    // without marking anything for upload.
    ASSERT_TRUE(bj.db().Execute(QStringLiteral("update cnote set comments='本网点改过'")).Run());
    const SyncReport report = Import(bj.db());
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.notes, 0);
    EXPECT_EQ(Count(bj.db(), QStringLiteral("select count(*) from cnote where comments='本网点改过'")), 4);
}

// A number the centre holds from another office is refused by name; the other notes go.
TEST_F(SyncNetworkTest, ANumberOfAnotherOfficeIsRefusedAndNamed)
{
    Office bj(QStringLiteral("BJ"), 3, 1);
    Office sh(QStringLiteral("SH"), 3, 2);
    ASSERT_TRUE(Upload(bj.db()).ok);
    // Takes BJ's first number, which the centre already holds, and gives it to SH's first note.
    // One of SH's three notes now clashes.
    const QString taken = Column(bj.db(), QStringLiteral("select cnoteNumber from cnote order by cnoteID")).value(0);
    ASSERT_TRUE(sh.db().Execute(QStringLiteral("update cnote set cnoteNumber=? where cnoteID=(select min(cnoteID) from cnote)"), {taken}).Run());
    const SyncReport report = Upload(sh.db());
    // The run fails as a whole yet still sends the other two notes, and its error names the
    // clashing number together with the office that holds it.
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.notes, 2);
    EXPECT_TRUE(report.error.contains(taken + QStringLiteral("（网点BJ）"))) << report.error.toStdString();
    EXPECT_EQ(Count(central.db(), QStringLiteral("select count(*) from cnote where office='SH'")), 2);
    // At the centre the clashing number still belongs to BJ alone.
    EXPECT_EQ(Column(central.db(), QStringLiteral("select office from cnote where cnoteNumber=?"), {taken}), QStringList{QStringLiteral("BJ")});
}

TEST_F(SyncNetworkTest, ACentreOfTheOldFormIsUpgradedAndWorks)
{
    TestDatabase old(TestEngine::Postgres);
    CreateOldCentral(old.db(), old.settings());
    // What the old upload left: the office's ids as keys and no origin.
    ASSERT_TRUE(old.db().Execute(QStringLiteral("insert into cnote (cnoteID, cnoteDate, cnoteNumber, fromName) values (1, '2026-03-01', '202603010001', '旧单')")).Run());
    ASSERT_TRUE(old.db().Execute(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods) values ('202603010001', 1, '旧货')")).Run());
    ErrorInfo error;
    // Before any upgrade, the old centre is refused both by Check and by an upload.
    EXPECT_FALSE(CentralSchema::Check(old.db(), &error));
    EXPECT_TRUE(error.Message.contains(QStringLiteral("upgrade-db --central"))) << error.Message.toStdString();
    Office bj(QStringLiteral("BJ"), 5, 3);
    EXPECT_FALSE(NoteUpload(bj.db(), old.db()).Run(kFrom, kToday).ok);

    QStringList applied;
    // Upgrade reports the names of the steps it applied: four on this old form, one of them named
    // note journey.
    ASSERT_TRUE(CentralSchema::Upgrade(old.db(), &applied, &error)) << error.Message.toStdString();
    EXPECT_EQ(applied.size(), 4);
    EXPECT_TRUE(applied.contains(QStringLiteral("note journey")));
    // The old note is given the journey, receipt and money states checked here, read back as one
    // joined text.
    EXPECT_EQ(Column(old.db(), QStringLiteral("select journey || receiptstate || moneystate from cnote")),
              QStringList{QStringLiteral("开单未回待收")});
    // The journal table is empty right after the upgrade.
    EXPECT_EQ(Count(old.db(), QStringLiteral("select count(*) from cnote_journal")), 0);
    applied.clear();
    // A second Upgrade applies no steps, so running it on an already upgraded centre succeeds and
    // changes nothing.
    ASSERT_TRUE(CentralSchema::Upgrade(old.db(), &applied, &error));
    EXPECT_TRUE(applied.isEmpty());

    // An office whose ids start at 1 as well uploads beside the old note.
    const SyncReport report = NoteUpload(bj.db(), old.db()).Run(kFrom, kToday);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.notes, 5);
    // Five new notes plus the old one give 6 distinct ids, even though BJ's ids also start at 1.
    // The old note keeps id 1, its shipper name and a null office.
    EXPECT_EQ(Count(old.db(), QStringLiteral("select count(distinct cnoteID) from cnote")), 6);
    EXPECT_EQ(Count(old.db(), QStringLiteral("select count(*) from cnote where cnoteID=1 and fromName='旧单' and office is null")), 1);
    // Importing only the old note's day must bring its line back to BJ.
    const SyncReport imported = NoteImport(old.db(), bj.db()).Run(QDate(2026, 3, 1), QDate(2026, 3, 1), QStringLiteral("导入员"), kToday);
    ASSERT_TRUE(imported.ok) << imported.error.toStdString();
    EXPECT_EQ(Column(bj.db(), QStringLiteral("select goods from cnoteMx where cnoteNumber='202603010001'")), QStringList{QStringLiteral("旧货")});
}

// Two old notes that share the number N-1 block Upgrade, whose message ends with the duplicate
// number. Check still fails afterwards.
TEST_F(SyncNetworkTest, AnOldCentreWithTwoNotesOfOneNumberIsNotUpgraded)
{
    TestDatabase old(TestEngine::Postgres);
    CreateOldCentral(old.db(), old.settings());
    for (int id : {1, 2})
        ASSERT_TRUE(old.db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber) values (?, ?, 'N-1')"), {id, id}).Run());
    QStringList applied;
    ErrorInfo error;
    EXPECT_FALSE(CentralSchema::Upgrade(old.db(), &applied, &error));
    EXPECT_TRUE(error.Message.endsWith(QStringLiteral("：N-1"))) << error.Message.toStdString();
    EXPECT_FALSE(CentralSchema::Check(old.db(), &error));
}

// Upload then import of the same range: every note stays in the note program with its own
// audit, for a single office (its notes come back) and for an office of the network.
TEST_F(SyncNetworkTest, UploadThenImportKeepsEveryNoteInTheProgramAndItsAudit)
{
    // Runs twice: first with an empty code for a single office that has no code, then with BJ for
    // an office in the network.
    for (const QString& code : {QString(), QStringLiteral("BJ")}) {
        SCOPED_TRACE(code.toStdString());
        // The centre is emptied between passes because both passes share one fixture. Failures of
        // these deletes are not checked.
        central.db().Execute(QStringLiteral("delete from cnote")).Run();
        central.db().Execute(QStringLiteral("delete from cnoteMx")).Run();
        Office office(code, 200, 5);
        // The snapshot joins each note's number, audit fields and operator, with nulls turned into
        // empty text so that the concatenation is never null.
        const QString state = QStringLiteral("select cnoteNumber || smark || status || coalesce(shr, '') || coalesce(shDate, '') || zdr from cnote"
                                             " where progid=650001 order by cnoteID");
        const QStringList before = Column(office.db(), state);
        ASSERT_EQ(before.size(), 200);
        // Requiring more than 20 notes with smark '02' makes sure the seed yields notes in that
        // state, so their audit fields are part of the comparison.
        ASSERT_GT(Count(office.db(), QStringLiteral("select count(*) from cnote where smark='02'")), 20);
        ASSERT_TRUE(Upload(office.db()).ok);
        const SyncReport report = Import(office.db());
        ASSERT_TRUE(report.ok) << report.error.toStdString();
        EXPECT_EQ(Column(office.db(), state), before);
        EXPECT_EQ(report.notes, 0);
    }
}

// An existing note takes the centre's real values of the office's own fields.
TEST_F(SyncNetworkTest, TheCentresRealAuditValuesReachAnExistingNote)
{
    // BJ uploads two notes, and SH, which starts with none, imports them.
    Office bj(QStringLiteral("BJ"), 2, 1);
    Office sh(QStringLiteral("SH"), 0, 1);
    ASSERT_TRUE(Upload(bj.db()).ok);
    ASSERT_TRUE(Import(sh.db()).ok);
    // Every central note then gets a new smark, status, shr and shDate. The second import must
    // copy all four onto the two notes SH already holds.
    ASSERT_TRUE(central.db().Execute(QStringLiteral("update cnote set smark='02', status='审核', shr='总部', shDate='2026-04-01'")).Run());
    ASSERT_TRUE(Import(sh.db()).ok);
    EXPECT_EQ(Count(sh.db(), QStringLiteral("select count(*) from cnote where progid=650001 and smark='02' and status='审核' and shr='总部'"
                                            " and shDate='2026-04-01'")),
              2);
}

TEST_F(SyncNetworkTest, CentralDateTimesArriveAsDatesAndTheLastDayCounts)
{
    // Turning the central date columns into timestamps forces the import to drop the time of day.
    ASSERT_TRUE(central.db().Execute(QStringLiteral("alter table cnote alter column cnoteDate type timestamp, alter column zdDate type timestamp")).Run());
    ASSERT_TRUE(central.db().Execute(QStringLiteral("insert into cnote (cnoteDate, cnoteNumber, zdDate, office) values"
                                                    " ('2026-03-31 10:30:00', 'SH-1', '2026-03-30 08:00:00', 'SH')")).Run());
    Office bj(QStringLiteral("BJ"), 0, 1);
    // The range ends on 2026-03-31 and the note's time is 10:30 on that day. The note must still
    // be taken, so the last day counts as a whole day.
    const SyncReport report = NoteImport(central.db(), bj.db()).Run(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("导入员"), kToday);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(Column(bj.db(), QStringLiteral("select cnoteDate from cnote where cnoteNumber='SH-1'")), QStringList{QStringLiteral("2026-03-31")});
    // A plain text comparison against the bare date matches only when no time part was stored.
    EXPECT_EQ(Count(bj.db(), QStringLiteral("select count(*) from cnote where cnoteDate >= '2026-03-31' and cnoteDate <= '2026-03-31'")), 1);
}

TEST_F(SyncNetworkTest, AnImportThatChangesANoteLogsItAndOneThatDoesNotWritesNothing)
{
    Office bj(QStringLiteral("BJ"), 1, 1);
    Office sh(QStringLiteral("SH"), 0, 1);
    ASSERT_TRUE(Upload(bj.db()).ok);
    ASSERT_TRUE(Import(sh.db()).ok);
    const QString number = Column(sh.db(), QStringLiteral("select cnoteNumber from cnote")).value(0);
    const QString oldName = Column(sh.db(), QStringLiteral("select fromName from cnote")).value(0);
    // The change-log row count before a repeat import. That import changes nothing, so it must add
    // no row.
    const qint64 records = Count(sh.db(), QStringLiteral("select count(*) from xt_changelog"));
    const SyncReport same = Import(sh.db());
    ASSERT_TRUE(same.ok);
    EXPECT_EQ(same.notes, 0);
    EXPECT_EQ(Count(sh.db(), QStringLiteral("select count(*) from xt_changelog")), records);

    // Changing the shipper, the fee and the first goods line at the centre gives the next import
    // three changes to log.
    ASSERT_TRUE(central.db().Execute(QStringLiteral("update cnote set fromName='新单位', yuanfee=12.5 where cnoteNumber=?"), {number}).Run());
    ASSERT_TRUE(central.db().Execute(QStringLiteral("update cnoteMx set goods='换货' where cnoteNumber=? and rowIndex=1"), {number}).Run());
    NoteImport import(central.db(), sh.db());
    import.SetAuthor({QStringLiteral("u7"), QStringLiteral("导入员"), QStringLiteral("站点1")});
    // The author set on this import supplies the user name and station checked below.
    ASSERT_TRUE(import.Run(kFrom, kToday, QStringLiteral("导入员"), kToday).ok);
    const qint64 id = Count(sh.db(), QStringLiteral("select cnoteID from cnote where cnoteNumber=?"), {number});
    const QList<ChangeEntry> history = ChangeLog::History(sh.db(), OfficeCode::kNoteProgram, id);
    // All the changes land in a single entry with the import action.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].action, QStringLiteral("导入"));
    EXPECT_EQ(history[0].userName, QStringLiteral("导入员"));
    EXPECT_EQ(history[0].station, QStringLiteral("站点1"));
    ASSERT_GE(history[0].lines.size(), 3);
    // The lines follow field order: the shipper first, with its old and new values, then the fee,
    // with the goods line last. The goods line's new value begins with the goods followed by a
    // separator.
    EXPECT_EQ(history[0].lines[0], (ChangeLine{QStringLiteral("托运人单位"), oldName, QStringLiteral("新单位")}));
    EXPECT_EQ(history[0].lines[1].caption, QStringLiteral("运费"));
    EXPECT_EQ(history[0].lines[1].newValue, QStringLiteral("12.5"));
    EXPECT_TRUE(history[0].lines.last().caption.startsWith(QStringLiteral("货物第1行")));
    EXPECT_TRUE(history[0].lines.last().newValue.startsWith(QStringLiteral("换货 / "))) << history[0].lines.last().newValue.toStdString();
}

TEST_F(SyncNetworkTest, TheNightlyRunSendsChangesAndTwiceInARowWritesNothingTheSecondTime)
{
    // BJ has 30 unsent notes, and SH's 20 notes are at the centre before the first night.
    Office bj(QStringLiteral("BJ"), 30, 1);
    Office sh(QStringLiteral("SH"), 20, 2);
    ASSERT_TRUE(Upload(sh.db()).ok);
    // Every SH note of the days the setting names reaches BJ.
    ErrorInfo error;
    // A days setting of 200 sets the import window. The count below takes notes from kToday minus
    // 199 onward, which is 200 days including today.
    ASSERT_TRUE(OfficeCode::WriteSetting(bj.db(), NightlySync::kDaysKey, QStringLiteral("200"), &error)) << error.Message.toStdString();
    const qint64 recent = Count(sh.db(), QStringLiteral("select count(*) from cnote where cnoteDate >= ?"), {kToday.addDays(-199).toString(Qt::ISODate)});
    ASSERT_GT(recent, 0);
    // These bounds make sure the window splits SH's notes, so the import count really depends on
    // the setting.
    ASSERT_LT(recent, 20);
    // The first night uploads all 30 of BJ's notes and imports only SH's notes inside the window.
    NightlySync::Outcome first = NightlySync(bj.db(), central.db()).Run(kToday, QStringLiteral("夜间"));
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.upload.notes, 30);
    EXPECT_EQ(first.import.notes, recent);

    const QStringList centre = CentralNotes();
    const qint64 notes = Count(bj.db(), QStringLiteral("select count(*) from cnote"));
    const qint64 records = Count(bj.db(), QStringLiteral("select count(*) from xt_changelog"));
    // A second night straight after must send and take nothing, and leave the centre, BJ's notes
    // and BJ's change log as they were.
    const NightlySync::Outcome second = NightlySync(bj.db(), central.db()).Run(kToday, QStringLiteral("夜间"));
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(second.upload.notes, 0);
    EXPECT_EQ(second.import.notes, 0);
    EXPECT_EQ(CentralNotes(), centre);
    EXPECT_EQ(Count(bj.db(), QStringLiteral("select count(*) from cnote")), notes);
    EXPECT_EQ(Count(bj.db(), QStringLiteral("select count(*) from xt_changelog")), records);

    // A note changed at the office (its save logs the change) reaches the centre next night.
    const qint64 id = Count(bj.db(), QStringLiteral("select min(cnoteID) from cnote where office is null"));
    const QString number = Column(bj.db(), QStringLiteral("select cnoteNumber from cnote where cnoteID=?"), {id}).value(0);
    ASSERT_TRUE(bj.db().Execute(QStringLiteral("update cnote set comments='改过' where cnoteID=?"), {id}).Run());
    // A change-log entry is written next to the plain update, as a save would write it. This test
    // relies on that entry to have the note sent on the next night.
    ASSERT_TRUE(ChangeLog::Write(bj.db(), {QStringLiteral("1"), QStringLiteral("admin"), QStringLiteral("站点")},
                                 {ChangeLog::kChange, OfficeCode::kNoteProgram, id, number, {{QStringLiteral("备注"), QString(), QStringLiteral("改过")}}}));
    const NightlySync::Outcome third = NightlySync(bj.db(), central.db()).Run(kToday, QStringLiteral("夜间"));
    ASSERT_TRUE(third.ok) << third.error.toStdString();
    EXPECT_EQ(third.upload.notes, 1);
    EXPECT_EQ(Column(central.db(), QStringLiteral("select comments from cnote where cnoteNumber=?"), {number}), QStringList{QStringLiteral("改过")});
}

// A station of a server office saves a new note while a long import holds new notes of its own
// uncommitted: the save neither waits for the import nor takes one of its ids.
TEST_F(SyncNetworkTest, ALongImportDoesNotHoldUpAStationsNewNote)
{
    // BJ's five notes go to the centre so that the import below has five notes to bring in, one
    // per page.
    Office bj(QStringLiteral("BJ"), 5, 1);
    ASSERT_TRUE(Upload(bj.db()).ok);
    // The office is on Postgres here, acting as a server office that the station reaches on a
    // separate connection.
    TestDatabase office(TestEngine::Postgres);
    CreateOffice(office.db(), office.settings(), QStringLiteral("pw"));
    Database station;
    ASSERT_TRUE(station.OpenConnection(office.settings()));
    // A 3-second lock timeout makes the station's insert fail, rather than hang, if it has to wait
    // on a lock held by the import.
    ASSERT_TRUE(station.Execute(QStringLiteral("set lock_timeout = '3s'")).Run());

    NoteImport import(central.db(), office.db());
    import.SetPageSize(1);
    QString saved;
    import.SetProgress([&](int value, int) {
        // Acts only when the progress value is 2, which is part-way through the import.
        if (value != 2)
            return;
        QList<qint64> ids;
        // The station takes its id from the shared sequence on its own connection. An id already
        // held by the import would show up as an insert error.
        ASSERT_TRUE(IdSequence::Take(station, QStringLiteral("cnote"), QStringLiteral("cnoteID"), 1, &ids));
        station.Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate) values (?, 650001, 'SH-1', '2026-04-02')"), {ids.value(0)})
            .Run();
        // Any error from the insert is kept here, so an empty message means the save went through
        // during the import.
        saved = station.TakeError().Message;
    });
    const SyncReport report = import.Run(kFrom, kToday, QStringLiteral("导入员"), kToday);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(saved, QString());
    // Five imported notes plus the station's note give 6 distinct ids, so no id was handed out
    // twice.
    EXPECT_EQ(Count(office.db(), QStringLiteral("select count(distinct cnoteID) from cnote")), 6);
}

}  // namespace
