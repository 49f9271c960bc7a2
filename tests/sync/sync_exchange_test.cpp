/*
 * Tests NoteImport and NoteUpload directly between a PostgreSQL centre and an office on each
 * engine, through a parameterised fixture. SetUp builds the central tables with CreateCentral and
 * the office tables with CreateTables. Import and Upload run over March 2026, with kToday as the
 * operation date. Helpers insert notes and goods lines, and Rows reads any query into texts so
 * that results from both engines compare equal. Separate tests cover concurrent id use and
 * CentralConnection's reading of the configuration file.
 */
#include "CentralTables.h"
#include "addins/sync/core/CentralConnection.h"
#include "addins/sync/core/NoteImport.h"
#include "addins/sync/core/NoteUpload.h"
#include "addins/sync/core/TableRows.h"

#include "platform/database/DbTransaction.h"
#include "tests/support/HostileTexts.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/OfficeDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every run covers kFrom to kTo; kToday is the operation date given to imports.
const QDate kFrom(2026, 3, 1);
const QDate kTo(2026, 3, 31);
const QDate kToday(2026, 4, 2);

// One note with the fields the tests look at; the rest keep the table's defaults.
struct Note {
    qint64 id;
    QString number;
    QDate date;
    QVariant fromName = QStringLiteral("发货单位");
    QVariant comments;
    QVariant yuanfee = 100.5;
    // Left null by default; AddNote then passes the DateValue of a null QDate as the note's
    // shDate.
    QVariant shDate;
};

void CreateTables(Database& db, const ConnectionSettings& where)
{
    ErrorInfo error;
    ASSERT_TRUE(OfficeDatabase::Create(db, where, true, {}, &error)) << error.Message.toStdString();
}

void AddNote(Database& db, const Note& note, const QString& smark = QStringLiteral("01"))
{
    // Dates go through DateValue so each engine receives its own date form. zdDate repeats the
    // note's date, and progid is always 650001 here.
    db.Execute(QStringLiteral("insert into cnote (cnoteID, progid, smark, status, cnoteDate, cnoteNumber, fromName, comments,"
                              " yuanfee, zdr, zdDate, shr, shDate) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {note.id, 650001, smark, QStringLiteral("填单"), db.DateValue(note.date), note.number, note.fromName,
                note.comments, note.yuanfee, QStringLiteral("录入员"), db.DateValue(note.date), QStringLiteral("审核员"),
                db.DateValue(note.shDate.toDate())})
        .Run();
    ASSERT_TRUE(db.LastError().IsEmpty()) << db.LastError().Message.toStdString();
}

void AddLine(Database& db, const QString& number, int index, const QVariant& goods)
{
    db.Execute(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, weight) values (?,?,?,?,?)"),
               {number, index, goods, index * 2, index * 1.25})
        .Run();
    ASSERT_TRUE(db.LastError().IsEmpty()) << db.LastError().Message.toStdString();
}

// Rows as comparable texts, dates in one form whatever the engine keeps.
QList<QStringList> Rows(Database& db, const QString& sql, const QVariantList& values = {})
{
    TableRows rows;
    ErrorInfo error;
    EXPECT_TRUE(TableRows::Read(db, sql, values, &rows, &error)) << error.Message.toStdString();
    QList<QStringList> out;
    for (const QVariantList& row : rows.rows) {
        QStringList texts;
        for (const QVariant& value : row) {
            // Null becomes "<null>" so it never compares equal to an empty text.
            if (value.isNull())
                texts << QStringLiteral("<null>");
            else if (value.typeId() == QMetaType::QDate)
                texts << value.toDate().toString(Qt::ISODate);
            else if (value.typeId() == QMetaType::Double)
                texts << QString::number(value.toDouble());
            else
                texts << value.toString();
        }
        out << texts;
    }
    return out;
}

// These columns exist in both databases; songhuodan is never set by the helpers and reads as "0"
// in the expected rows.
const QString kShared = QStringLiteral("cnoteNumber, cnoteDate, fromName, comments, yuanfee, songhuodan");

class SyncExchangeTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        CreateCentral(central.db(), central.settings());
        CreateTables(local.db(), local.settings());
    }

    // steps records each progress value. New notes get "操作员" as their maker and kToday as their
    // zdDate.
    SyncReport Import(QList<int>* steps = nullptr)
    {
        NoteImport import(central.db(), local.db());
        import.SetProgress([steps](int value, int) {
            if (steps)
                steps->append(value);
        });
        return import.Run(kFrom, kTo, QStringLiteral("操作员"), kToday);
    }
    SyncReport Upload()
    {
        return NoteUpload(local.db(), central.db()).Run(kFrom, kTo);
    }

    // Both members are constructed before SetUp. The centre is always PostgreSQL; the office
    // engine is the test parameter.
    TestDatabase central{TestEngine::Postgres};
    TestDatabase local{GetParam()};
};

TEST_P(SyncExchangeTest, EmptyRangeSucceedsWithoutProgress)
{
    // This note is dated February, outside the range, so nothing is imported and progress is never
    // reported.
    AddNote(central.db(), {1, QStringLiteral("A-1"), QDate(2026, 2, 1)});
    QList<int> steps;
    const SyncReport report = Import(&steps);
    EXPECT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(Rows(local.db(), QStringLiteral("select * from cnote")).isEmpty());
}

TEST_P(SyncExchangeTest, ImportCopiesNotesAndReplacesLines)
{
    AddNote(central.db(), {70, QStringLiteral("A-1"), QDate(2026, 3, 5), QStringLiteral("中央"), QStringLiteral("备注")});
    AddNote(central.db(), {71, QStringLiteral("A-2"), QDate(2026, 3, 6)});
    for (int i = 1; i <= 3; ++i)
        AddLine(central.db(), QStringLiteral("A-1"), i, QStringLiteral("货物%1").arg(i));
    // A local note with the same number, older contents and older lines.
    AddNote(local.db(), {9, QStringLiteral("A-1"), QDate(2026, 1, 1), QStringLiteral("本地")});
    AddNote(local.db(), {12, QStringLiteral("B-1"), QDate(2026, 3, 7)});
    AddLine(local.db(), QStringLiteral("A-1"), 1, QStringLiteral("旧货物"));
    AddLine(local.db(), QStringLiteral("A-1"), 7, QStringLiteral("旧货物"));

    QList<int> steps;
    const SyncReport report = Import(&steps);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    // There is one step for each of the two central notes and each of A-1's three lines, five in
    // all.
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 5}));

    const QString notes = QStringLiteral("select cnoteID, ") + kShared + QStringLiteral(", zdr, zdDate from cnote order by cnoteID");
    // A-1 keeps local id 9, its maker and its zdDate but takes the central contents. B-1 is
    // untouched. A-2 gets id 13, one past the highest local id 12, with the run's maker and
    // kToday.
    const QList<QStringList> expected{
        // an existing note keeps its maker
        {"9", "A-1", "2026-03-05", "中央", "备注", "100.5", "0", "录入员", "2026-01-01"},
        {"12", "B-1", "2026-03-07", "发货单位", "<null>", "100.5", "0", "录入员", "2026-03-07"},
        {"13", "A-2", "2026-03-06", "发货单位", "<null>", "100.5", "0", "操作员", "2026-04-02"},
    };
    EXPECT_EQ(Rows(local.db(), notes), expected);
    const QString lines = QStringLiteral("select cnoteNumber, rowIndex, goods, piece, weight from cnoteMx order by rowIndex");
    EXPECT_EQ(Rows(local.db(), lines), Rows(central.db(), lines));

    // A second run leaves the same data.
    const QList<QStringList> before = Rows(local.db(), notes);
    ASSERT_TRUE(Import().ok);
    EXPECT_EQ(Rows(local.db(), notes), before);
    EXPECT_EQ(Rows(local.db(), lines), Rows(central.db(), lines));
}

TEST_P(SyncExchangeTest, FirstImportedNoteOfAnEmptyTableGetsIdOne)
{
    // The central id 500 is not carried over; numbering starts from the empty local table.
    AddNote(central.db(), {500, QStringLiteral("A-1"), kFrom});
    ASSERT_TRUE(Import().ok);
    EXPECT_EQ(Rows(local.db(), QStringLiteral("select cnoteID, cnoteNumber from cnote")), (QList<QStringList>{{"1", "A-1"}}));
}

