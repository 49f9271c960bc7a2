/*
 * Tests RecordNavigator, which moves over the records of a select plus condition ordered by an id
 * column. It loads the record into a DbRecordset and reports the position as "rank/count". Move
 * and Find give an empty string on success, a null value when no record matches, and error text on
 * failure. Conditions larger than RecordNavigator::kForegroundCount are counted later through the
 * event loop and reported through the OnCounted callback. Every navigator test runs on SQLite and
 * Postgres, and ValueReader's conversions are tested at the end.
 */
#include "platform/navigation/RecordNavigator.h"
#include "platform/navigation/ValueReader.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RecordNavigatorTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        m_test = std::make_unique<TestDatabase>(GetParam());
        Database& db = m_test->db();
        db.Execute(QStringLiteral("create table cnote (cnoteID integer primary key, progid integer, cnoteNumber varchar(30))"), 1).Run();
        // Ids 3, 5 and 9 belong to progid 1 and id 7 to progid 2, so "progid=1" covers three
        // records.
        for (const auto& [id, prog] : {std::pair{3, 1}, {5, 1}, {9, 1}, {7, 2}})
            db.Execute(QStringLiteral("insert into cnote values (?, ?, ?)"), {id, prog, QStringLiteral("N") + QString::number(id)}).Run();
        ASSERT_TRUE(db.LastError().IsEmpty()) << db.LastError().Message.toStdString();
        // The navigator must be bound to the database before any Move, Find or NewID.
        m_nav.Bind(&db);
    }

    std::unique_ptr<TestDatabase> m_test;
    RecordNavigator m_nav;
    const QString m_select = QStringLiteral(" SELECT * from cnote ");
};

// Mode 0 gives the lowest id and 3 the highest. Mode 2 gives the next higher id and 1 the next
// lower, staying put at either end. A current id outside the condition (7) steps from its place in
// id order, giving 5.
TEST_P(RecordNavigatorTest, MovesOverTheRecordsOfTheCondition)
{
    const struct {
        int mode;
        qint64 current;
        int expectedId;
        const char* position;
    } cases[] = {
        {0, 0, 3, "1/3"}, {3, 0, 9, "3/3"}, {2, 3, 5, "2/3"}, {2, 9, 9, "3/3"}, {1, 5, 3, "1/3"},
        {1, 3, 3, "1/3"}, {2, 0, 3, "1/3"}, {1, 7, 5, "2/3"},
    };
    for (const auto& c : cases) {
        QString position;
        DbRecordset rs;
        const QVariant result = m_nav.Move(&position, &rs, m_select, QStringLiteral("progid=1"), c.mode, c.current, QStringLiteral("cnoteID"), 1);
        ASSERT_FALSE(result.isNull()) << c.mode << "," << c.current;
        EXPECT_EQ(result.toString(), QString());
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Field(QStringLiteral("cnoteid")).toInt(), c.expectedId) << c.mode << "," << c.current;
        EXPECT_EQ(position, QString::fromLatin1(c.position)) << c.mode << "," << c.current;
    }

    QString position;
    DbRecordset rs;
    // A condition with no records gives a null result and leaves the position empty.
    EXPECT_TRUE(m_nav.Move(&position, &rs, m_select, QStringLiteral("progid=99"), 0, 0, QStringLiteral("cnoteID")).isNull());
    EXPECT_TRUE(position.isEmpty());
    // An unknown column gives error text from Move, yet leaves no error recorded on the database.
    const QVariant failed = m_nav.Move(&position, &rs, m_select, QStringLiteral("progid=1 AND nosuch=1"), 0, 0, QStringLiteral("cnoteID"));
    EXPECT_FALSE(failed.toString().isEmpty());
    EXPECT_TRUE(m_test->db().LastError().IsEmpty());
}

