/*
 * Checks that note sync between an office database and a central PostgreSQL database leaves no
 * half-written notes when the server is paused partway through a run. Each test gets its own
 * cluster, builds tables on both sides and fills one side with kNotes notes of kLinesPerNote lines
 * each. A progress callback pauses the cluster at a chosen value, and the test expects a failed
 * SyncReport. It then resumes the cluster, reopens the connection where needed and counts rows on
 * the side that was written.
 */
#include "addins/sync/core/NoteImport.h"
#include "addins/sync/core/NoteUpload.h"

#include "CentralTables.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/OfficeDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A PostgreSQL cluster of one test, which the test may stop and start again.
class PrivateCluster {
public:
    // Runs the script's start action, then reads the info file as space-separated host, port, user
    // and database name; a missing field gives an empty string or port 0.
    PrivateCluster()
    {
        EXPECT_TRUE(script(QStringLiteral("start")));
        QFile file(info());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList parts = QString::fromUtf8(file.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        settings.driver = QStringLiteral("pgsql");
        settings.host = parts.value(0);
        settings.port = parts.value(1).toInt();
        settings.user = parts.value(2);
        settings.name = parts.value(3);
    }
    // The script's result is ignored here; m_dir is destroyed after this body, so the info path
    // still exists for the stop action.
    ~PrivateCluster() { script(QStringLiteral("stop")); }

    bool Pause() { return script(QStringLiteral("pause")); }
    bool Resume() { return script(QStringLiteral("resume")); }

    ConnectionSettings settings;

private:
    QString info() const { return m_dir.filePath(QStringLiteral("cluster.info")); }
    bool script(const QString& action)
    {
        // QProcess::execute returns the exit code, or a negative value if the script cannot start
        // or crashes, so only exit code 0 counts as success.
        return QProcess::execute(QStringLiteral(ORVEL_PG_SCRIPT), {action, info()}) == 0;
    }

    QTemporaryDir m_dir;
};

// Every note date falls inside this range: note i is dated kFrom plus i % 28 days, which for i = 1
// to 20 gives March 2 to March 21.
const QDate kFrom(2026, 3, 1);
const QDate kTo(2026, 3, 31);
constexpr int kNotes = 20;
constexpr int kLinesPerNote = 3;

void CreateTables(Database& db, const ConnectionSettings& where)
{
    ErrorInfo error;
    // ASSERT_TRUE in a void helper returns only from the helper, not from the calling test.
    ASSERT_TRUE(OfficeDatabase::Create(db, where, true, {}, &error)) << error.Message.toStdString();
}

void AddNotes(Database& db)
{
    // Note i gets cnoteID i and number "N-i", and its lines are rows 1 to kLinesPerNote keyed by
    // that number.
    for (int i = 1; i <= kNotes; ++i) {
        const QString number = QStringLiteral("N-%1").arg(i);
        db.Execute(QStringLiteral("insert into cnote (cnoteID, cnoteDate, cnoteNumber) values (?,?,?)"),
                   {i, db.DateValue(kFrom.addDays(i % 28)), number})
            .Run();
        for (int line = 1; line <= kLinesPerNote; ++line)
            db.Execute(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods) values (?,?,?)"),
                       {number, line, QStringLiteral("货物")})
                .Run();
    }
    ASSERT_TRUE(db.LastError().IsEmpty()) << db.LastError().Message.toStdString();
}

qint64 Count(Database& db, const QString& sql)
{
    // Returns the first column of the first row; Value() on a failed query gives a null QVariant,
    // which converts to 0.
    const qint64 n = db.Execute(sql).Value().toLongLong();
    EXPECT_TRUE(db.LastError().IsEmpty()) << db.LastError().Message.toStdString();
    return n;
}