// The central notes are read a page at a time: pages of any size give the same notes, in the
// centre's order, and the same lines; a note without central lines keeps its own.
TEST_P(SyncExchangeTest, ImportGivesTheSameResultForAnyPageSize)
{
    AddNote(central.db(), {1, QStringLiteral("A-1"), QDate(2026, 3, 2), QStringLiteral("甲")});
    AddNote(central.db(), {2, QStringLiteral("A-2"), QDate(2026, 3, 3), QStringLiteral("乙")});
    AddNote(central.db(), {3, QStringLiteral("A-3"), QDate(2026, 3, 4), QStringLiteral("丙")});
    AddNote(central.db(), {5, QStringLiteral("A-4"), QDate(2026, 2, 1), QStringLiteral("范围外")});
    AddNote(central.db(), {7, QStringLiteral("A-5"), QDate(2026, 3, 6), QStringLiteral("戊")});
    for (const auto& [number, count] : {std::pair{"A-1", 2}, {"A-2", 1}, {"A-4", 1}, {"A-5", 3}}) {
        for (int i = 1; i <= count; ++i)
            AddLine(central.db(), QString::fromUtf8(number), i, QStringLiteral("%1货%2").arg(QString::fromUtf8(number)).arg(i));
    }
    // In cnoteID order, A-3 and L-1 keep ids 3 and 10. A-1, A-2 and A-5 then get 11 to 13 in the
    // centre's order. A-4 is dated February and skipped.
    const QList<QStringList> expectedNotes{{"A-3", "丙"}, {"L-1", "发货单位"}, {"A-1", "甲"}, {"A-2", "乙"}, {"A-5", "戊"}};
    // A-3 has no central lines, so it keeps its local line.
    const QList<QStringList> expectedLines{{"A-1", "1", "A-1货1"}, {"A-1", "2", "A-1货2"}, {"A-2", "1", "A-2货1"},
                                           {"A-3", "1", "旧货"},   {"A-5", "1", "A-5货1"}, {"A-5", "2", "A-5货2"},
                                           {"A-5", "3", "A-5货3"}};
    for (int pageSize : {1, 2, 3, 4, 100}) {
        SCOPED_TRACE(pageSize);
        // The office is reset before each page size, so every pass starts from the same data.
        local.db().Execute(QStringLiteral("delete from cnote")).Run();
        local.db().Execute(QStringLiteral("delete from cnoteMx")).Run();
        AddNote(local.db(), {3, QStringLiteral("A-3"), QDate(2026, 1, 1), QStringLiteral("本地")});
        AddNote(local.db(), {10, QStringLiteral("L-1"), QDate(2026, 1, 1)});
        AddLine(local.db(), QStringLiteral("A-3"), 1, QStringLiteral("旧货"));

        NoteImport import(central.db(), local.db());
        import.SetPageSize(pageSize);
        QList<int> steps;
        int maximum = 0;
        import.SetProgress([&](int value, int max) {
            steps << value;
            maximum = max;
        });
        const SyncReport report = import.Run(kFrom, kTo, QStringLiteral("操作员"), kToday);
        ASSERT_TRUE(report.ok) << report.error.toStdString();
        EXPECT_EQ(report.notes, 4);
        EXPECT_EQ(report.lines, 6);
        // Ten steps: the four notes in range plus their six central lines (2 for A-1, 1 for A-2, 3
        // for A-5).
        EXPECT_EQ(maximum, 10);
        EXPECT_EQ(steps.size(), 10);
        EXPECT_EQ(steps.value(9), 10);
        EXPECT_EQ(Rows(local.db(), QStringLiteral("select cnoteNumber, fromName from cnote order by cnoteID")), expectedNotes);
        EXPECT_EQ(Rows(local.db(), QStringLiteral("select cnoteNumber, rowIndex, goods from cnoteMx order by cnoteNumber, rowIndex")),
                  expectedLines);
    }
}