TEST_P(RecordNavigatorTest, BoundConditionsCountByTheirValues)
{
    const struct {
        BoundSql condition;
        int expectedId;
        const char* position;
    } cases[] = {
        {{QStringLiteral("progid=?"), {1}}, 9, "3/3"},
        // The same text with another value is another set of records, counted anew.
        {{QStringLiteral("progid=?"), {2}}, 7, "1/1"},
        {{QStringLiteral("cnoteNumber like ?"), {QStringLiteral("%5%")}}, 5, "1/1"},
        {{QStringLiteral("cnoteNumber=?"), {QStringLiteral("N3' or '1'='1")}}, 0, ""},
    };
    for (const auto& c : cases) {
        QString position;
        DbRecordset rs;
        const QVariant result = m_nav.Move(&position, &rs, m_select, c.condition, RecordNavigator::Last, 0, QStringLiteral("cnoteID"));
        EXPECT_EQ(result.isNull(), c.expectedId == 0) << c.condition.Text.toStdString();
        EXPECT_EQ(rs.Field(QStringLiteral("cnoteID")).toInt(), c.expectedId) << c.condition.Text.toStdString();
        EXPECT_EQ(position, QString::fromLatin1(c.position)) << c.condition.Text.toStdString();
    }
}

// Find looks within the condition for the first record the extra filter matches. A filter matching
// only a record outside the condition (id 7) gives null, and an empty filter gives the first
// record. NewID gives the largest id plus one (9+1 = 10), 1 on an empty table and error text for
// an unknown table.
TEST_P(RecordNavigatorTest, FindsAndAllocatesIds)
{
    QString position;
    DbRecordset rs;
    ASSERT_EQ(m_nav.Find(&position, &rs, m_select, QStringLiteral("progid=1"), QStringLiteral(" cnoteNumber like '%9%' "), QStringLiteral("cnoteID")),
              QVariant(QString()));
    EXPECT_EQ(rs.Field(QStringLiteral("cnoteNumber")).toString(), QStringLiteral("N9"));
    EXPECT_EQ(position, QStringLiteral("3/3"));
    EXPECT_TRUE(m_nav.Find(&position, &rs, m_select, QStringLiteral("progid=1"), QStringLiteral("cnoteID=7"), QStringLiteral("cnoteID")).isNull());
    ASSERT_EQ(m_nav.Find(&position, &rs, m_select, QStringLiteral("progid=1"), QString(), QStringLiteral("cnoteID")), QVariant(QString()));
    EXPECT_EQ(rs.Field(QStringLiteral("cnoteID")).toInt(), 3);

    qint64 id = 0;
    EXPECT_EQ(m_nav.NewID(QStringLiteral("cnote"), QStringLiteral("cnoteID"), &id), QString());
    EXPECT_EQ(id, 10);
    m_test->db().Execute(QStringLiteral("delete from cnote"), 1).Run();
    EXPECT_EQ(m_nav.NewID(QStringLiteral("cnote"), QStringLiteral("cnoteID"), &id), QString());
    EXPECT_EQ(id, 1);
    EXPECT_FALSE(m_nav.NewID(QStringLiteral("nosuch"), QStringLiteral("cnoteID"), &id).isEmpty());
}

