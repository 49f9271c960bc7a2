/*
 * Checks the money list (RPT_DSHKQD) and the receipt list (RPT_HDQD) against seven notes that
 * SetUp drives through real journey steps. Each test predicts rows and subtotals from the same
 * kNotes table, using moneyState, receiptState and inMarch, and compares them with the grid cells
 * that rows() reads back. refreshed() builds a report from the layout files SetUp writes into a
 * temporary application directory, so SetUp has to run before any report is built. The remaining
 * tests call the list's Remit and PayOut actions and check the scripted dialog prompts and the
 * states left in the database.
 */
#include "JourneySteps.h"
#include "modules/cnote/journey/PayoutFee.h"
#include "modules/cnote/lists/RPT_DSHKQD.h"
#include "modules/cnote/lists/RPT_HDQD.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/NumberText.h"
#include "platform/security/ActionRights.h"
#include "tests/support/GuiApplication.h"
#include "tools/schema/StandardData.h"
#include "tools/schema/StandardLayouts.h"

#include <QItemSelectionModel>
#include <QMap>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A note of the office and the journey it has been through.
struct Prepared {
    qint64 id;
    const char* number;
    const char* shipper;
    const char* date;
    // Whether the note has a receipt to be signed back; only such notes appear in the receipt
    // list.
    bool signedReceipt;
    double goodsMoney;
    std::optional<double> collected;  // taken at sign-off (with a reason when it differs)
    QList<Op> steps;                  // after dispatch, arrival and sign-off, when collected or signed
    // False leaves the note as added, neither dispatched nor signed, so its money stays 待收 and
    // collected and steps are never used.
    bool signs;
};

// Empty step list for notes that stop at sign-off or never sign.
const QList<Op> kNone;

// Every money state and every receipt state, two shippers in March, one note outside March.
const Prepared kNotes[] = {
    {1, "M1", "甲贸易", "2026-03-02", true, 100, {}, kNone, false},                                   // 待收 / 未回
    {2, "M2", "甲贸易", "2026-03-05", true, 250.5, 250.5, kNone, true},                               // 已收 / 未回
    {3, "M3", "乙商行", "2026-03-09", true, 80, 75, {Op::ReceiptBack, Op::Remit}, true},             // 已汇回 / 已回
    {4, "M4", "乙商行", "2026-03-12", false, 1000, 1000, {Op::Remit, Op::PayOut}, true},             // 已付
    {5, "M5", "甲贸易", "2026-03-14", true, 0, {}, {Op::ReceiptBack, Op::ReceiptHandOver}, true},    // no money / 已交客户
    {6, "M6", "乙商行", "2026-02-20", true, 60, {}, kNone, false},                                   // outside March
    {7, "M7", "丙物流", "2026-03-20", true, 33.3, 33.3, {Op::Remit}, true},                          // 已汇回 / 未回
};

// Percentage written as the fee in SetUp; the tests recompute every expected fee from the same
// figure, so the two stay in step.
constexpr double kFeePercent = 2;

// Rounds to whole cents so that sums compare exactly: 250.5 gives 25050, and 33.3 gives 3330 even
// if the binary product falls just below it.
qint64 cents(double amount)
{
    return std::llround(amount * 100);
}