// Two central notes of one number would become one office note: a centre whose numbers are not
// kept unique is refused before anything is read or written.
TEST_P(SyncExchangeTest, CentralNotesSharingANumberStopTheImportWithNothingWritten)
{
    // Dropping the unique index on central numbers lets a duplicate be stored.
    ASSERT_TRUE(central.db().Execute(QStringLiteral("drop index ux_cnote_central_number")).Run());
    AddNote(central.db(), {1, QStringLiteral("A-1"), QDate(2026, 3, 2), QStringLiteral("甲")});
    AddNote(central.db(), {2, QStringLiteral("A-1x"), QDate(2026, 3, 3), QStringLiteral("乙")});
    // The second note becomes a duplicate through an update after its insert, and it gets another
    // progid.
    ASSERT_TRUE(central.db().Execute(QStringLiteral("update cnote set cnoteNumber='A-1', progid=650002 where cnoteID=2")).Run());
    AddNote(local.db(), {5, QStringLiteral("A-1"), QDate(2026, 1, 1), QStringLiteral("本地")});
    const QString notes = QStringLiteral("select cnoteID, progid, cnoteNumber, fromName from cnote order by cnoteID");
    const QList<QStringList> before = Rows(local.db(), notes);
    const SyncReport report = Import();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains(QStringLiteral("upgrade-db --central"))) << report.error.toStdString();
    // Nothing local has changed.
    EXPECT_EQ(Rows(local.db(), notes), before);
}

// A note with more goods lines than one statement may carry values for travels whole both ways.
TEST_P(SyncExchangeTest, ANoteWithThousandsOfLinesTravelsWhole)
{
    constexpr int kLines = 8000;  // 72 000 values: beyond any engine's limit for one statement
    AddNote(local.db(), {1, QStringLiteral("BIG-1"), kFrom});
    {
        // The 8000 inserts share one transaction.
        DbTransaction transaction(local.db());
        for (int i = 1; i <= kLines; ++i)
            AddLine(local.db(), QStringLiteral("BIG-1"), i, QStringLiteral("货%1").arg(i));
        ASSERT_TRUE(transaction.Commit());
    }
    const QString lines = QStringLiteral("select count(*), sum(rowIndex), max(goods) from cnoteMx where cnoteNumber='BIG-1'");
    // The sum of 1 to 8000 is 32 004 000. goods compares as text, so "货999" sorts above "货8000".
    const QList<QStringList> expected{{QString::number(kLines), QString::number(kLines * (kLines + 1) / 2), QStringLiteral("货999")}};

    const SyncReport up = Upload();
    ASSERT_TRUE(up.ok) << up.error.toStdString();
    EXPECT_EQ(up.lines, kLines);
    EXPECT_EQ(Rows(central.db(), lines), expected);

    // Only the lines are removed, so the import has to rewrite all 8000 lines of the existing
    // note.
    ASSERT_TRUE(local.db().Execute(QStringLiteral("delete from cnoteMx")).Run());
    const SyncReport down = Import();
    ASSERT_TRUE(down.ok) << down.error.toStdString();
    EXPECT_EQ(down.lines, kLines);
    EXPECT_EQ(Rows(local.db(), lines), expected);
}

// Another station of a server office saves a note with the id the import would take next.
TEST(SyncImportIdTest, IdTakenMeanwhileByAnotherStationIsTakenAgain)
{
    TestDatabase central(TestEngine::Postgres);
    // Both databases are on PostgreSQL because the station needs a second live connection to the
    // same office database.
    TestDatabase local(TestEngine::Postgres);
    CreateCentral(central.db(), central.settings());
    CreateTables(local.db(), local.settings());
    for (int i = 1; i <= 3; ++i)
        AddNote(central.db(), {i, QStringLiteral("A-%1").arg(i), kFrom});
    Database station;
    ASSERT_TRUE(station.OpenConnection(local.settings()));

    NoteImport import(central.db(), local.db());
    // One note a page: the station takes its id between two inserts of the run, not during one
    // (an insert of the run holds the ids it wrote until the run ends).
    import.SetPageSize(1);
    import.SetProgress([&station](int value, int) {
        // The first note has taken id 1, and the station then saves id 2. The run's next note
        // finds 2 taken and takes 3, and the last one gets 4.
        if (value == 1)
            AddNote(station, {2, QStringLiteral("S-1"), kFrom});
    });
    const SyncReport report = import.Run(kFrom, kTo, QStringLiteral("操作员"), kToday);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    const QList<QStringList> expected{{"1", "A-1"}, {"2", "S-1"}, {"3", "A-2"}, {"4", "A-3"}};
    EXPECT_EQ(Rows(local.db(), QStringLiteral("select cnoteID, cnoteNumber from cnote order by cnoteID")), expected);
}

