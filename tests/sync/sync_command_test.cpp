/*
 * Drives the admin command-line tool end to end for its sync commands. Each test gets a temporary
 * folder whose configuration file names a SQLite office "office.db" beside it and a fresh
 * PostgreSQL database as the central server. run() passes that file to every command. The tests
 * then check exit codes, the tool's printed summaries, rows in the central database, the daily
 * sync log, and refusals for bad arguments or an unreachable centre.
 */
#include "tests/support/AdminProcess.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/OfficeSchema.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Result = AdminResult;

Result admin(const QStringList& args)
{
    return RunAdmin(args);
}

QString pgElement(const char* name, const ConnectionSettings& s)
{
    // The multi-argument arg fills %1, %2 and then %4, %5 in single passes, so a value containing
    // a placeholder such as "%3" is not substituted again.
    return QStringLiteral("<%1 driver=\"pgsql\" host=\"%2\" port=\"%3\" name=\"%4\" user=\"%5\"/>")
        .arg(QString::fromUtf8(name), s.host)
        .arg(s.port)
        .arg(s.name, s.user);
}

// An office on SQLite and a central server on PostgreSQL, both named by one configuration file.
class SyncCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration file lives in m_dir, so its relative office.db resolves to a file in
        // the same folder.
        m_config = m_dir.filePath(QStringLiteral("OrvelMain.exe.Config"));
        writeConfig(pgElement("central", m_central.settings()));
    }

    void writeConfig(const QString& central)
    {
        QFile file(m_config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // An empty central string leaves a configuration with the office database only, which the
        // refusal cases use for "no central server".
        file.write(QStringLiteral("<configuration><database driver=\"jet\" file=\"office.db\"/>%1</configuration>").arg(central).toUtf8());
    }

    Result run(QStringList args) { return admin(args << QStringLiteral("--config") << m_config); }

    QTemporaryDir m_dir;
    // This member is constructed before SetUp runs, so its settings exist when the first
    // configuration is written.
    TestDatabase m_central{TestEngine::Postgres};
    QString m_config;
};

TEST_F(SyncCommandTest, UploadsAndImportsARangeWithTheCentralTablesItCreated)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--demo-notes"), QStringLiteral("30")}).exitCode, 0);
    Result r = run({QStringLiteral("init-db"), QStringLiteral("--central")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    r = run({QStringLiteral("sync"), QStringLiteral("upload"), QStringLiteral("--from"), QStringLiteral("2000-01-01"),
             QStringLiteral("--to"), QStringLiteral("2100-12-31")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("数据上传成功！ 30 notes"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("30/30\n"))) << r.out.toStdString();
    Database central;
    ASSERT_TRUE(central.OpenConnection(m_central.settings()));
    EXPECT_EQ(central.Execute(QStringLiteral("select count(*) from cnote")).Value().toInt(), 30);
    const int lines = central.Execute(QStringLiteral("select count(*) from cnoteMx")).Value().toInt();
    // Each demo note carries at least one goods line, so there are never fewer lines than notes.
    EXPECT_GE(lines, 30);
    // The demo notes travelled: their journey records went with them and are counted.
    const int journal = central.Execute(QStringLiteral("select count(*) from cnote_journal")).Value().toInt();
    EXPECT_GT(journal, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("数据上传成功！ 30 notes, %1 lines, %2 journey records").arg(lines).arg(journal)))
        << r.out.toStdString();

    // The dates are written in other forms than the upload's (no padding, slashes), and the tool
    // must accept them as well.
    r = run({QStringLiteral("sync"), QStringLiteral("import"), QStringLiteral("--from"), QStringLiteral("2000-1-1"),
             QStringLiteral("--to"), QStringLiteral("2100/12/31")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The office's own notes come back as they are: nothing to write.
    EXPECT_TRUE(r.out.contains(QStringLiteral("数据导入成功！ 0 notes, 0 lines, 0 journey records"))) << r.out.toStdString();
}

// Two offices of a network and the nightly job: the first run uploads and imports, the second
// finds nothing to do; an office that uploaded keeps its code.
TEST_F(SyncCommandTest, NightlyRunsOfTwoOfficesAndTheCodeThatCannotChangeAnyMore)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--central")}).exitCode, 0);
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--office"), QStringLiteral("BJ"), QStringLiteral("--demo-notes"), QStringLiteral("40")}).exitCode, 0);
    QTemporaryDir other;
    const QString otherConfig = other.filePath(QStringLiteral("OrvelMain.exe.Config"));
    // The copy names the same central server, but its relative office.db points at a separate
    // SQLite file in the other folder, giving a second office.
    ASSERT_TRUE(QFile::copy(m_config, otherConfig));
    // Seed 2 gives the second office demo notes of its own, so each office has 40 notes to upload.
    ASSERT_EQ(admin({QStringLiteral("init-db"), QStringLiteral("--office"), QStringLiteral("SH"), QStringLiteral("--demo-notes"), QStringLiteral("40"),
                     QStringLiteral("--seed"), QStringLiteral("2"), QStringLiteral("--config"), otherConfig})
                  .exitCode,
              0);
    Result r = admin({QStringLiteral("sync"), QStringLiteral("run"), QStringLiteral("--config"), otherConfig});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("数据同步成功：上传40张单据"))) << r.out.toStdString();
    // This office still uploads its own 40 notes after the other office's run.
    r = run({QStringLiteral("sync"), QStringLiteral("run")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("数据同步成功：上传40张单据"))) << r.out.toStdString();
    // Nothing is new on either side, so every count in the summary is zero.
    r = run({QStringLiteral("sync"), QStringLiteral("run")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("数据同步成功：上传0张单据（0行货物），导入0张单据（0行货物）；运单轨迹记录上传0条，导入0条")))
        << r.out.toStdString();
    // The log is named after today's date and lies under this office's folder. It holds only this
    // office's two successful runs, because the other office logs under its own folder.
    QFile log(m_dir.filePath(QStringLiteral("log/orvel-sync-%1.log").arg(QDate::currentDate().toString(Qt::ISODate))));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("数据同步成功")), 2);
    log.close();

    r = run({QStringLiteral("office"), QStringLiteral("set-code"), QStringLiteral("GZ")});
    // An office that has uploaded can no longer change its code.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("不能再更改网点代码"))) << r.err.toStdString();

    // The centre gone: exit 1, and the reason in the run log.
    ConnectionSettings closed = m_central.settings();
    // Nothing listens on port 1, so the connection to the centre fails.
    closed.port = 1;
    writeConfig(pgElement("central", closed));
    r = run({QStringLiteral("sync"), QStringLiteral("run")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ConnData::"))) << r.err.toStdString();
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The record carries the sync subject and the connection error as tab-separated fields.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("\t8\t数据同步\tConnData::")));
}

