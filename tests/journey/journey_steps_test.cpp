/*
 * Tests the step rules of the journey core over its transport, receipt and money chains, driven by
 * one table of cases. Each case gives start states, a step, and either the states and journal
 * lines it must end with or the refusal text. prepare() adds the note in its start states,
 * expectRefused() checks that a refusal changes nothing, and records() counts the trip, remit,
 * sign-off and payout rows, so that a refused step can be shown to add none. The rights and
 * stale-version tests reuse the table's legal cases.
 */
#include "JourneySteps.h"

namespace {

// A note in the states start (journey/receipt/money) takes the step: it ends in the states
// after and writes the journal lines, or is refused with refusal (%1 = its number).
struct StepCase {
    const char* name;
    Op op;
    const char* start;
    bool signedReceipt;
    double goodsMoney;
    const char* after;  // nullptr: refused, the states stay
    QStringList journal;
    const char* refusal;
    int right;  // the action right the step needs (legal cases)
};

// Legal cases list the right number they need; refused cases carry 0. The case of signing with
// nothing to collect shows that goods money 0 leaves the money chain at 待收.
const StepCase kCases[] = {
    {"dispatch", Op::Dispatch, "开单/未回/待收", true, 100, "已发车/未回/待收", {"运输 开单→已发车 发车"}, nullptr, 9},
    {"arrive", Op::Arrive, "已发车/未回/待收", true, 100, "已到达/未回/待收", {"运输 已发车→已到达 到货"}, nullptr, 10},
    {"sign and collect", Op::Sign, "已到达/未回/待收", true, 100, "已签收/未回/已收",
     {"运输 已到达→已签收 签收", "代收货款 待收→已收 收款"}, nullptr, 11},
    {"sign, nothing to collect", Op::Sign, "已到达/未回/待收", true, 0, "已签收/未回/待收", {"运输 已到达→已签收 签收"}, nullptr, 11},
    {"void", Op::Void, "开单/未回/待收", true, 100, "作废/未回/待收", {"运输 开单→作废 作废"}, nullptr, 15},
    {"receipt back", Op::ReceiptBack, "已签收/未回/已收", true, 100, "已签收/已回/已收", {"回单 未回→已回 回单已回"}, nullptr, 12},
    {"receipt handed over", Op::ReceiptHandOver, "已签收/已回/已收", true, 100, "已签收/已交客户/已收",
     {"回单 已回→已交客户 回单交客户"}, nullptr, 12},
    {"remit", Op::Remit, "已签收/未回/已收", true, 100, "已签收/未回/已汇回", {"代收货款 已收→已汇回 汇回"}, nullptr, 13},
    {"pay out", Op::PayOut, "已签收/未回/已汇回", true, 100, "已签收/未回/已付", {"代收货款 已汇回→已付 付款"}, nullptr, 14},

    {"dispatch twice", Op::Dispatch, "已发车/未回/待收", true, 100, nullptr, {}, "运单%1的运输状态为“已发车”，不能发车（须为“开单”）。", 0},
    {"arrive before dispatch", Op::Arrive, "开单/未回/待收", true, 100, nullptr, {}, "运单%1的运输状态为“开单”，不能到货（须为“已发车”）。", 0},
    {"sign before arrival", Op::Sign, "已发车/未回/待收", true, 100, nullptr, {}, "运单%1的运输状态为“已发车”，不能签收（须为“已到达”）。", 0},
    {"sign twice", Op::Sign, "已签收/未回/已收", true, 100, nullptr, {}, "运单%1的运输状态为“已签收”，不能签收（须为“已到达”）。", 0},
    {"void after dispatch", Op::Void, "已发车/未回/待收", true, 100, nullptr, {}, "运单%1的运输状态为“已发车”，不能作废（须为“开单”）。", 0},
    {"dispatch a void note", Op::Dispatch, "作废/未回/待收", true, 100, nullptr, {}, "运单%1的运输状态为“作废”，不能发车（须为“开单”）。", 0},
    {"receipt back before sign-off", Op::ReceiptBack, "已到达/未回/待收", true, 100, nullptr, {}, "运单%1尚未签收，不能回单已回。", 0},
    {"receipt back without 签回单", Op::ReceiptBack, "已签收/未回/已收", false, 100, nullptr, {}, "运单%1没有签回单，不能回单已回。", 0},
    {"hand over a receipt not back", Op::ReceiptHandOver, "已签收/未回/已收", true, 100, nullptr, {},
     "运单%1的回单状态为“未回”，不能回单交客户（须为“已回”）。", 0},
    {"remit before collecting", Op::Remit, "已到达/未回/待收", true, 100, nullptr, {}, "运单%1的代收货款状态为“待收”，不能汇回（须为“已收”）。", 0},
    {"remit without goods money", Op::Remit, "已签收/未回/待收", true, 0, nullptr, {}, "运单%1没有代收货款，不能汇回。", 0},
    {"pay out before remitting", Op::PayOut, "已签收/未回/已收", true, 100, nullptr, {}, "运单%1的代收货款状态为“已收”，不能付款（须为“已汇回”）。", 0},
    {"pay out twice", Op::PayOut, "已签收/未回/已付", true, 100, nullptr, {}, "运单%1的代收货款状态为“已付”，不能付款（须为“已汇回”）。", 0},
};

}  // namespace

