/*
 * Checks today's alert list against sections worked out separately from the fixed table kNotes.
 * SetUp enters each note and moves it through the journey to its stage. expectedSections applies
 * each section's rule to the same table and sorts the result by note date. listed reloads
 * AlertListModel and reads each section's rows back into a map. The tests change the day settings,
 * the journey start date or the shown programs and compare the two maps. kToday fixes the day that
 * every date rule counts from.
 */
#include "JourneyFixture.h"

#include "hosts/AlertListModel.h"
#include "hosts/AlertSections.h"
#include "platform/system/OfficeCode.h"
#include "platform/upgrade/NoteJourneySchema.h"

#include <QMap>

#include <algorithm>

namespace {

// How far a note has gone.
// SignedAgain: signed on 1 March, that sign-off undone, then signed again.
enum class Stage { Entered, Voided, Dispatched, Arrived, Signed, SignedAgain, ReceiptBack, Remitted, PaidOut };

// One row of the table. number becomes the note's cnoteNumber and date its cnoteDate. departed and
// signedOn are read only for stages that reach dispatch or sign-off. audited chooses smark 02 over
// 01.
struct NoteCase {
    const char* number;
    QDate date;
    Stage stage;
    QDate departed;  // dispatched on
    QDate signedOn;
    bool receipt;    // 签回单
    double money;    // 代收货款
    bool audited;
};

const QDate kToday(2026, 3, 15);

QDate march(int day)
{
    return QDate(2026, 3, day);
}

// Table order gives the notes ids 1 to 16 and breaks ties between equal dates. With kToday on 15
// March, E-LATER is dated after today. The departures on 11, 12 and 15 March let the transit
// setting move D-11, D-12 and D-15 in and out of their section.
const NoteCase kNotes[] = {
    {"E-OLD", march(1), Stage::Entered, {}, {}, false, 0, false},
    {"E-TODAY", march(15), Stage::Entered, {}, {}, true, 0, true},
    {"E-LATER", march(16), Stage::Entered, {}, {}, false, 0, false},
    {"VOID", march(1), Stage::Voided, {}, {}, false, 0, true},
    {"D-11", march(2), Stage::Dispatched, march(11), {}, false, 0, true},
    {"D-12", march(1), Stage::Dispatched, march(12), {}, false, 0, true},
    {"D-15", march(3), Stage::Dispatched, march(15), {}, true, 80, true},
    {"ARR", march(4), Stage::Arrived, march(5), {}, true, 0, false},
    {"S-07", march(2), Stage::Signed, march(3), march(7), true, 0, true},
    {"S-08", march(1), Stage::Signed, march(3), march(8), true, 100, true},
    {"S-NORCPT", march(1), Stage::Signed, march(2), march(1), false, 100, true},
    {"S-14", march(6), Stage::Signed, march(8), march(14), true, 0, true},
    {"S-AGAIN", march(1), Stage::SignedAgain, march(2), march(14), true, 30, true},
    {"BACK", march(1), Stage::ReceiptBack, march(2), march(1), true, 50, true},
    {"REMIT", march(5), Stage::Remitted, march(6), march(14), true, 100, false},
    {"PAID", march(1), Stage::PaidOut, march(2), march(3), true, 100, true},
};

// A receipt is outstanding when the note has been signed for, asks for a receipt, and was signed
// strictly before today minus days. With days 6 the cut-off is 9 March: S-07, S-08 and PAID are
// held, and S-14 is not. ReceiptBack is not among the stages, so BACK is never held.
bool receiptOutstanding(const NoteCase& n, int days)
{
    const bool signedFor =
        n.stage == Stage::Signed || n.stage == Stage::SignedAgain || n.stage == Stage::Remitted || n.stage == Stage::PaidOut;
    return signedFor && n.receipt && n.signedOn < kToday.addDays(-days);
}

// The notes each section should hold, worked out from the notes above; notes dated before
// since (when valid) were entered before the journey began.
QMap<QString, QStringList> expectedSections(int transitDays, int receiptDays, const QDate& since = {})
{
    // Captions are built exactly as the list shows them, with the day counts filled in, because
    // the map keys must match the list's captions character for character. since narrows only
    // 今日待发车, and an invalid since applies no lower bound.
    const struct {
        QString caption;
        std::function<bool(const NoteCase&)> holds;
    } sections[] = {
        {QStringLiteral("今日待发车"),
         [&](const NoteCase& n) { return n.stage == Stage::Entered && n.date <= kToday && (!since.isValid() || n.date >= since); }},
        {QStringLiteral("发车超过%1天未到达").arg(transitDays),
         [&](const NoteCase& n) { return n.stage == Stage::Dispatched && n.departed < kToday.addDays(-transitDays); }},
        {QStringLiteral("已到达未签收"), [](const NoteCase& n) { return n.stage == Stage::Arrived; }},
        {QStringLiteral("回单超过%1天未回").arg(receiptDays), [&](const NoteCase& n) { return receiptOutstanding(n, receiptDays); }},
        {QStringLiteral("代收货款已收未汇回"),
         [](const NoteCase& n) {
             // Money that was collected and not yet remitted: any amount on a note that was
             // signed, signed again, or whose receipt is back. Remitted notes go to the next
             // section, and PaidOut notes to none.
             return n.money > 0 && (n.stage == Stage::Signed || n.stage == Stage::SignedAgain || n.stage == Stage::ReceiptBack);
         }},
        {QStringLiteral("代收货款已汇回未付"), [](const NoteCase& n) { return n.stage == Stage::Remitted; }},
        {QStringLiteral("未审核"), [](const NoteCase& n) { return !n.audited; }},
    };
    QMap<QString, QStringList> expected;
    // A section that holds no note adds no key, and listed likewise adds a key only when it reads
    // a row.
    for (const auto& section : sections) {
        QList<const NoteCase*> held;
        for (const NoteCase& n : kNotes) {
            if (section.holds(n))
                held << &n;
        }
        // Oldest first, then in entry order.
        std::stable_sort(held.begin(), held.end(), [](const NoteCase* a, const NoteCase* b) { return a->date < b->date; });
        for (const NoteCase* n : held)
            expected[section.caption] << QString::fromLatin1(n->number);
    }
    return expected;
}

// Fills the office with every note of kNotes before each test.
class JourneyAlert : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // A failed base setup leaves no office to fill.
        if (HasFatalFailure())
            return;
        // Ids follow table order, so the note at index i gets id i+1. An ASSERT inside prepare
        // stops only prepare; ASSERT_NO_FATAL_FAILURE carries its failure up, stops SetUp and
        // names the note.
        qint64 id = 0;
        for (const NoteCase& n : kNotes)
            ASSERT_NO_FATAL_FAILURE(prepare(++id, n)) << n.number;
    }

    // Adds the note and moves it through the journey to its stage.
    void prepare(qint64 id, const NoteCase& n)
    {
        addNote(id, QString::fromLatin1(n.number), n.receipt, n.money);
        // Date and audit mark are written straight after addNote. 02 marks an audited note, and 01
        // leaves it in 未审核.
        ASSERT_TRUE(db().Execute(QStringLiteral("update cnote set cnoteDate=?, smark=? where cnoteID=?"),
                                 {db().DateValue(n.date), n.audited ? QStringLiteral("02") : QStringLiteral("01"), id})
                        .Run());
        // Every journey call must succeed, and a refusal fails with the journey's own error text.
        // step returns void, so return step(...) is allowed below.
        const auto step = [&](bool done) { ASSERT_TRUE(done) << m_journey->LastError().Message.toStdString(); };
        // A voided note is voided straight from entry and goes no further.
        if (n.stage == Stage::Voided)
            return step(m_journey->Void(ref(id)));
        if (n.stage == Stage::Entered)
            return;
        // The departure time is on the case's departed date, which the transit section compares
        // with today.
        step(m_journey->Dispatch({ref(id)}, {QStringLiteral("沪B1234"), QStringLiteral("陈师傅"), {}, QDateTime(n.departed, QTime(8, 30))}));
        if (n.stage == Stage::Dispatched)
            return;
        step(m_journey->Arrive({ref(id)}));
        if (n.stage == Stage::Arrived)
            return;
        const auto sign = [&](const QDate& on) {
            step(m_journey->Sign(ref(id), {QStringLiteral("李四"), QStringLiteral("证1"), QDateTime(on, QTime(16, 0)), {}, {}}));
        };
        // The first sign-off on 1 March is undone so that only the sign-off on signedOn may count.
        // For S-AGAIN, 1 March would be outstanding under any receipt setting up to 13 days, while
        // 14 March is not.
        if (n.stage == Stage::SignedAgain) {
            sign(march(1));
            step(m_journey->Undo(ref(id)));
        }
        sign(n.signedOn);
        // The receipt comes back on 14 March, which is after BACK's sign-off.
        if (n.stage == Stage::ReceiptBack)
            step(m_journey->ReceiptBack(ref(id), march(14)));
        // PayOut runs only after Remit, so a PaidOut note is remitted first and then paid.
        if (n.stage == Stage::Remitted || n.stage == Stage::PaidOut)
            step(m_journey->Remit({ref(id)}, QStringLiteral("三月")));
        if (n.stage == Stage::PaidOut)
            step(m_journey->PayOut({ref(id)}));
    }

    // The notes of each section listed, and checks each section's count against its rows.
    QMap<QString, QStringList> listed(const AlertListModel::ProgramFilter& shown = [](int) { return true; })
    {
        // A fresh model is loaded for kToday with the given program filter, and by default every
        // program is shown. Each section is a heading row, whose text is the caption and the
        // count, followed by note rows whose first column holds the note number.
        AlertListModel list;
        ErrorInfo error;
        EXPECT_TRUE(list.Reload(&db(), AlertSections::Today(db(), kToday), shown, AlertListModel::kPageSize, &error)) << error.Message.toStdString();
        QMap<QString, QStringList> sections;
        for (const AlertListModel::SectionRows& section : list.Sections()) {
            // count and rows are asserted equal, so every note a section counts must be loaded as
            // a row.
            EXPECT_EQ(section.count, section.rows) << section.caption.toStdString();
            EXPECT_EQ(list.index(section.heading, 0).data().toString(), QStringLiteral("%1：%2 张").arg(section.caption).arg(section.count));
            // Rows heading+1 to heading+rows are the section's notes. For example, heading 0 with
            // rows 3 reads rows 1, 2 and 3.
            for (int row = section.heading + 1; row <= section.heading + section.rows; ++row)
                sections[section.caption] << list.index(row, 0).data().toString();
        }
        return sections;
    }

    void setDays(const QString& key, const QString& days)
    {
        ErrorInfo error;
        // Settings are written as text, so values that are not numbers can be stored and tested.
        ASSERT_TRUE(OfficeCode::WriteSetting(db(), key, days, &error)) << error.Message.toStdString();
    }
};

