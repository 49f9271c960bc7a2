/*
 * Takes an office made by OfficeTest, rewinds it to an earlier state by deleting step records and
 * dropping tables, indexes or a column, and checks that SchemaUpgrade::Run repairs it. Several
 * tests run the upgrade twice to show that a second run changes nothing. Other tests check that a
 * step the data does not allow is held back and named rather than failing the run, and that two
 * stations upgrading together split the steps between them. The helpers read allowed rights, run
 * bound SQL that must succeed, and run the upgrade with its error message attached.
 * ORVEL_OFFICE_ENGINES instantiates every test for each engine.
 */
#include "OfficeFixture.h"
#include "platform/changelog/ChangeLog.h"
#include "platform/database/SchemaUpgrade.h"

#include <QDate>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class SchemaUpgradeTest : public OfficeTest {
protected:
    // The rights numbers operator holds on program, in order.
    QList<int> rights(const QString& user, int program)
    {
        // Only rows with allowed<>0 are returned, so a program on which the operator holds only a
        // denied row gives an empty list.
        QList<int> out;
        const QList<QVariantList> rows =
            db().Execute(QStringLiteral("select rightno from xt_rights where userid=? and progid=? and allowed<>0 order by rightno"),
                         {user, program})
                .Recordset()
                .GetRows();
        for (const QVariantList& row : rows)
            out << row.value(0).toInt();
        return out;
    }

    void bound(const QString& sql, const QVariantList& values)
    {
        // A failed ASSERT here only returns from this helper; the calling test keeps running.
        // TakeError also clears the connection's error for later statements.
        ASSERT_TRUE(db().Execute(sql, values).Run()) << sql.toStdString() << ": " << db().TakeError().Message.toStdString();
    }

    void upgrade()
    {
        ErrorInfo error;
        // Passes null applied and held lists, so steps that are held back are not checked here.
        ASSERT_TRUE(SchemaUpgrade::Run(db(), nullptr, nullptr, &error)) << error.Message.toStdString();
    }
};

// An office as an older init-db left it: no change log, operators with "may open" only, no step recorded.
TEST_P(SchemaUpgradeTest, AnOlderOfficeGetsTheLogAndItsOperatorsKeepEveryAction)
{
    // With no step recorded, every registered step is pending on the next run.
    run(QStringLiteral("delete from xt_schemaupgrade"));
    run(QStringLiteral("drop table xt_changelogline"));
    run(QStringLiteral("drop table xt_changelog"));
    // 0101 holds only right 1 on 650001 and 650009 and a denied row on 650010; 0102 has rights set
    // one by one, with 4 denied.
    run(QStringLiteral("insert into xt_user (userid, username) values ('0101', 'old'), ('0102', 'new')"));
    run(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values ('0101', 650001, 1, 1), "
                       "('0101', 650009, 1, 1), ('0101', 650010, 1, 0)"));
    // An operator whose actions were set one by one keeps exactly those.
    run(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values ('0102', 650001, 1, 1), "
                       "('0102', 650001, 4, 0), ('0102', 650001, 7, 1)"));

    // The second pass runs with every step recorded and must leave the same rights, so no step may
    // add rows again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        upgrade();
        const QList<int> every{1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(rights(QStringLiteral("0101"), 650001), every);
        EXPECT_EQ(rights(QStringLiteral("0101"), 650009), every);
        EXPECT_EQ(rights(QStringLiteral("0101"), 650010), QList<int>{});
        // 0102 is not widened to every action: 1 and 7 stay, and the denied 4 stays denied.
        EXPECT_EQ(rights(QStringLiteral("0102"), 650001), (QList<int>{1, 7}));
        // This counts denied rows too: 0101 has 8 + 8 allowed plus its denied row on 650010, which
        // makes 17, and 0102 keeps its 3 rows, for 20. Equal counts on both passes show that
        // nothing was added twice.
        EXPECT_EQ(value(QStringLiteral("select count(*) from xt_rights where userid in ('0101', '0102')")).toInt(), 20);
    }

    // Writing and reading back one record shows that the dropped log tables were recreated in a
    // usable form.
    const ChangeAuthor who{QStringLiteral("0101"), QStringLiteral("old"), QStringLiteral("pc")};
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kCheck, 650001, 7, QStringLiteral("W-7"), {{"审核人", "", "old"}}}));
    const QList<ChangeEntry> history = ChangeLog::History(db(), 650001, 7);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].lines, (QList<ChangeLine>{{"审核人", "", "old"}}));
}