// A condition of more records than are counted at once: the first or the last record shows with
// what is known of its position, the count arrives through the event loop, and a step taken
// before it arrives waits for it.
TEST_P(RecordNavigatorTest, CountsLargeConditionsAfterShowingTheRecord)
{
    Database& db = m_test->db();
    // 500 more records than are counted at once, so the count is sure to be deferred.
    const qint64 large = RecordNavigator::kForegroundCount + 500;
    ASSERT_TRUE(db.BeginTrans());
    for (qint64 id = 100; id < 100 + large; ++id)
        db.Execute(QStringLiteral("insert into cnote values (?, 3, ?)"), {id, QStringLiteral("L") + QString::number(id)}).Run();
    // Committed so that the count, which per the comments below runs on another connection, can
    // see these rows.
    ASSERT_TRUE(db.CommitTrans()) << db.LastError().Message.toStdString();
    const qint64 lastId = 100 + large - 1;
    const QString total = QString::number(large);
    const BoundSql condition(QStringLiteral("progid=?"), {3});
    const QString id = QStringLiteral("cnoteID");
    // Ensures an application exists, so qWaitFor can run the event loop that delivers the count.
    GuiApplication();

    QList<std::pair<qint64, QString>> counted;
    m_nav.OnCounted([&](qint64 shownId, const QString& position) { counted.append({shownId, position}); });
    auto move = [&](int mode, qint64 current) {
        QString position;
        DbRecordset rs;
        EXPECT_EQ(m_nav.Move(&position, &rs, m_select, condition, mode, current, id), QVariant(QString()));
        return std::pair{rs.Field(id).toLongLong(), position};
    };

    // Neither the rank of the last record nor the count is known yet, so both read "…"; the
    // callback later gives count/count for the shown id.
    EXPECT_EQ(move(RecordNavigator::Last, 0), std::pair(lastId, QStringLiteral("…/…")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !counted.isEmpty(); }, 10000));
    EXPECT_EQ(counted, (QList<std::pair<qint64, QString>>{{lastId, total + QLatin1Char('/') + total}}));

    // Drops the count just made, so the next Move counts again.
    m_nav.Invalidate();
    counted.clear();
    // The first record's rank is known at once; only the count waits.
    EXPECT_EQ(move(RecordNavigator::First, 0), std::pair(qint64(100), QStringLiteral("1/…")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !counted.isEmpty(); }, 10000));
    EXPECT_EQ(counted.value(0).second, QStringLiteral("1/") + total);

    // A record added by another station while the count is read: either the count has it or the
    // step finds it above the largest id counted; never both.
    m_nav.Invalidate();
    counted.clear();
    EXPECT_EQ(move(RecordNavigator::Last, 0).second, QStringLiteral("…/…"));
    db.Execute(QStringLiteral("insert into cnote values (?, 3, 'added')"), {lastId + 1}).Run();
    const QString grown = QString::number(large + 1);
    // Next from the last counted id finds the added record, and the position reads grown/grown.
    EXPECT_EQ(move(RecordNavigator::Next, lastId), std::pair(lastId + 1, grown + QLatin1Char('/') + grown));
    // Stepping back gives the former last record at rank total out of the grown count.
    EXPECT_EQ(move(RecordNavigator::Previous, lastId + 1), std::pair(lastId, total + QLatin1Char('/') + grown));
    QCoreApplication::processEvents();
    // The count the step waited for must not reach the callback later.
    EXPECT_TRUE(counted.isEmpty()) << "a count waited for is not handed on again";

    // Inside a transaction another connection would not see its rows: counted at once.
    m_nav.Invalidate();
    ASSERT_TRUE(db.BeginTrans());
    db.Execute(QStringLiteral("insert into cnote values (?, 3, 'uncommitted')"), {lastId + 2}).Run();
    const QString withUncommitted = QString::number(large + 2);
    // The count inside the transaction includes the uncommitted row and is given at once; the
    // rollback then removes that row.
    EXPECT_EQ(move(RecordNavigator::Last, 0).second, withUncommitted + QLatin1Char('/') + withUncommitted);
    ASSERT_TRUE(db.RollbackTrans());
}

// Each engine gets its own test name from EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, RecordNavigatorTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

TEST(ValueReaderTest, NullSafeConversions)
{
    EXPECT_EQ(ValueReader::ToText(QVariant()), QString());
    EXPECT_EQ(ValueReader::ToText(12), QStringLiteral("12"));
    EXPECT_EQ(ValueReader::ToLong(QVariant()), 0);
    EXPECT_EQ(ValueReader::ToLong(QStringLiteral("12.0")), 12);
    EXPECT_EQ(ValueReader::ToLong(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(ValueReader::ToDouble(QStringLiteral(" 2.5 ")), 2.5);
    EXPECT_DOUBLE_EQ(ValueReader::ToDouble(QVariant()), 0.0);
    EXPECT_EQ(ValueReader::ToDate(QDate(2026, 1, 5)), QStringLiteral("2026-01-05"));
    EXPECT_EQ(ValueReader::ToDate(QStringLiteral("2026-01-05")), QStringLiteral("2026-01-05"));
    EXPECT_EQ(ValueReader::ToDate(QStringLiteral("2026-01-05 10:00:00")), QStringLiteral("2026-01-05"));
    EXPECT_EQ(ValueReader::ToDate(QStringLiteral("")), QString());
    EXPECT_EQ(ValueReader::ToDate(QVariant()), QString());
}

}  // namespace