TEST_P(SyncExchangeTest, FieldMissingInTheReceivingTableStopsBeforeWriting)
{
    // The centre gains a column that the office's cnote lacks.
    central.db().Execute(QStringLiteral("alter table cnote add column extraField varchar(10)")).Run();
    AddNote(central.db(), {1, QStringLiteral("A-1"), kFrom});
    const SyncReport report = Import();
    EXPECT_FALSE(report.ok);
    // PostgreSQL folds the unquoted column name to lower case, hence the case-insensitive search.
    EXPECT_TRUE(report.error.contains(QStringLiteral("extrafield"), Qt::CaseInsensitive)) << report.error.toStdString();
    EXPECT_TRUE(Rows(local.db(), QStringLiteral("select * from cnote")).isEmpty());
}

TEST_P(SyncExchangeTest, UploadWritesNewNotesOnceAndKeepsCentralOnes)
{
    // A new note with smark "02" and a shDate; its second line has null goods.
    AddNote(local.db(), {41, QStringLiteral("A-1"), QDate(2026, 3, 2), QStringLiteral("新单"), {}, 1.0, QDate(2026, 3, 3)}, "02");
    AddLine(local.db(), QStringLiteral("A-1"), 1, QStringLiteral("货"));
    AddLine(local.db(), QStringLiteral("A-1"), 2, {});
    AddNote(local.db(), {42, QStringLiteral("A-2"), QDate(2026, 3, 4), QStringLiteral("本地版本")});
    AddLine(local.db(), QStringLiteral("A-2"), 1, QStringLiteral("本地货"));
    // A central note with A-2's number but an older date and other contents.
    AddNote(central.db(), {900, QStringLiteral("A-2"), QDate(2026, 1, 4), QStringLiteral("中央版本")});

    SyncReport report = Upload();
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.notes, 1);
    // Only A-1 is new: one note and its two lines.
    EXPECT_EQ(report.lines, 2);
    report = Upload();
    ASSERT_TRUE(report.ok);
    // The second upload finds A-1 already on the centre.
    EXPECT_EQ(report.notes, 0);

    // A-1 is stored with the central defaults for progid, smark, status, maker and dates, even
    // though it was saved locally with smark "02". A-2 keeps the central version.
    const QList<QStringList> expected{
        // New note: the office-only fields take the central defaults, the id is the centre's own.
        {"A-1", "2026-03-02", "新单", "<null>", "1", "0", "0", "01", "填单", "<null>", "<null>", "<null>", "<null>"},
        {"A-2", "2026-01-04", "中央版本", "<null>", "100.5", "0", "650001", "01", "填单", "录入员", "2026-01-04", "审核员", "<null>"},
    };
    EXPECT_EQ(Rows(central.db(), QStringLiteral("select ") + kShared
                                     + QStringLiteral(", progid, smark, status, zdr, zdDate, shr, shDate from cnote order by cnoteNumber")),
              expected);
    // The local id 41 is not used on the centre.
    EXPECT_EQ(Rows(central.db(), QStringLiteral("select count(*) from cnote where cnoteID=41")), (QList<QStringList>{{"0"}}));
    const QString lines = QStringLiteral("select cnoteNumber, rowIndex, goods, piece, weight from cnoteMx order by cnoteNumber, rowIndex");
    // The limit of 2 keeps A-1's two lines, which sort before A-2's; A-2's local line never went
    // up.
    EXPECT_EQ(Rows(central.db(), lines), Rows(local.db(), lines + QStringLiteral(" limit 2")));
}

