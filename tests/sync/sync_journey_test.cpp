#include "CentralTables.h"
#include "addins/sync/core/NightlySync.h"
#include "addins/sync/core/NoteImport.h"
#include "addins/sync/core/NoteUpload.h"

#include "modules/cnote/journey/CnoteJourney.h"
#include "platform/system/AppSystem.h"
#include "platform/system/OfficeCode.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/DemoNotes.h"

#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 4, 2);
const QDate kFrom = kToday.addDays(-400);
constexpr int kNoteProgram = 650001;
const QString kChangedMeanwhile = QStringLiteral("单据已被其他用户修改，请刷新后重新操作");

QVariant Value(Database& db, const QString& sql, const QVariantList& values = {})
{
    const QVariant value = db.Execute(sql, values).Value();
    EXPECT_TRUE(db.LastError().IsEmpty()) << db.TakeError().Message.toStdString();
    return value;
}

// A branch office on SQLite with generated notes and its administrator logged in.
struct Office {
    Office(const QString& code, int notes, quint32 seed)
    {
        CreateOffice(db(), test.settings(), QStringLiteral("pw"));
        ErrorInfo error;
        EXPECT_TRUE(OfficeCode::Set(db(), code, &error)) << error.Message.toStdString();
        EXPECT_TRUE(DemoNotes::Generate(db(), notes, seed, kToday, &error)) << error.Message.toStdString();
        EXPECT_TRUE(system.Init(&db(), 0)) << system.LastError().Message.toStdString();
        system.AppInfo().UserID = Value(db(), QStringLiteral("select userid from xt_user where username='admin'")).toString();
        system.AppInfo().UserName = QStringLiteral("admin");
        system.AppInfo().Station = code + QStringLiteral("站");
    }
    Database& db() { return test.db(); }
    qint64 id(const QString& number) { return Value(db(), QStringLiteral("select cnoteID from cnote where cnoteNumber=?"), {number}).toLongLong(); }
    CnoteJourney::NoteRef ref(const QString& number)
    {
        const qint64 note = id(number);
        return {note, Value(db(), QStringLiteral("select version from cnote where cnoteID=?"), {note}).toInt()};
    }
    // Runs a step of the journey and expects it done.
    void step(const std::function<bool(CnoteJourney&)>& action)
    {
        CnoteJourney journey(system, kNoteProgram);
        EXPECT_TRUE(action(journey)) << journey.LastError().Message.toStdString();
    }

    TestDatabase test{TestEngine::Sqlite};
    AppSystem system;
};

// journey/receipt/money and the money taken of a note.
QString States(Database& db, const QString& number)
{
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select journey, receiptstate, moneystate, collected from cnote where cnoteNumber=?"), {number}).Recordset().GetRows();
    if (rows.isEmpty())
        return {};
    const QVariantList& row = rows[0];
    return row.value(0).toString() + u'/' + row.value(1).toString() + u'/' + row.value(2).toString() + u'/'
           + (row.value(3).isNull() ? QStringLiteral("-") : QString::number(row.value(3).toDouble()));
}

// A note's journal, one "stepkey chain old→new undone" line a record, sorted.
QStringList Journal(Database& db, const QString& number)
{
    QStringList lines;
    for (const QVariantList& row : db.Execute(QStringLiteral("select stepkey, chain, oldstate, newstate, undone from cnote_journal where cnoteNumber=?"),
                                              {number})
                                       .Recordset()
                                       .GetRows())
        lines << QStringLiteral("%1 %2 %3→%4 %5").arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                                     row.value(3).toString(), row.value(4).toString());
    EXPECT_TRUE(db.LastError().IsEmpty()) << db.TakeError().Message.toStdString();
    lines.sort();
    return lines;
}

class SyncJourneyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateCentral(central.db(), central.settings());
        // The note travels with 签回单 and 250 of 代收货款, and leaves the origin on a vehicle.
        number = Value(bj.db(), QStringLiteral("select min(cnoteNumber) from cnote")).toString();
        ASSERT_TRUE(bj.db().Execute(QStringLiteral("update cnote set signhd=1, tohuokuan=250 where cnoteNumber=?"), {number}).Run());
        bj.step([&](CnoteJourney& j) { return j.Dispatch({bj.ref(number)}, {QStringLiteral("京A12345"), QStringLiteral("司机"), {}, {}}); });
        upload(bj);
        import(sh);
        ASSERT_EQ(States(sh.db(), number), QStringLiteral("已发车/未回/待收/-"));
    }

    SyncReport upload(Office& office)
    {
        const SyncReport report = NoteUpload(office.db(), central.db()).Run(kFrom, kToday);
        EXPECT_TRUE(report.ok) << report.error.toStdString();
        return report;
    }
    SyncReport import(Office& office)
    {
        const SyncReport report = NoteImport(central.db(), office.db()).Run(kFrom, kToday, QStringLiteral("导入员"), kToday);
        EXPECT_TRUE(report.ok) << report.error.toStdString();
        return report;
    }
    // The destination takes the note in, signs for it with the money and has the receipt back.
    void deliver()
    {
        sh.step([&](CnoteJourney& j) { return j.Arrive({sh.ref(number)}); });
        sh.step([&](CnoteJourney& j) { return j.Sign(sh.ref(number), {QStringLiteral("收货人"), QStringLiteral("证1"), {}, {}, {}}); });
        sh.step([&](CnoteJourney& j) { return j.ReceiptBack(sh.ref(number), kToday); });
    }

    TestDatabase central{TestEngine::Postgres};
    Office bj{QStringLiteral("BJ"), 3, 1};
    Office sh{QStringLiteral("SH"), 2, 2};
    QString number;
};

// The money chain across two offices: what the destination reports reaches the origin, what the
// origin does afterwards stays, whatever the destination sends again.
TEST_F(SyncJourneyTest, TheOriginSeesTheDestinationsStepsAndNoStateMovesBack)
{
    // The origin's dispatch came with the note, marked as the origin's.
    EXPECT_EQ(Journal(sh.db(), number), Journal(central.db(), number));
    EXPECT_EQ(Value(sh.db(), QStringLiteral("select count(*) from cnote_journal where office='BJ' and sent=1")).toInt(), 1);

    deliver();
    const qint64 shRecords = Value(sh.db(), QStringLiteral("select count(*) from cnote_journal where office is null")).toLongLong();
    ASSERT_EQ(shRecords, 4);  // 到货, 签收, 收款, 回单已回
    EXPECT_EQ(upload(sh).journal, shRecords);
    EXPECT_EQ(States(central.db(), number), QStringLiteral("已签收/已回/已收/250"));
    EXPECT_EQ(Value(central.db(), QStringLiteral("select count(*) from cnote_journal where office='SH'")).toLongLong(), shRecords);

    // The origin's station loaded the note before the import.
    const CnoteJourney::NoteRef loaded = bj.ref(number);
    const SyncReport imported = import(bj);
    EXPECT_EQ(imported.journal, shRecords);
    EXPECT_EQ(States(bj.db(), number), QStringLiteral("已签收/已回/已收/250"));
    EXPECT_EQ(Journal(bj.db(), number), Journal(central.db(), number));
    CnoteJourney stale(bj.system, kNoteProgram);
    EXPECT_FALSE(stale.Remit({loaded}, {}));
    EXPECT_EQ(stale.LastError().Message, kChangedMeanwhile);

    bj.step([&](CnoteJourney& j) { return j.Remit({bj.ref(number)}, QStringLiteral("汇回")); });
    bj.step([&](CnoteJourney& j) { return j.PayOut({bj.ref(number)}); });
    const QString paid = States(bj.db(), number);
    ASSERT_TRUE(paid.startsWith(QStringLiteral("已签收/已回/已付/"))) << paid.toStdString();
    EXPECT_EQ(upload(bj).journal, 2);
    EXPECT_EQ(States(central.db(), number), paid);

    // The destination sends its older copy again: the centre keeps the origin's state.
    const QStringList journal = Journal(central.db(), number);
    ASSERT_TRUE(sh.db().Execute(QStringLiteral("update cnote_journal set sent=0 where office is null")).Run());
    EXPECT_EQ(upload(sh).journal, 0);
    EXPECT_EQ(States(central.db(), number), paid);
    EXPECT_EQ(Journal(central.db(), number), journal);
    // Nothing is sent or taken twice.
    EXPECT_EQ(upload(bj).journal, 0);
    const qint64 version = bj.ref(number).version;
    EXPECT_EQ(import(bj).journal, 0);
    EXPECT_EQ(bj.ref(number).version, version);
    EXPECT_EQ(Journal(bj.db(), number), journal);

    // The destination learns what the origin did; an import never moves a state back either, nor
    // takes away the signer its sign-off wrote on the note.
    EXPECT_EQ(import(sh).journal, 2);
    EXPECT_EQ(States(sh.db(), number), paid);
    EXPECT_EQ(Value(sh.db(), QStringLiteral("select qianshou || '/' || qianID from cnote where cnoteNumber=?"), {number}).toString(),
              QStringLiteral("收货人/证1"));
    ASSERT_TRUE(central.db().Execute(QStringLiteral("update cnote set journey='已发车', moneystate='已收' where cnoteNumber=?"), {number}).Run());
    import(bj);
    EXPECT_EQ(States(bj.db(), number), paid);
    EXPECT_EQ(bj.ref(number).version, version);
}