class JourneyLists : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // Skips the rest when the base SetUp has already failed fatally.
        if (HasFatalFailure())
            return;
        GuiApplication();
        m_system.AppInfo().AppPath = m_appDir.path();
        ErrorInfo error;
        ASSERT_TRUE(StandardLayouts::Write(m_appDir.path(), &error)) << error.Message.toStdString();
        // The fee is written with an empty office argument at kFeePercent percent; every payout
        // these tests expect uses it.
        ASSERT_TRUE(PayoutFee::Write(db(), {}, {PayoutFee::Kind::Percent, kFeePercent}, &error)) << error.Message.toStdString();
        // Notes are prepared in table order, each taken through all its steps before the next is
        // added.
        for (const Prepared& n : kNotes)
            prepare(n);
    }

    void prepare(const Prepared& n)
    {
        addNote(n.id, QString::fromUtf8(n.number), n.signedReceipt, n.goodsMoney);
        // Sets the shipper used for grouping, a consignee of 收 plus the number that the receipt
        // list shows, and the date the March range filters on.
        ASSERT_TRUE(db().Execute(QStringLiteral("update cnote set fromName=?, toName=?, endway='上海', cnoteDate=? where cnoteID=?"),
                                 {QString::fromUtf8(n.shipper), QStringLiteral("收") + QString::fromUtf8(n.number),
                                  db().DateValue(QDate::fromString(QString::fromLatin1(n.date), Qt::ISODate)), n.id})
                        .Run());
        if (!n.signs)
            return;
        // Dispatch and arrival come first because sign-off is only accepted on an arrived note.
        ASSERT_TRUE(Perform(*m_journey, Op::Dispatch, ref(n.id)) && Perform(*m_journey, Op::Arrive, ref(n.id)));
        // Every sign-off is at 2026-03-15 09:00, the time the receipt list expects. The reason 短收
        // is given only when the amount taken differs from the goods money, as with M3 (75 against
        // 80), since a difference without a reason is refused.
        const CnoteJourney::SignOff signOff{QStringLiteral("李四"), {}, QDateTime(QDate(2026, 3, 15), QTime(9, 0)), n.collected,
                                            n.collected && *n.collected != n.goodsMoney ? QStringLiteral("短收") : QString()};
        ASSERT_TRUE(m_journey->Sign(ref(n.id), signOff)) << m_journey->LastError().Message.toStdString();
        // Extra steps run in the listed order, so M4 remits before it pays out.
        for (Op op : n.steps)
            ASSERT_TRUE(Perform(*m_journey, op, ref(n.id))) << m_journey->LastError().Message.toStdString();
    }

    // Builds a report for program, loads its layout file selfbb/RPT<program>.txt from the
    // temporary directory, puts the state filter in box 1 and the date range in boxes 3 and 4,
    // with the range always ending 2026-03-31. A failed Refresh counts as a test failure, but the
    // report is still returned for inspection.
    template <typename Report>
    std::unique_ptr<Report> refreshed(int program, const QString& state, const QString& from = QStringLiteral("2026-03-01"))
    {
        auto report = std::make_unique<Report>();
        report->Init(&m_system, program);
        report->DoGetFormStatus(m_appDir.filePath(QStringLiteral("selfbb/RPT%1.txt").arg(program)));
        // An empty state asks for every state.
        report->Box(1)->SetText(state);
        report->Box(3)->SetText(from);
        report->Box(4)->SetText(QStringLiteral("2026-03-31"));
        EXPECT_TRUE(report->Refresh());
        return report;
    }

    // The body rows: waybill number -> the cells of the columns asked, and the subtotal rows by
    // their caption in column 0.
    struct Rows {
        QMap<QString, QStringList> notes;
        QMap<QString, QStringList> totals;
    };
    // Walks every row below the fixed rows. Subtotal rows are keyed by their caption in column 0
    // and all others by the number in column 1, so a repeated key keeps only the last row.
    static Rows rows(const NoteReport& report, const QList<int>& columns)
    {
        const GridModel& grid = report.Grid()->Grid();
        Rows found;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            QStringList cells;
            for (int col : columns)
                cells << grid.TextMatrix(row, col);
            const QString caption = grid.TextMatrix(row, 0);
            if (grid.IsSubtotal(row))
                found.totals.insert(caption, cells);
            else
                found.notes.insert(grid.TextMatrix(row, 1), cells);
        }
        return found;
    }

    // Formats cents the way the expected cells are built, e.g. 718 becomes the NumberText::Plain
    // text for 7.18.
    static QString money(qint64 amount) { return NumberText::Plain(double(amount) / 100); }

    QTemporaryDir m_appDir;
    // Holds scripted answers and records the prompts the list actions open; tests clear it between
    // actions so that only new requests are counted.
    ScriptedDialogs m_dialogs;
};