// A line the central server refuses after the note's header and first line were written.
TEST_P(SyncExchangeTest, NoteWhoseLinesFailCentrallyIsNotLeftHalfWritten)
{
    // The check refuses any line whose goods is "bad", which is A-2's second line.
    central.db().Execute(QStringLiteral("alter table cnoteMx add constraint no_bad check (goods <> 'bad')")).Run();
    ASSERT_TRUE(central.db().LastError().IsEmpty());
    AddNote(local.db(), {1, QStringLiteral("A-1"), kFrom});
    AddLine(local.db(), QStringLiteral("A-1"), 1, QStringLiteral("货"));
    AddNote(local.db(), {2, QStringLiteral("A-2"), kFrom.addDays(1)});
    AddLine(local.db(), QStringLiteral("A-2"), 1, QStringLiteral("货"));
    AddLine(local.db(), QStringLiteral("A-2"), 2, QStringLiteral("bad"));

    EXPECT_FALSE(Upload().ok);
    const QString stored = QStringLiteral("select cnoteNumber from cnote union all select cnoteNumber from cnoteMx");
    // A-1 arrived with its line, while A-2 left neither its header nor its first line.
    EXPECT_EQ(Rows(central.db(), stored), (QList<QStringList>{{"A-1"}, {"A-1"}}));

    local.db().Execute(QStringLiteral("update cnoteMx set goods='好' where goods='bad'")).Run();
    // Once the refused value is changed, the next upload writes A-2 with both lines.
    ASSERT_TRUE(Upload().ok);
    EXPECT_EQ(Rows(central.db(), QStringLiteral("select count(*) from cnoteMx where cnoteNumber='A-2'")), (QList<QStringList>{{"2"}}));
}

TEST_P(SyncExchangeTest, HostileValuesSurviveBothDirections)
{
    const QStringList texts = HostileTexts(40);
    for (int i = 0; i < texts.size(); ++i) {
        // Every note number contains an apostrophe, and odd-numbered notes get a null comment.
        const QString number = QStringLiteral("N'%1").arg(i);
        AddNote(local.db(), {i + 1, number, kFrom.addDays(i), texts[i], i % 2 ? QVariant() : texts[i], i * 0.5});
        AddLine(local.db(), number, 1, texts[i]);
    }
    ASSERT_TRUE(Upload().ok);
    const QString notes = QStringLiteral("select ") + kShared + QStringLiteral(" from cnote order by cnoteNumber");
    const QString lines = QStringLiteral("select cnoteNumber, rowIndex, goods, piece, weight from cnoteMx order by cnoteNumber");
    EXPECT_EQ(Rows(central.db(), notes), Rows(local.db(), notes));
    EXPECT_EQ(Rows(central.db(), lines), Rows(local.db(), lines));

    // The office is emptied, so the import must rebuild every note and line from the centre.
    local.db().Execute(QStringLiteral("delete from cnote")).Run();
    local.db().Execute(QStringLiteral("delete from cnoteMx")).Run();
    ASSERT_TRUE(Import().ok);
    EXPECT_EQ(Rows(local.db(), notes), Rows(central.db(), notes));
    EXPECT_EQ(Rows(local.db(), lines), Rows(central.db(), lines));
}

INSTANTIATE_TEST_SUITE_P(Engines, SyncExchangeTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

TEST(CentralConnectionTest, ReadsTheCentralElementAndReportsTheReason)
{
    const ConnectionSettings server = PostgresServer();
    struct Case {
        const char* element;
        bool opens;
    };
    // Only a reachable central element opens a connection; a closed port or a database element
    // alone must fail.
    const Case cases[] = {
        {R"(<central driver="pgsql" host="%1" port="%2" name="%3" user="%4"/>)", true},
        {R"(<central driver="pgsql" host="%1" port="1" name="%3" user="%4"/>)", false},
        {R"(<database driver="pgsql" host="%1" port="%2" name="%3" user="%4"/>)", false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("OrvelMain.exe.Config"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("<configuration>%1</configuration>")
                       .arg(QString::fromUtf8(c.element).arg(server.host).arg(server.port).arg(server.name, server.user))
                       .toUtf8());
        file.close();
        Database central;
        ErrorInfo reason;
        EXPECT_EQ(CentralConnection::Open(central, path, &reason), c.opens) << c.element;
        // A reason is given exactly when opening fails.
        EXPECT_EQ(reason.IsEmpty(), c.opens) << reason.Message.toStdString();
        EXPECT_EQ(central.IsOpen(), c.opens);
    }
}

}  // namespace