// An undo is the one move back: the undone steps' records carry it, the latest step first.
TEST_F(SyncJourneyTest, AnUndoAtTheDestinationTravelsToTheCentreAndTheOrigin)
{
    deliver();
    upload(sh);
    import(bj);
    // 回单已回, then 签收 with its 收款, then 到货: back to where the note left the origin.
    for (int undo = 0; undo < 3; ++undo)
        sh.step([&](CnoteJourney& j) { return j.Undo(sh.ref(number)); });
    ASSERT_EQ(States(sh.db(), number), QStringLiteral("已发车/未回/待收/-"));
    const qint64 undone = Value(sh.db(), QStringLiteral("select count(*) from cnote_journal where undone=1")).toLongLong();
    const qint64 undos = Value(sh.db(), QStringLiteral("select count(*) from cnote_journal where undoes is not null")).toLongLong();
    ASSERT_EQ(undone, 4);
    EXPECT_EQ(upload(sh).journal, undone + undos);
    EXPECT_EQ(States(central.db(), number), QStringLiteral("已发车/未回/待收/-"));

    const qint64 version = bj.ref(number).version;
    EXPECT_EQ(import(bj).journal, undone + undos);
    EXPECT_EQ(States(bj.db(), number), QStringLiteral("已发车/未回/待收/-"));
    EXPECT_GT(bj.ref(number).version, version);
    EXPECT_EQ(Journal(bj.db(), number), Journal(central.db(), number));

    // Done again after the undo, the step counts again.
    sh.step([&](CnoteJourney& j) { return j.Arrive({sh.ref(number)}); });
    EXPECT_EQ(upload(sh).journal, 1);
    EXPECT_EQ(import(bj).journal, 1);
    EXPECT_EQ(States(bj.db(), number), QStringLiteral("已到达/未回/待收/-"));
    // The destination's steps are the destination's to undo: the origin's last own step is its dispatch.
    CnoteJourney origin(bj.system, kNoteProgram);
    EXPECT_FALSE(origin.Undo(bj.ref(number)));
    EXPECT_TRUE(origin.LastError().Message.contains(QStringLiteral("不能撤销发车"))) << origin.LastError().Message.toStdString();
    EXPECT_EQ(States(bj.db(), number), QStringLiteral("已到达/未回/待收/-"));
}