TEST_P(SchemaUpgradeTest, ANewOfficeNeedsNoUpgradeAndItsAdministratorMayDoEverything)
{
    // A new office already records every step, so the upgrade adds no rights rows.
    const int before = value(QStringLiteral("select count(*) from xt_rights")).toInt();
    upgrade();
    EXPECT_EQ(value(QStringLiteral("select count(*) from xt_rights")).toInt(), before);
    // The new administrator holds rights 1 to 16 on 650001, while an upgraded old operator gets 1
    // to 8.
    EXPECT_EQ(rights(value(QStringLiteral("select userid from xt_user where username='admin'")).toString(), 650001),
              (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

// An office that holds one waybill number in two notes keeps its data: the unique index waits,
// each run names the number, and once the note is renumbered the index is made and refuses a
// second note of a number.
TEST_P(SchemaUpgradeTest, SharedWaybillNumbersHoldTheUniqueIndexBackAndAreNamed)
{
    const QString step = QStringLiteral("2026-12-13 unique waybill numbers");
    // Dropping the index and deleting its record puts the office back before this step; the
    // duplicate A001 spans two programs, so the uniqueness being checked ignores progid.
    run(QStringLiteral("drop index ux_cnote_number"));
    bound(QStringLiteral("delete from xt_schemaupgrade where step=?"), {step});
    run(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, fromName) values (1, 650001, 'A001', '甲'), "
                       "(2, 650009, 'A001', '乙'), (3, 650001, 'A002', '丙')"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ErrorInfo error;
        QStringList applied;
        QStringList held;
        // A held step does not fail the run: Run returns true, applied stays empty because this
        // was the only pending step, and held names the step and each shared number with its
        // count.
        ASSERT_TRUE(SchemaUpgrade::Run(db(), &applied, &held, &error)) << error.Message.toStdString();
        EXPECT_TRUE(applied.isEmpty());
        ASSERT_EQ(held.size(), 1);
        EXPECT_TRUE(held[0].contains(step)) << held[0].toStdString();
        EXPECT_TRUE(held[0].contains(QStringLiteral("A001（2张）"))) << held[0].toStdString();
        EXPECT_FALSE(held[0].contains(QStringLiteral("A002"))) << held[0].toStdString();
        // Both notes are kept, and the step stays unrecorded, so the second pass reports the same
        // hold.
        EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where cnoteNumber='A001'")).toInt(), 2);
    }

    // Once the duplicate is renumbered, the next run creates the index and records the step.
    run(QStringLiteral("update cnote set cnoteNumber='A001-2' where cnoteID=2"));
    ErrorInfo error;
    QStringList applied;
    QStringList held;
    ASSERT_TRUE(SchemaUpgrade::Run(db(), &applied, &held, &error)) << error.Message.toStdString();
    EXPECT_EQ(applied, QStringList{step});
    EXPECT_TRUE(held.isEmpty());
    // A002 under another program is refused, which proves the index covers all programs;
    // ClearError removes the failure the connection kept.
    EXPECT_FALSE(db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber) values (4, 650009, 'A002')")).Run());
    db().ClearError();
}

// An office that had notes before the journey existed starts the journey on the day of the
// upgrade: its old notes are never due for dispatch. A new office has no such day.
TEST_P(SchemaUpgradeTest, AnOfficeWithNotesTracksTheJourneyFromTheDayOfTheUpgrade)
{
    // The setting is absent in a new office, so value() returns a null variant.
    const QString since = QStringLiteral("select item_value from xt_accinformation where system_code='system' and item_code='journeysince'");
    EXPECT_TRUE(value(since).isNull());
    run(QStringLiteral("drop index ix_cnote_journey_prog"));
    run(QStringLiteral("drop index ix_cnote_receipt_prog"));
    run(QStringLiteral("alter table cnote drop column journey"));
    // The three step records are deleted together so all three run again on the rewound table.
    bound(QStringLiteral("delete from xt_schemaupgrade where step in (?, ?, ?)"),
          {QStringLiteral("2026-12-21 note journey"), QStringLiteral("2026-12-22 alert list indexes"),
           QStringLiteral("2026-12-24 section count indexes")});
    // A note that existed before the column, which the upgrade must fill and date from.
    run(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate) values (1, 650001, 'A001', '2025-06-01')"));
    upgrade();
    // The upgrade stores the day it ran, in ISO form, as the start of journey tracking.
    EXPECT_EQ(value(since).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(value(QStringLiteral("select journey from cnote where cnoteID=1")).toString(), QStringLiteral("开单"));
}

// Two stations starting together on an office that has had no step: each step is applied by one
// of them, and neither fails.
TEST_P(SchemaUpgradeTest, TwoStationsUpgradingAtOnceApplyEachStepOnce)
{
    // Deleting all records and the unique index makes every step pending; without duplicate notes
    // the index step can be applied too.
    run(QStringLiteral("delete from xt_schemaupgrade"));
    run(QStringLiteral("drop index ux_cnote_number"));
    // The settings are copied so that each thread opens its own connection with them.
    const ConnectionSettings where = m_test->settings();
    QStringList applied[2];
    ErrorInfo errors[2];
    bool done[2] = {false, false};
    std::atomic<int> ready{0};
    std::vector<std::thread> stations;
    for (int i = 0; i < 2; ++i) {
        stations.emplace_back([&, i] {
            Database station;
            if (!station.OpenConnection(where))
                return;
            // Each station counts itself ready only after connecting and spins until both are
            // ready, so the two Run calls start together.
            ++ready;
            while (ready < 2)
                std::this_thread::yield();
            // Each station collects the steps it applied into its own list, so the lists can be
            // merged after the join.
            done[i] = SchemaUpgrade::Run(station, &applied[i], nullptr, &errors[i]);
        });
    }
    for (std::thread& station : stations)
        station.join();
    EXPECT_TRUE(done[0]) << errors[0].Message.toStdString();
    EXPECT_TRUE(done[1]) << errors[1].Message.toStdString();
    // The merged, sorted list equals every step name only if each step was applied by exactly one
    // station: a step applied twice would appear twice, and a step applied by neither would be
    // missing.
    QStringList both = applied[0] + applied[1];
    both.sort();
    QStringList every;
    for (const SchemaUpgrade::Step& step : SchemaUpgrade::Steps())
        every << step.name;
    EXPECT_EQ(both, every);
}

ORVEL_OFFICE_ENGINES(SchemaUpgradeTest);

}  // namespace
