/*
 * Registers a slow upgrade step that cannot be applied twice and is active only while `racing` is
 * set. The test builds an office and deletes the step's record so the office lacks it. Two threads
 * then each open their own connection, meet at a latch and call SchemaUpgrade::Run together. After
 * both threads have joined, it checks that both runs succeeded, that the step body ran once, that
 * one record exists for it and that the table it creates is there. The suite runs on SQLite and on
 * Postgres.
 */
#include "platform/database/SchemaUpgrade.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace {

const char kRaceStep[] = "9999-12-31 upgrade race";
// Stays false while CreateOffice applies every registered step, so slowTable returns true without
// touching the database then; the test sets it only around the race.
std::atomic<bool> racing = false;
// Counts how many times the step body ran; atomic because both station threads may increment it.
std::atomic<int> applications = 0;

// A slow step that is not idempotent: a station that applies it again fails. It does nothing
// while the office is created.
bool slowTable(Database& db)
{
    if (!racing)
        return true;
    ++applications;
    // Holds the step open long enough that a second station would also enter the body if it did
    // not see the first one's claim, and the count would then reach 2.
    QThread::msleep(300);
    // Creating an existing table fails, so a second application makes that station's Run return
    // false.
    return db.Execute(QStringLiteral("create table upgrade_race (id integer)")).Run();
}

// Registers slowTable under kRaceStep, so SchemaUpgrade::Run on any connection in this process
// includes it.
ORVEL_SCHEMA_UPGRADE_STEP(kRaceStep, slowTable);

class SchemaUpgradeRaceTest : public ::testing::TestWithParam<TestEngine> {};

// Two stations open an office that lacks the step at the same moment: both start, the step runs once.
TEST_P(SchemaUpgradeRaceTest, TwoStationsStartingTogetherApplyAStepOnce)
{
    TestDatabase office(GetParam());
    CreateOffice(office.db(), office.settings(), QStringLiteral("secret"));
    // CreateOffice ran the step while racing was false, so upgrade_race does not exist yet;
    // removing the record makes the office look as if the step never ran.
    ASSERT_TRUE(office.db().Execute(QStringLiteral("delete from xt_schemaupgrade where step = ?"), {QString::fromLatin1(kRaceStep)}).Run());
    racing = true;
    applications = 0;
    bool started[2] = {false, false};
    ErrorInfo errors[2];
    // Each station opens its connection first and then waits for the other, so connection time
    // cannot put one Run ahead of the other.
    std::latch opened(2);
    {
        // std::jthread joins in its destructor, so when this block ends both stations have
        // finished and started and errors can be read without a race.
        std::jthread stations[2];
        for (int i = 0; i < 2; ++i) {
            stations[i] = std::jthread([&, i] {
                Database db;
                const bool open = db.OpenConnection(office.settings());
                opened.arrive_and_wait();
                // A station whose connection failed still arrives at the latch, so the other is
                // not left waiting, and it records false.
                started[i] = open && SchemaUpgrade::Run(db, nullptr, nullptr, &errors[i]);
            });
        }
    }
    racing = false;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(started[i]) << i << ": " << errors[i].Message.toStdString();
    EXPECT_EQ(applications, 1);
    EXPECT_EQ(office.db().Execute(QStringLiteral("select count(*) from xt_schemaupgrade where step = ?"), {QString::fromLatin1(kRaceStep)}).Value().toInt(), 1);
    // The count is discarded; the query fails, and sets LastError, only if the step never created
    // the table.
    office.db().Execute(QStringLiteral("select count(*) from upgrade_race")).Value();
    EXPECT_TRUE(office.db().LastError().IsEmpty()) << office.db().LastError().Message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeRaceTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