class JourneySteps : public JourneyTest {
protected:
    // Adds the case's note as note id, in its start states.
    QString prepare(const StepCase& c, qint64 id)
    {
        // The start text splits into transport, receipt and money states, in that order.
        const QStringList start = QString::fromUtf8(c.start).split(u'/');
        // The number is J plus the id padded to three digits, e.g. 1 gives J001.
        const QString number = QStringLiteral("J%1").arg(id, 3, 10, QLatin1Char('0'));
        // Any money state past 待收 means money was taken, so the note gets collected 100; otherwise
        // collected stays null.
        const bool collected = start[2] != QLatin1String("待收");
        addNote(id, number, c.signedReceipt, c.goodsMoney, start[0], start[1], start[2], collected ? QVariant(100.0) : QVariant());
        return number;
    }

    // The step is refused with text: the note's states, journal, version and records stay as
    // they were (version: the note's version as stored before the step).
    void expectRefused(const StepCase& c, qint64 id, const NoteRef& note, int version, const QString& text)
    {
        EXPECT_FALSE(Perform(*m_journey, c.op, note));
        EXPECT_EQ(m_journey->LastError().Message, text);
        EXPECT_EQ(states(id), QString::fromUtf8(c.start));
        EXPECT_EQ(journal(id), QStringList{});
        EXPECT_EQ(ref(id).version, version);
        EXPECT_EQ(records(), m_records);
    }

    int records()
    {
        // Sums the rows of the four tables a step can add to; callers store it in m_records before
        // the step so a refused step can be compared against it.
        return value(QStringLiteral("select (select count(*) from cnote_trip) + (select count(*) from cnote_remit) + "
                                    "(select count(*) from cnote_signoff) + (select count(*) from cnote_payout)"))
            .toInt();
    }

    int m_records = 0;
};

TEST_P(JourneySteps, EachChainMovesOnlyAlongItsStepsAndLogsEveryMove)
{
    qint64 id = 0;
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString number = prepare(c, ++id);
        const NoteRef note = ref(id);
        // The snapshot is taken after the note is added, so only rows the step itself adds would
        // show.
        m_records = records();
        if (!c.after) {
            expectRefused(c, id, note, note.version, QString::fromUtf8(c.refusal).arg(number));
            continue;
        }
        EXPECT_TRUE(Perform(*m_journey, c.op, note)) << m_journey->LastError().Message.toStdString();
        EXPECT_EQ(m_journey->LastError().Message, QString());
        EXPECT_EQ(states(id), QString::fromUtf8(c.after));
        EXPECT_EQ(journal(id), c.journal);
        // Every accepted step raises the note's version by exactly one.
        EXPECT_EQ(ref(id).version, note.version + 1);
        // Asking for distinct author and step key has to give one row, so all lines of a step
        // share them, even the two lines a collecting sign-off writes.
        const QList<QVariantList> who =
            db().Execute(QStringLiteral("select distinct userid, username, station, stepkey from cnote_journal where cnoteID=?"), {id})
                .Recordset()
                .GetRows();
        ASSERT_EQ(who.size(), 1) << "one step, one author";
        EXPECT_EQ(who[0].value(0).toString(), m_system.AppInfo().UserID);
        EXPECT_EQ(who[0].value(1).toString(), QStringLiteral("admin"));
        EXPECT_EQ(who[0].value(2).toString(), QStringLiteral("站1"));
    }
}

// Every legal step needs its own right: refused without it (nothing written), done without any other.
TEST_P(JourneySteps, EveryStepNeedsItsOwnRight)
{
    // The clerk's rights are then set per case by withhold below.
    logInClerkWithout(0);
    qint64 id = 0;
    for (const StepCase& c : kCases) {
        if (!c.after)
            continue;
        SCOPED_TRACE(c.name);
        const auto withhold = [&](int right) {
            // Sets allowed to 0 for the given right and to 1 for every other right of clerk 0900.
            ASSERT_TRUE(db().Execute(QStringLiteral("update xt_rights set allowed=case when rightno=? then 0 else 1 end where userid='0900'"),
                                     {right})
                            .Run());
        };
        prepare(c, ++id);
        m_records = records();
        withhold(c.right);
        // The refusal leaves the note in its start states, so the same note serves for the allowed
        // attempt.
        expectRefused(c, id, ref(id), ref(id).version, kNoRight);
        // Next another right is withheld, 10 when the step needs 9 and 9 otherwise, and the step
        // has to succeed.
        withhold(c.right == 9 ? 10 : 9);
        EXPECT_TRUE(Perform(*m_journey, c.op, ref(id))) << m_journey->LastError().Message.toStdString();
        EXPECT_EQ(states(id), QString::fromUtf8(c.after));
    }
}