// An undo not sent yet is not taken back by an import of the step it undid, and a copy that an
// office sends without having heard of the undo does not redo it at the centre.
TEST_F(SyncJourneyTest, AnOlderCopyNeverRedoesAnUndoneStep)
{
    deliver();
    upload(sh);
    import(bj);
    ASSERT_EQ(States(bj.db(), number), QStringLiteral("已签收/已回/已收/250"));

    sh.step([&](CnoteJourney& j) { return j.Undo(sh.ref(number)); });  // 回单已回
    import(sh);
    EXPECT_EQ(States(sh.db(), number), QStringLiteral("已签收/未回/已收/250"));
    upload(sh);
    EXPECT_EQ(States(central.db(), number), QStringLiteral("已签收/未回/已收/250"));

    // The origin still holds the receipt back when it sends its remittance.
    bj.step([&](CnoteJourney& j) { return j.Remit({bj.ref(number)}, QStringLiteral("汇回")); });
    upload(bj);
    EXPECT_EQ(States(central.db(), number), QStringLiteral("已签收/未回/已汇回/250"));
    import(bj);
    EXPECT_EQ(States(bj.db(), number), QStringLiteral("已签收/未回/已汇回/250"));
    import(sh);
    EXPECT_EQ(States(sh.db(), number), QStringLiteral("已签收/未回/已汇回/250"));
}

// The journeys of many notes go a page at a time, and never onto a note of another office that
// bears the same number.
TEST_F(SyncJourneyTest, JourneysGoPageByPageAndOnlyOntoTheSameNote)
{
    QStringList others;
    for (const QVariantList& row : bj.db().Execute(QStringLiteral("select cnoteNumber from cnote where cnoteNumber<>? order by cnoteID"), {number})
                                       .Recordset()
                                       .GetRows())
        others << row.value(0).toString();
    ASSERT_EQ(others.size(), 2);
    // The centre holds the first number as another office's.
    ASSERT_TRUE(central.db().Execute(QStringLiteral("update cnote set office='GZ' where cnoteNumber=?"), {others[0]}).Run());
    for (const QString& other : others)
        bj.step([&](CnoteJourney& j) { return j.Dispatch({bj.ref(other)}, {QStringLiteral("京B1"), QStringLiteral("司机"), {}, {}}); });
    deliver();
    upload(sh);
    NoteUpload pages(bj.db(), central.db());
    pages.SetPageSize(1);
    const SyncReport report = pages.Run(kFrom, kToday);
    EXPECT_EQ(report.journal, 1);
    EXPECT_EQ(States(central.db(), others[1]), QStringLiteral("已发车/未回/待收/-"));
    EXPECT_EQ(States(central.db(), others[0]), QStringLiteral("开单/未回/待收/-"));
    EXPECT_EQ(Journal(central.db(), others[0]), QStringList());
    // What did not go waits for the next run.
    EXPECT_EQ(Value(bj.db(), QStringLiteral("select cnoteNumber from cnote_journal where sent=0")).toString(), others[0]);

    // An import with pages of one note takes every note's journey.
    NoteImport import(central.db(), bj.db());
    import.SetPageSize(1);
    ASSERT_TRUE(import.Run(kFrom, kToday, QStringLiteral("导入员"), kToday).ok);
    EXPECT_EQ(States(bj.db(), number), QStringLiteral("已签收/已回/已收/250"));
    EXPECT_EQ(Journal(bj.db(), number), Journal(central.db(), number));
}

// A step writes no change-log record; the nightly run sends it all the same.
TEST_F(SyncJourneyTest, TheNightlyRunSendsTheDaysSteps)
{
    ErrorInfo error;
    ASSERT_TRUE(OfficeCode::WriteSetting(bj.db(), NightlySync::kDaysKey, QStringLiteral("400"), &error)) << error.Message.toStdString();
    const auto nightly = [&] {
        const NightlySync::Outcome outcome = NightlySync(bj.db(), central.db()).Run(kToday, QStringLiteral("夜间"));
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        return outcome;
    };
    nightly();
    deliver();
    upload(sh);
    EXPECT_EQ(nightly().import.journal, Value(sh.db(), QStringLiteral("select count(*) from cnote_journal where office is null")).toInt());
    bj.step([&](CnoteJourney& j) { return j.Remit({bj.ref(number)}, {}); });
    EXPECT_EQ(nightly().upload.journal, 1);
    EXPECT_TRUE(States(central.db(), number).startsWith(QStringLiteral("已签收/已回/已汇回/"))) << States(central.db(), number).toStdString();
}

}  // namespace
