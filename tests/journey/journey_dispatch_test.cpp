/*
 * Checks that dispatching a list of 200 entered notes is all or nothing. SetUp adds the notes D001
 * to D200 with ids 1 to 200 and lists them in id order. Each test first makes Dispatch fail and
 * checks that no note, trip, journal record or version changed. It then lets the same list leave
 * and checks the result.
 */
#include "JourneySteps.h"

namespace {

constexpr int kNotes = 200;

QString numberOf(int id)
{
    // Pads the id to three digits: 7 gives D007, and 101 gives D101.
    return QStringLiteral("D%1").arg(id, 3, 10, QLatin1Char('0'));
}

}  // namespace

// A handover list of 200 notes leaves on one vehicle, all of them or none.
class JourneyDispatch : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int id = 1; id <= kNotes; ++id)
            addNote(id, numberOf(id));
        for (int id = 1; id <= kNotes; ++id)
            m_list << ref(id);
    }

    // Nothing of a dispatch is in the office: no note moved, claimed, linked or logged.
    void expectNothingDispatched(int versions)
    {
        // versions is the version sum taken just before the attempt, so any note whose version was
        // raised and not rolled back changes the sum.
        EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where journey='已发车' or tripid is not null")).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("select count(*) from cnote_trip")).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("select count(*) from cnote_journal")).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("select sum(version) from cnote")).toInt(), versions);
    }

    QList<NoteRef> m_list;
};

TEST_P(JourneyDispatch, AFailureInTheMiddleLeavesEveryNoteUndispatched)
{
    // A trigger refuses the journal record of D101, midway through the list.
    addRefusal(QStringLiteral("fail_d101"), QStringLiteral("cnote_journal"), QStringLiteral("new.cnoteNumber = 'D101'"));
    const int versions = value(QStringLiteral("select sum(version) from cnote")).toInt();

    EXPECT_FALSE(m_journey->Dispatch(m_list, kVehicle));
    EXPECT_TRUE(m_journey->LastError().Message.startsWith(QStringLiteral("发车失败："))) << m_journey->LastError().Message.toStdString();
    EXPECT_TRUE(m_journey->LastError().Message.contains(QStringLiteral("planted failure"))) << m_journey->LastError().Message.toStdString();
    // Record is 0 after the failed dispatch, and after a success it holds the new trip id.
    EXPECT_EQ(m_journey->Record(), 0);
    expectNothingDispatched(versions);

    // SQLite drops a trigger by name alone, while the other engine also needs the table it is on.
    run(GetParam() == TestEngine::Sqlite ? QStringLiteral("drop trigger fail_d101") : QStringLiteral("drop trigger fail_d101 on cnote_journal"));
    ASSERT_TRUE(m_journey->Dispatch(m_list, kVehicle)) << m_journey->LastError().Message.toStdString();
    const qint64 trip = m_journey->Record();
    EXPECT_GT(trip, 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where journey='已发车' and tripid=?"), {trip}).toInt(), kNotes);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote_journal where refid=? and action='发车' and oldstate='开单' "
                                   "and newstate='已发车'"),
                    {trip})
                  .toInt(),
              kNotes);
    // Each dispatched note's version rises by exactly one.
    EXPECT_EQ(value(QStringLiteral("select sum(version) from cnote")).toInt(), versions + kNotes);
    const QList<QVariantList> vehicle =
        db().Execute(QStringLiteral("select plate, driver, driverphone, departtime, username, station from cnote_trip")).Recordset().GetRows();
    ASSERT_EQ(vehicle.size(), 1);
    // The trip row keeps kVehicle's fields, with the departure as text, plus the user and station
    // recorded from the fixture.
    EXPECT_EQ(vehicle[0], (QVariantList{"京A12345", "张师傅", "13800000000", "2026-03-15 08:30:00", "admin", "站1"}));
}

// One note of the list that may not leave keeps the whole list back, with the reason.
TEST_P(JourneyDispatch, OneNoteThatMayNotLeaveKeepsTheListBack)
{
    struct Case {
        const char* name;
        const char* change;  // what happened to a note of the list since it was loaded
        const char* restore;
        QString refusal;
        CnoteJourney::Vehicle vehicle = kVehicle;
    };
    // The changed and deleted cases both expect kChangedMeanwhile. The deleted case restores note
    // 150 with its id, program, number and two fields.
    const Case cases[] = {
        {"changed by another station", "update cnote set version=version+1 where cnoteID=150",
         "update cnote set version=version-1 where cnoteID=150", kChangedMeanwhile},
        {"deleted by another station", "delete from cnote where cnoteID=150",
         "insert into cnote (cnoteID, progid, cnoteNumber, signhd, tohuokuan) values (150, 650001, 'D150', 1, 100)", kChangedMeanwhile},
        {"voided", "update cnote set journey='作废' where cnoteID=120", "update cnote set journey='开单' where cnoteID=120",
         QStringLiteral("运单D120的运输状态为“作废”，不能发车（须为“开单”）。")},
        {"no plate", nullptr, nullptr, QStringLiteral("请填写车牌号。"), {QStringLiteral("  "), QStringLiteral("张师傅"), {}, {}}},
        {"no driver", nullptr, nullptr, QStringLiteral("请填写司机。"), {QStringLiteral("京A12345"), QStringLiteral(" "), {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change)
            run(QString::fromUtf8(c.change));
        // Versions are summed after the change, so the change itself is not mistaken for a
        // dispatch.
        const int versions = value(QStringLiteral("select sum(version) from cnote")).toInt();
        EXPECT_FALSE(m_journey->Dispatch(m_list, c.vehicle));
        EXPECT_EQ(m_journey->LastError().Message, c.refusal);
        expectNothingDispatched(versions);
        if (c.restore)
            run(QString::fromUtf8(c.restore));
    }
    // An empty list is refused with its own message. With every case restored, the full list then
    // dispatches.
    EXPECT_FALSE(m_journey->Dispatch({}, kVehicle));
    EXPECT_EQ(m_journey->LastError().Message, QStringLiteral("没有选择要发车的运单。"));
    EXPECT_TRUE(m_journey->Dispatch(m_list, kVehicle)) << m_journey->LastError().Message.toStdString();
}

ORVEL_OFFICE_ENGINES(JourneyDispatch);