TEST_F(SyncCommandTest, UpgradeDbCentralBringsAnOldCentreToTheNetworksForm)
{
    ASSERT_EQ(run({QStringLiteral("init-db")}).exitCode, 0);
    Database central;
    ASSERT_TRUE(central.OpenConnection(m_central.settings()));
    ErrorInfo error;
    // Builds the centre in its old form, with the note tables of an office, as CreateOldCentral
    // does.
    ASSERT_TRUE(OfficeDatabase::Create(central, m_central.settings(), true, OfficeSchema::CentralTableNames(), &error));
    Result r = run({QStringLiteral("sync"), QStringLiteral("upload"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
                    QStringLiteral("--to"), QStringLiteral("2026-12-31")});
    EXPECT_EQ(r.exitCode, 1);
    // An old-form centre is refused, and the message names the upgrade command.
    EXPECT_TRUE(r.err.contains(QStringLiteral("upgrade-db --central"))) << r.err.toStdString();
    r = run({QStringLiteral("upgrade-db"), QStringLiteral("--central")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // An old-form centre needs four upgrade steps to reach the network's form.
    EXPECT_TRUE(r.out.contains(QStringLiteral("4 step(s) applied"))) << r.out.toStdString();
    r = run({QStringLiteral("sync"), QStringLiteral("upload"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
             QStringLiteral("--to"), QStringLiteral("2026-12-31")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST_F(SyncCommandTest, RefusesBadArgumentsAndAMissingCentralServer)
{
    ASSERT_EQ(run({QStringLiteral("init-db")}).exitCode, 0);
    struct Case {
        QStringList args;
        QString central;  // the central element of the configuration file
        const char* error;
    };
    const QString reachable = pgElement("central", m_central.settings());
    ConnectionSettings closed = m_central.settings();
    closed.port = 1;
    // The last case reaches a server that was never given central tables, because this test
    // initialises only the office, so the import itself fails. The earlier cases cover an
    // impossible date, a missing --to, an unknown action, no central element and a closed port.
    const Case cases[] = {
        {{"sync", "upload", "--from", "2026-02-30", "--to", "2026-03-01"}, reachable, "--from and --to"},
        {{"sync", "import", "--from", "2026-03-01"}, reachable, "--from and --to"},
        {{"sync", "download", "--from", "2026-03-01", "--to", "2026-03-01"}, reachable, "import, upload or run"},
        {{"sync", "import", "--from", "2026-03-01", "--to", "2026-03-01"}, QString(), "ConnData::"},
        {{"sync", "upload", "--from", "2026-03-01", "--to", "2026-03-01"}, pgElement("central", closed), "ConnData::"},
        {{"sync", "import", "--from", "2026-03-01", "--to", "2026-03-01"}, reachable, "导入数据时出错，原因："},
    };
    for (const Case& c : cases) {
        // The configuration is rewritten for each case, so one case's central element never
        // carries over into the next.
        writeConfig(c.central);
        const Result r = run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
    }
}

}  // namespace