// A station that loaded the note before another station changed it is refused, whatever the step.
TEST_P(JourneySteps, AStaleVersionIsRefused)
{
    qint64 id = 0;
    for (const StepCase& c : kCases) {
        if (!c.after)
            continue;
        SCOPED_TRACE(c.name);
        prepare(c, ++id);
        m_records = records();
        const NoteRef loaded = ref(id);
        // A change by another station is simulated by raising the stored version after the note
        // was loaded.
        run(QStringLiteral("update cnote set version=version+1 where cnoteID=%1").arg(id));
        // The stored version is now one above the loaded one, and that raised version has to
        // remain.
        expectRefused(c, id, loaded, loaded.version + 1, kChangedMeanwhile);
    }
}

// Steps are undone last first, each undo logged; what a step wrote on the note goes back with it.
TEST_P(JourneySteps, UndoRevertsTheLastStepOnly)
{
    addNote(1, QStringLiteral("J001"));
    // A document id is set before sign-off, so that the undo can be seen to bring it back.
    run(QStringLiteral("update cnote set qianID='原证件' where cnoteID=1"));
    struct Move {
        Op op;
        const char* states;
        QStringList lastLines;  // the journal lines the move adds
    };
    // Undo reverses the latest step first. Undoing a sign-off also takes back its money step in
    // the same undo, with the money line written before the transport line.
    const Move moves[] = {
        {Op::Dispatch, "已发车/未回/待收", {"运输 开单→已发车 发车"}},
        {Op::Arrive, "已到达/未回/待收", {"运输 已发车→已到达 到货"}},
        {Op::Sign, "已签收/未回/已收", {"运输 已到达→已签收 签收", "代收货款 待收→已收 收款"}},
        {Op::ReceiptBack, "已签收/已回/已收", {"回单 未回→已回 回单已回"}},
        {Op::Undo, "已签收/未回/已收", {"回单 已回→未回 撤销回单已回"}},
        {Op::Undo, "已到达/未回/待收", {"代收货款 已收→待收 撤销收款", "运输 已签收→已到达 撤销签收"}},
        {Op::Undo, "已发车/未回/待收", {"运输 已到达→已发车 撤销到货"}},
        {Op::Dispatch, "已发车/未回/待收", {}},  // refused: dispatched already
        {Op::Undo, "开单/未回/待收", {"运输 已发车→开单 撤销发车"}},
        {Op::Undo, "开单/未回/待收", {}},  // refused: nothing left to undo
        {Op::Dispatch, "已发车/未回/待收", {"运输 开单→已发车 发车"}},
        {Op::Undo, "开单/未回/待收", {"运输 已发车→开单 撤销发车"}},
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(i);
        const int lines = int(journal(1).size());
        // A move with no expected lines is a refusal, so Perform has to return false for it.
        EXPECT_EQ(Perform(*m_journey, moves[i].op, ref(1)), !moves[i].lastLines.isEmpty()) << m_journey->LastError().Message.toStdString();
        EXPECT_EQ(states(1), QString::fromUtf8(moves[i].states));
        EXPECT_EQ(journal(1).mid(lines), moves[i].lastLines);
        if (i == 5) {  // the sign-off is undone: signer, document and money as before it
            EXPECT_EQ(value(QStringLiteral("select qianshou from cnote where cnoteID=1")).toString(), QStringLiteral("原签收人"));
            EXPECT_EQ(value(QStringLiteral("select qianID from cnote where cnoteID=1")).toString(), QStringLiteral("原证件"));
            EXPECT_TRUE(value(QStringLiteral("select collected from cnote where cnoteID=1")).isNull());
            EXPECT_EQ(value(QStringLiteral("select undone from cnote_signoff")).toInt(), 1);
        }
    }
    EXPECT_EQ(m_journey->LastError().Message, QString());
    // Once dispatch is undone, the note has no tripid.
    EXPECT_TRUE(value(QStringLiteral("select tripid from cnote where cnoteID=1")).isNull());
    EXPECT_FALSE(m_journey->Undo(ref(1)));
    EXPECT_EQ(m_journey->LastError().Message, QStringLiteral("运单J001没有可撤销的操作。"));
}

TEST_P(JourneySteps, UndoNeedsItsOwnRight)
{
    addNote(1, QStringLiteral("J001"));
    // Dispatch is done as admin, before the clerk who lacks right 16 logs in.
    ASSERT_TRUE(m_journey->Dispatch({ref(1)}, kVehicle));
    logInClerkWithout(16);
    EXPECT_FALSE(m_journey->Undo(ref(1)));
    EXPECT_EQ(m_journey->LastError().Message, kNoRight);
    EXPECT_EQ(states(1), QStringLiteral("已发车/未回/待收"));
    // Only the dispatch line remains in the journal.
    EXPECT_EQ(journal(1).size(), 1);
}

// TEST_P cases run only once the fixture is instantiated, which this line does for JourneySteps.
ORVEL_OFFICE_ENGINES(JourneySteps);