TEST(SyncFailureTest, CentralServerStoppedDuringAnUploadLeavesWholeNotesAndTheNextUploadCompletes)
{
    PrivateCluster cluster;
    TestDatabase local(TestEngine::Sqlite);
    CreateTables(local.db(), local.settings());
    AddNotes(local.db());
    Database central;
    CreateCentral(central, cluster.settings);

    NoteUpload upload(local.db(), central);
    upload.SetProgress([&cluster](int value, int) {
        // The upload is paused once progress reaches 7, so exactly 7 whole notes are expected at
        // the centre afterwards.
        if (value == 7)
            EXPECT_TRUE(cluster.Pause());
    });
    const SyncReport failed = upload.Run(kFrom, kTo);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());

    ASSERT_TRUE(cluster.Resume());
    // The pause dropped the central connection, so it is opened again before counting.
    ASSERT_TRUE(central.OpenConnection(cluster.settings));
    EXPECT_EQ(Count(central, QStringLiteral("select count(*) from cnote")), 7);
    // Counts notes whose line count differs from kLinesPerNote; 0 means no note arrived without
    // all its lines.
    const QString incomplete = QStringLiteral(
        "select count(*) from cnote where (select count(*) from cnoteMx m where m.cnoteNumber=cnote.cnoteNumber) <> %1")
                                   .arg(kLinesPerNote);
    EXPECT_EQ(Count(central, incomplete), 0);

    const SyncReport again = NoteUpload(local.db(), central).Run(kFrom, kTo);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    // The second run sends only the notes still missing: 20 - 7 = 13.
    EXPECT_EQ(again.notes, kNotes - 7);
    EXPECT_EQ(Count(central, QStringLiteral("select count(*) from cnote")), kNotes);
    EXPECT_EQ(Count(central, incomplete), 0);
}

TEST(SyncFailureTest, CentralServerStoppedDuringAnImportKeepsNothingOfTheRun)
{
    PrivateCluster cluster;
    Database central;
    CreateCentral(central, cluster.settings);
    AddNotes(central);
    TestDatabase local(TestEngine::Sqlite);
    CreateTables(local.db(), local.settings());
    // This note is the office's own, with one line, so the test can show that the failed import
    // neither replaced nor added anything.
    local.db().Execute(QStringLiteral("insert into cnote (cnoteID, cnoteDate, cnoteNumber, fromName) values (5, '2026-03-02', 'N-3', '本地')")).Run();
    local.db().Execute(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods) values ('N-3', 1, '本地货')")).Run();
    ASSERT_TRUE(local.db().LastError().IsEmpty());

    NoteImport import(central, local.db());
    import.SetPageSize(5);  // the first page is written before the server stops
    int reached = 0;
    import.SetProgress([&](int value, int) {
        reached = value;
        if (value == 3)
            EXPECT_TRUE(cluster.Pause());
    });
    const SyncReport failed = import.Run(kFrom, kTo, QStringLiteral("操作员"), kTo);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    // Progress counts each note and each of its lines, so one full page of 5 notes reaches 5 × (1
    // + 3) = 20 before the failure stops the run.
    EXPECT_EQ(reached, 5 * (1 + kLinesPerNote));
    ASSERT_TRUE(cluster.Resume());

    EXPECT_EQ(Count(local.db(), QStringLiteral("select count(*) from cnote")), 1);
    EXPECT_EQ(Count(local.db(), QStringLiteral("select count(*) from cnote where fromName='本地' and zdr is null")), 1);
    EXPECT_EQ(Count(local.db(), QStringLiteral("select count(*) from cnoteMx where goods='本地货'")), 1);
    EXPECT_EQ(Count(local.db(), QStringLiteral("select count(*) from cnoteMx")), 1);
}

TEST(SyncFailureTest, OfficeServerStoppedDuringAnImportKeepsNothingOfTheRun)
{
    PrivateCluster cluster;
    TestDatabase central(TestEngine::Postgres);
    CreateCentral(central.db(), central.settings());
    AddNotes(central.db());
    Database local;
    CreateTables(local, cluster.settings);
    local.Execute(QStringLiteral("insert into cnote (cnoteID, cnoteDate, cnoteNumber, fromName) values (5, '2026-03-02', 'N-3', '本地')"))
        .Run();
    ASSERT_TRUE(local.LastError().IsEmpty());

    NoteImport import(central.db(), local);
    import.SetProgress([&cluster](int value, int) {
        // The pause fires at progress 24 (kNotes + 4); afterwards the office keeps only its own
        // note, which has no lines.
        if (value == kNotes + 4)
            EXPECT_TRUE(cluster.Pause());
    });
    const SyncReport failed = import.Run(kFrom, kTo, QStringLiteral("操作员"), kTo);
    EXPECT_FALSE(failed.ok);

    ASSERT_TRUE(cluster.Resume());
    ASSERT_TRUE(local.OpenConnection(cluster.settings));
    EXPECT_EQ(Count(local, QStringLiteral("select count(*) from cnote")), 1);
    EXPECT_EQ(Count(local, QStringLiteral("select count(*) from cnote where fromName='本地' and zdr is null")), 1);
    EXPECT_EQ(Count(local, QStringLiteral("select count(*) from cnoteMx")), 0);
}

}  // namespace