// The money state a prepared note ends in.
QString moneyState(const Prepared& n)
{
    // PayOut is tested before Remit because M4 has both steps and ends 已付.
    if (!n.signs)
        return QStringLiteral("待收");
    if (n.steps.contains(Op::PayOut))
        return QStringLiteral("已付");
    // Only called for notes with goods money, because the money test drops goods money 0 (M5)
    // before asking.
    return n.steps.contains(Op::Remit) ? QStringLiteral("已汇回") : QStringLiteral("已收");
}

QString receiptState(const Prepared& n)
{
    // Hand-over is checked before ReceiptBack because M5 has both steps and ends 已交客户.
    if (n.steps.contains(Op::ReceiptHandOver))
        return QStringLiteral("已交客户");
    return n.steps.contains(Op::ReceiptBack) ? QStringLiteral("已回") : QStringLiteral("未回");
}

bool inMarch(const Prepared& n)
{
    // Compares the ISO date text, so M6 (2026-02-20) is the only note left out.
    return QString::fromLatin1(n.date).startsWith(QStringLiteral("2026-03"));
}

}  // namespace

// Each state, and none (every state): the notes with goods money in March, per shipper a
// subtotal of 代收货款, 实收货款, 手续费 and 实付金额, and the grand total.
TEST_P(JourneyLists, MoneyListRowsGroupsAndTotals)
{
    // The empty string comes first and asks for all states; then each money state is tried once.
    for (const QString& state : QStringList{QString(), QStringLiteral("待收"), QStringLiteral("已收"), QStringLiteral("已汇回"), QStringLiteral("已付")}) {
        SCOPED_TRACE(state.toStdString());
        const auto report = refreshed<RPT_DSHKQD>(StandardData::kMoneyList, state);
        // Asked columns: shipper, 代收货款, 实收货款, state, 手续费 and 实付金额, in that order for both notes
        // and subtotals.
        const Rows shown = rows(*report, {0, 5, 6, 7, 10, 11});
        QMap<QString, QStringList> notes;
        QMap<QString, QList<qint64>> sums;  // shipper -> money, collected, fee, paid
        for (const Prepared& n : kNotes) {
            // Notes outside March, notes without goods money and notes in another state are not
            // expected; with no state M1, M2, M3, M4 and M7 remain.
            if (!inMarch(n) || n.goodsMoney <= 0 || (!state.isEmpty() && moneyState(n) != state))
                continue;
            // An unsigned note has nothing collected and shows an empty 实收 cell.
            const qint64 collected = n.signs ? cents(*n.collected) : 0;
            const bool paid = n.steps.contains(Op::PayOut);
            // Only paid notes carry a fee: M4's 100000 cents give 2000, so it shows fee 20 and
            // paid 980.
            const qint64 fee = paid ? std::llround(collected * kFeePercent / 100) : 0;
            const QString shipper = QString::fromUtf8(n.shipper);
            notes.insert(QString::fromUtf8(n.number),
                         {shipper, NumberText::Plain(n.goodsMoney), n.signs ? money(collected) : QString(), moneyState(n),
                          paid ? money(fee) : QString(), paid ? money(collected - fee) : QString()});
            QList<qint64>& s = sums[shipper];
            // resize gives four zeroed sums the first time a shipper is seen and leaves existing
            // sums alone afterwards.
            s.resize(4);
            s[0] += cents(n.goodsMoney);
            s[1] += collected;
            s[2] += fee;
            s[3] += paid ? collected - fee : 0;
        }
        EXPECT_EQ(shown.notes, notes);
        QMap<QString, QStringList> totals;
        // With no state this adds up to 1463.8 goods money, 1358.8 collected, fee 20 and 980 paid.
        QList<qint64> all(4);
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            totals.insert(it.key() + QStringLiteral("小计"),
                          {it.key() + QStringLiteral("小计"), money(it.value()[0]), money(it.value()[1]), {}, money(it.value()[2]), money(it.value()[3])});
            for (int i = 0; i < 4; ++i)
                all[i] += it.value()[i];
        }
        // A state that matches no note expects neither subtotals nor a 合计 row.
        if (!sums.isEmpty())
            totals.insert(QStringLiteral("合计"), {QStringLiteral("合计"), money(all[0]), money(all[1]), {}, money(all[2]), money(all[3])});
        EXPECT_EQ(shown.totals, totals);
    }
}