// Each section holds the notes in its state, in the list's order, with their count.
TEST_P(JourneyAlert, EachSectionListsTheNotesInItsState)
{
    // No setting is written in this test, so the defaults apply.
    EXPECT_EQ(listed(), expectedSections(AlertSections::kDefaultTransitDays, AlertSections::kDefaultReceiptDays));
}

// The day settings move dispatched notes and outstanding receipts in and out of their sections;
// a setting that is not a whole number of 0 or more keeps the default.
TEST_P(JourneyAlert, TheDaySettingsMoveNotesInAndOutOfTheirSections)
{
    // Each case gives both setting texts and the day counts expected from them. 三天 and -1 are not
    // whole numbers of 0 or more, so both fall back to the defaults.
    const struct {
        QString transit;
        QString receipt;
        int transitDays;
        int receiptDays;
    } cases[] = {
        {QStringLiteral("2"), QStringLiteral("0"), 2, 0},
        {QStringLiteral("0"), QStringLiteral("6"), 0, 6},
        {QStringLiteral("10"), QStringLiteral("20"), 10, 20},
        {QStringLiteral("三天"), QStringLiteral("-1"), AlertSections::kDefaultTransitDays, AlertSections::kDefaultReceiptDays},
    };
    // Settings carry over from one case to the next, which is why each case writes both keys
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transit.toStdString() + " / " + c.receipt.toStdString());
        setDays(AlertSections::kTransitDaysKey, c.transit);
        setDays(AlertSections::kReceiptDaysKey, c.receipt);
        EXPECT_EQ(listed(), expectedSections(c.transitDays, c.receiptDays));
    }
}

