/*
 * Runs two Database connections to one office database, once on SQLite and once on PostgreSQL, to
 * check that a station blocked by another's uncommitted write gives up after
 * Database::LockWaitSeconds with its own transaction rolled back. Also checks how
 * NetworkFileSystem tells network mounts from local ones, and that Database refuses an SQLite file
 * on a network file system, using a substituted probe.
 */
#include "platform/database/DbTransaction.h"
#include "platform/database/NetworkFileSystem.h"
#include "tests/support/TestDatabases.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DatabaseStationsTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        // TestDatabase sets up the engine chosen by the test parameter; m_other then connects to
        // the same database with its settings and acts as the second station.
        m_test = std::make_unique<TestDatabase>(GetParam());
        // A single row, cnoteID 1 with yuanfee 100, is what both stations try to change.
        ASSERT_TRUE(db().Execute(QStringLiteral("create table cnote (cnoteID integer primary key, yuanfee float)")).Run());
        ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnote (cnoteID, yuanfee) values (1, 100)")).Run());
        ASSERT_TRUE(m_other.OpenConnection(m_test->settings())) << m_other.LastError().Message.toStdString();
    }

    Database& db() { return m_test->db(); }

    std::unique_ptr<TestDatabase> m_test;
    Database m_other;
};

// A station waiting on another's lock gives up after the limit with the message, and what it
// wrote before in its transaction is rolled back with it.
TEST_P(DatabaseStationsTest, AWaitOnAnotherStationsLockEndsAfterTheLimitWithNothingWritten)
{
    // holder's transaction stays open over the whole inner block, so its update of row 1 to 150
    // keeps the row locked until the Commit below.
    DbTransaction holder(db());
    ASSERT_TRUE(db().Execute(QStringLiteral("update cnote set yuanfee=? where cnoteID=1"), {150}).Run());
    {
        DbTransaction waiter(m_other);
        ASSERT_TRUE(waiter.IsOpen());
        if (GetParam() == TestEngine::Postgres)  // SQLite takes its write lock with the first write
            ASSERT_TRUE(m_other.Execute(QStringLiteral("insert into cnote (cnoteID, yuanfee) values (2, 1)")).Run());
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(m_other.Execute(QStringLiteral("update cnote set yuanfee=? where cnoteID=1"), {200}).Run());
        // With a limit of L seconds the wait must fall from (L-1)*1000 up to but not including
        // (L+3)*1000 ms, e.g. 4000 to 7999 for L=5, leaving room for timing slack.
        const qint64 waited = timer.elapsed();
        EXPECT_GE(waited, (Database::LockWaitSeconds - 1) * 1000);
        EXPECT_LT(waited, (Database::LockWaitSeconds + 3) * 1000);
        EXPECT_TRUE(m_other.LastError().Message.startsWith(QStringLiteral("其他工作站正在修改同一数据，等待5秒后已放弃")))
            << m_other.LastError().Message.toStdString();
        // After the failed update the transaction refuses to commit; leaving the block destroys
        // waiter, which rolls back what it wrote.
        EXPECT_FALSE(waiter.Commit());
    }
    m_other.ClearError();
    ASSERT_TRUE(holder.Commit());
    // Row 1 holds holder's 150, not the waiter's 200, and a count of 1 shows the waiter's row 2 on
    // PostgreSQL was not kept.
    EXPECT_EQ(m_other.Execute(QStringLiteral("select yuanfee from cnote where cnoteID=1")).Value().toDouble(), 150);
    EXPECT_EQ(m_other.Execute(QStringLiteral("select count(*) from cnote")).Value().toInt(), 1);
}

// Each test runs once per engine, named in the report by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseStationsTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

TEST(NetworkFileSystemTest, NetworkTypesAreToldFromLocalOnes)
{
    // The type number alone does not decide: the same FUSE number gives sshfs and rclone as
    // network file systems and ntfs-3g as local, so the mount name is consulted too; an empty
    // result means local.
    const struct {
        unsigned long type;
        const char* mount;
        const char* expected;
    } cases[] = {
        {0x6969, "nfs4", "nfs"},
        {0xFF534D42, "cifs", "cifs"},
        {0xFE534D42, "smb3", "smb2"},
        {0x517B, "smbfs", "smb"},
        {0x65735546, "fuse.sshfs", "fuse.sshfs"},
        {0x65735546, "fuse.rclone", "fuse.rclone"},
        {0x65735546, "fuse.ntfs-3g", ""},  // a local disk through FUSE
        {0xEF53, "ext4", ""},
        {0x58465342, "xfs", ""},
        {0x01021994, "tmpfs", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mount);
        EXPECT_EQ(NetworkFileSystem::FromType(c.type, QString::fromLatin1(c.mount)), QString::fromLatin1(c.expected));
    }
    QTemporaryDir local;
    QFile file(local.filePath(QStringLiteral("office.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Of takes a file path and finds its mount itself; an empty QString means local.
    EXPECT_EQ(NetworkFileSystem::Of(file.fileName()), QString()) << "the test's temporary folder is on a local disk";
}

// An SQLite office on a network file system is not opened; the operator is told to use a
// server engine. The file-system check is a double here.
TEST(NetworkFileSystemTest, AnSqliteOfficeOnANetworkFileSystemIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("office.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& kind : {QStringLiteral("nfs"), QString()}) {
        SCOPED_TRACE(kind.toStdString());
        Database db;
        QString asked;
        // The probe takes the place of the real file-system check: it records the path asked about
        // and returns kind, "nfs" to act as a network mount or empty for a local one.
        db.SetFileSystemProbe([&](const QString& file) {
            asked = file;
            return kind;
        });
        // Open succeeds only for an empty kind, and asked equal to path shows the probe is given
        // the office file itself.
        EXPECT_EQ(db.OpenConnection(ConnectionSettings::Sqlite(path)), kind.isEmpty());
        EXPECT_EQ(asked, path);
        EXPECT_EQ(db.IsOpen(), kind.isEmpty());
        if (!kind.isEmpty()) {
            // The message names the detected type in parentheses and points to the server engines
            // instead.
            EXPECT_TRUE(db.LastError().Message.contains(QStringLiteral("位于网络文件系统（nfs）上"))) << db.LastError().Message.toStdString();
            EXPECT_TRUE(db.LastError().Message.contains(QStringLiteral("请使用 PostgreSQL 或 SQL Server"))) << db.LastError().Message.toStdString();
        }
    }
}

}  // namespace