// Remitted notes show their batch and its date; a state that is not one of the chain's refuses.
TEST_P(JourneyLists, MoneyListShowsTheRemittanceAndRefusesAStateNotOfTheChain)
{
    const auto report = refreshed<RPT_DSHKQD>(StandardData::kMoneyList, QStringLiteral("已汇回"));
    const Rows shown = rows(*report, {8, 9});
    // Only M3 and M7 are 已汇回, because M4 has moved on to 已付.
    ASSERT_EQ(shown.notes.keys(), (QStringList{QStringLiteral("M3"), QStringLiteral("M7")}));
    for (const QString& number : shown.notes.keys()) {
        const QVariant batch = value(QStringLiteral("select remitid from cnote where cnoteNumber=?"), {number});
        // Column 8 shows the batch id and column 9 the date part of that batch's remit time.
        EXPECT_EQ(shown.notes[number].value(0), batch.toString());
        EXPECT_EQ(shown.notes[number].value(1),
                  value(QStringLiteral("select remittime from cnote_remit where remitid=?"), {batch}).toString().left(10));
    }

    QStringList errors;
    // The handler is connected before the next refresh so that the refusal text is caught.
    QObject::connect(report.get(), &NoteReport::ErrMessage, [&errors](const QString& text) { errors << text; });
    // 已回 is a receipt state, so the money list refuses it and Refresh returns false.
    report->Box(1)->SetText(QStringLiteral("已回"));
    EXPECT_FALSE(report->Refresh());
    EXPECT_EQ(errors, QStringList{QStringLiteral("状态输入有误，请重新输入！")});
}

// Each receipt state, and none: every note with 签回单 in March, its sign-off time, the dates its
// receipt came back and went to the customer; 票数 per shipper and in all.
TEST_P(JourneyLists, ReceiptListRowsGroupsAndTotals)
{
    for (const QString& state : QStringList{QString(), QStringLiteral("未回"), QStringLiteral("已回"), QStringLiteral("已交客户")}) {
        SCOPED_TRACE(state.toStdString());
        const auto report = refreshed<RPT_HDQD>(StandardData::kReceiptList, state);
        // Asked columns: shipper, consignee, sign-off time, receipt state, date back, date handed
        // over, and 票数.
        const Rows shown = rows(*report, {0, 3, 4, 5, 6, 7, 8});
        QMap<QString, QStringList> notes;
        QMap<QString, int> counts;
        for (const Prepared& n : kNotes) {
            // M4 has no receipt to sign back and M6 is outside March, so with no state the list
            // holds M1, M2, M3, M5 and M7.
            if (!inMarch(n) || !n.signedReceipt || (!state.isEmpty() && receiptState(n) != state))
                continue;
            const QString shipper = QString::fromUtf8(n.shipper);
            const bool back = n.steps.contains(Op::ReceiptBack);
            notes.insert(QString::fromUtf8(n.number),
                         {shipper, QStringLiteral("收") + QString::fromUtf8(n.number), n.signs ? QStringLiteral("2026-03-15 09:00:00") : QString(),
                          receiptState(n), back ? QStringLiteral("2026-03-20") : QString(),
                          n.steps.contains(Op::ReceiptHandOver) ? QStringLiteral("2026-03-15") : QString(), QStringLiteral("1")});
            ++counts[shipper];
        }
        EXPECT_EQ(shown.notes, notes);
        QMap<QString, QString> totals;
        int all = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            // For all states this gives 甲贸易 3 (M1, M2, M5), 乙商行 1, 丙物流 1 and 合计 5.
            totals.insert(it.key() + QStringLiteral("小计"), QString::number(it.value()));
            all += it.value();
        }
        if (all > 0)
            totals.insert(QStringLiteral("合计"), QString::number(all));
        QMap<QString, QString> shownTotals;
        for (auto it = shown.totals.cbegin(); it != shown.totals.cend(); ++it)
            shownTotals.insert(it.key(), it.value().value(6));
        EXPECT_EQ(shownTotals, totals);
    }
}