// An office that had notes before it tracked the journey keeps them out of 今日待发车.
TEST_P(JourneyAlert, NotesFromBeforeTheJourneyAreNotToBeDispatched)
{
    // since 2 March drops E-OLD (1 March) from 今日待发车, and so does 15 March, which keeps E-TODAY.
    // 16 March empties the section, because E-LATER is after today anyway.
    for (const QDate& since : {march(2), march(15), march(16)}) {
        SCOPED_TRACE(since.toString(Qt::ISODate).toStdString());
        setDays(NoteJourneySchema::kSinceKey, since.toString(Qt::ISODate));
        EXPECT_EQ(listed(), expectedSections(AlertSections::kDefaultTransitDays, AlertSections::kDefaultReceiptDays, since));
    }
    // A since that is not an ISO date is ignored, so every entered note up to today is due again.
    setDays(NoteJourneySchema::kSinceKey, QStringLiteral("不是日期"));
    EXPECT_EQ(listed(), expectedSections(AlertSections::kDefaultTransitDays, AlertSections::kDefaultReceiptDays));
}

// Only the notes of programs the operator may open are listed; each row names its note.
TEST_P(JourneyAlert, OnlyTheProgramsShownAreListed)
{
    // OTHER belongs to this second program, has id 900, and is entered and unaudited on 10 March
    // without taking any journey step.
    constexpr int kOther = 650007;
    const QDate otherDate = march(10);
    ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate, smark) values (900, ?, 'OTHER', ?, '01')"),
                             {kOther, db().DateValue(otherDate)})
                    .Run());
    // An entered, unaudited note: in both sections, after the notes dated before it.
    QMap<QString, QStringList> both = expectedSections(AlertSections::kDefaultTransitDays, AlertSections::kDefaultReceiptDays);
    // OTHER goes before the first listed note dated after 10 March: before E-TODAY in 今日待发车 and
    // before E-LATER in 未审核. It goes at the end if no listed note is later.
    for (const QString& caption : {QStringLiteral("今日待发车"), QStringLiteral("未审核")}) {
        QStringList& numbers = both[caption];
        const auto later = std::find_if(numbers.begin(), numbers.end(), [&](const QString& number) {
            // This looks up each listed number's date in kNotes, where every number from
            // expectedSections is found.
            return std::find_if(std::begin(kNotes), std::end(kNotes), [&](const NoteCase& n) { return number == QLatin1String(n.number); })
                       ->date > otherDate;
        });
        numbers.insert(later, QStringLiteral("OTHER"));
    }
    const QMap<QString, QStringList> otherOnly{{QStringLiteral("今日待发车"), {QStringLiteral("OTHER")}},
                                               {QStringLiteral("未审核"), {QStringLiteral("OTHER")}}};
    // With no program shown nothing is listed, so the empty map is expected.
    const struct {
        const char* name;
        QList<int> shown;
        QMap<QString, QStringList> expected;
    } cases[] = {
        {"none", {}, {}},
        {"the note program", {kNoteProgram}, expectedSections(AlertSections::kDefaultTransitDays, AlertSections::kDefaultReceiptDays)},
        {"the other program", {kOther}, otherOnly},
        {"both", {kNoteProgram, kOther}, both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed([&](int program) { return c.shown.contains(program); }), c.expected);
    }
    // NoteAt maps a heading row to no note and a note row to its program and id.
    AlertListModel list;
    ErrorInfo error;
    ASSERT_TRUE(list.Reload(&db(), AlertSections::Today(db(), kToday), [](int program) { return program == kOther; }, AlertListModel::kPageSize, &error));
    ASSERT_FALSE(list.Sections().isEmpty());
    EXPECT_FALSE(list.NoteAt(list.Sections()[0].heading).has_value());
    EXPECT_EQ(list.NoteAt(list.Sections()[0].heading + 1), (DocumentKey{kOther, 900}));
}

ORVEL_OFFICE_ENGINES(JourneyAlert);

}  // namespace