// 汇回 from the list: the 已收 notes shown go in one batch with the comments typed, then the list
// shows them 已汇回; 付款 pays the 已汇回 notes less the office's fee after the operator confirms.
TEST_P(JourneyLists, RemitAndPayOutFromTheList)
{
    // An empty state shows every note.
    auto report = refreshed<RPT_DSHKQD>(StandardData::kMoneyList, {});
    // The comment holds quotes and a literal %1, and it has to come back stored exactly as typed.
    m_dialogs.AnswerText(QStringLiteral("三月 'O''Brien' %1 批"));
    // On failure the text of the last dialog is printed.
    ASSERT_TRUE(report->Remit()) << (m_dialogs.Requests().isEmpty() ? std::string() : m_dialogs.Requests().constLast().text.toStdString());
    ASSERT_EQ(m_dialogs.TextRequests().size(), 1);
    // Of the notes shown, only M2 is 已收, so the prompt counts one note and 250.5.
    EXPECT_EQ(m_dialogs.TextRequests()[0].prompt, QStringLiteral("汇回1张运单，实收货款合计250.5元。汇回说明："));
    EXPECT_EQ(states(2), QStringLiteral("已签收/未回/已汇回"));
    EXPECT_EQ(value(QStringLiteral("select comments from cnote_remit where remitid=(select remitid from cnote where cnoteID=2)")).toString(),
              QStringLiteral("三月 'O''Brien' %1 批"));
    // The grid is read without a new Refresh, and M2's state cell already shows 已汇回.
    EXPECT_EQ(rows(*report, {7}).notes.value(QStringLiteral("M2")), QStringList{QStringLiteral("已汇回")});

    // M2 (250.5), M3 (75) and M7 (33.3) are 已汇回 now; 2 % of each, to the cent.
    qint64 collected = 0;
    qint64 fees = 0;
    // Worked: 25050, 7500 and 3330 cents give fees of 501, 150 and 67 (66.6 rounded), so 358.8
    // collected, 7.18 fee and 351.62 paid.
    for (double amount : {250.5, 75.0, 33.3}) {
        collected += cents(amount);
        fees += std::llround(cents(amount) * kFeePercent / 100);
    }
    m_dialogs.Clear();
    ASSERT_TRUE(report->PayOut());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("付款3张运单：实收货款%1元，手续费%2元，实付%3元。确定付款吗？")
                                                .arg(money(collected), money(fees), money(collected - fees)));
    // Four notes are 已付: M4 from SetUp and the three just paid.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where moneystate='已付'")).toInt(), 4);
    EXPECT_EQ(cents(value(QStringLiteral("select sum(fee) from cnote_payout where cnoteID in (2, 3, 7)")).toDouble()), fees);

    // Answered no: nothing is paid.
    run(QStringLiteral("update cnote set moneystate='已汇回' where cnoteID=2"));
    report->Refresh();
    m_dialogs.Clear();
    // Answering No makes PayOut return false and leaves M2 unpaid.
    m_dialogs.Answer(DialogAnswer::No);
    EXPECT_FALSE(report->PayOut());
    EXPECT_EQ(states(2), QStringLiteral("已签收/未回/已汇回"));
}

// The rows the operator selected, when several: only their 已收 notes are remitted, and a
// selection without one gets the core's refusal.
TEST_P(JourneyLists, RemitTakesTheSelectedRows)
{
    auto report = refreshed<RPT_DSHKQD>(StandardData::kMoneyList, {});
    // Several rows can be selected at once.
    EXPECT_EQ(report->Grid()->Body()->selectionMode(), QAbstractItemView::ExtendedSelection);
    const GridModel& grid = report->Grid()->Grid();
    QItemSelectionModel* selection = report->Grid()->Body()->selectionModel();
    // Selects whole rows by the waybill number in column 1.
    const auto select = [&](const QStringList& numbers) {
        selection->clearSelection();
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            if (numbers.contains(grid.TextMatrix(row, 1)))
                selection->select(grid.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    // M1 is 待收 and M3 is 已汇回, so the selection holds no 已收 note. It is refused before any comment
    // is asked, and M2, outside the selection, stays 已收.
    select({QStringLiteral("M1"), QStringLiteral("M3")});
    EXPECT_FALSE(report->Remit());
    EXPECT_TRUE(m_dialogs.TextRequests().isEmpty());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("没有选择要汇回的运单。"));
    EXPECT_EQ(states(2), QStringLiteral("已签收/未回/已收"));

    // With M2 in the selection, only M2 is remitted.
    select({QStringLiteral("M1"), QStringLiteral("M2")});
    EXPECT_TRUE(report->Remit());
    EXPECT_EQ(states(2), QStringLiteral("已签收/未回/已汇回"));
}

// Without the right nothing is asked and nothing moves; a note changed since the refresh
// refuses the whole step; both with the core's text.
TEST_P(JourneyLists, RefusalsShowTheCoresText)
{
    const struct {
        const char* name;
        // The right taken from the clerk; 0 keeps the admin logged in and makes the note stale
        // instead.
        int withheld;
        bool (RPT_DSHKQD::*act)();
        qint64 note;
        QString text;
    } cases[] = {
        {"remit without right", ActionRights::Remit, &RPT_DSHKQD::Remit, 2, kNoRight},
        {"pay out without right", ActionRights::PayOut, &RPT_DSHKQD::PayOut, 3, kNoRight},
        {"changed meanwhile", 0, &RPT_DSHKQD::Remit, 2, kChangedMeanwhile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withheld) {
            // Rows for clerk 0900 are cleared before each login, so each withheld case starts from
            // a fresh clerk.
            run(QStringLiteral("delete from xt_rights where userid='0900'"));
            run(QStringLiteral("delete from xt_user where userid='0900'"));
            logInClerkWithout(c.withheld);
        }
        auto report = refreshed<RPT_DSHKQD>(StandardData::kMoneyList, {});
        // Raising the stored version after the refresh leaves the list holding an out-of-date
        // note.
        if (!c.withheld)
            run(QStringLiteral("update cnote set version=version+1 where cnoteID=2"));
        const QString before = states(c.note);
        m_dialogs.Clear();
        EXPECT_FALSE(((*report).*c.act)());
        ASSERT_FALSE(m_dialogs.Requests().isEmpty());
        EXPECT_EQ(m_dialogs.Requests().constLast().text, c.text);
        // Without the right no comment is asked; the stale case is asked for the comment and
        // refused after it.
        EXPECT_EQ(m_dialogs.TextRequests().size(), c.withheld ? 0 : 1);
        EXPECT_EQ(states(c.note), before);
        // Switches back to the admin user so that the next case starts as admin.
        m_system.AppInfo().UserID = value(QStringLiteral("select userid from xt_user where username='admin'")).toString();
    }
}

// TEST_P cases run only once the fixture is instantiated, which this line does for JourneyLists.
ORVEL_OFFICE_ENGINES(JourneyLists);
