/*
 * Tests the change log that the form writes when a note is saved, edited, audited, unaudited or
 * deleted. The fixture saves note W-100 with freight 100 and two goods lines. Each test then reads
 * ChangeLog::History for that id, which lists entries newest first, each with caption, old and new
 * values per line, while records() counts rows of xt_changelog. A table of actions, each run on a
 * freshly built fixture, checks that an action logs just the lines it changed. Further tests cover
 * an unchanged save, refused writes, two stations editing in turn and a reused id.
 */
#include "CnoteFixture.h"

#include "platform/changelog/ChangeLog.h"

#include <functional>

namespace {

using namespace CnoteFields;
using Lines = QList<ChangeLine>;

// gtest picks up this overload to print ChangeLine values in failure messages, as caption: "old"
// -> "new".
void PrintTo(const ChangeLine& line, std::ostream* os)
{
    *os << '{' << line.caption.toStdString() << ": \"" << line.oldValue.toStdString() << "\" -> \"" << line.newValue.toStdString() << "\"}";
}

// Three cells of a goods row, given as UTF-8 text: name, piece count and weight.
struct Goods {
    const char* name;
    const char* piece;
    const char* weight;
};

// Typed into a grid row as the operator does.
void setGoods(CNOTE_S& form, int row, const Goods& goods)
{
    GridModel& model = form.View().Grid()->Grid();
    // Column 3 is never typed, and each logged goods row has an empty third part, as in 布匹 / 3 /
    // / 10.5.
    const std::pair<int, const char*> cells[] = {{1, goods.name}, {2, goods.piece}, {4, goods.weight}};
    for (const auto& [col, text] : cells)
        ASSERT_TRUE(model.setData(model.index(row, col), QString::fromUtf8(text), Qt::EditRole)) << text;
}

// A note W-100 of the standard program made through the form: freight 100, two goods lines.
class CnoteChangeLogTest : public CnoteTest {
protected:
    void SetUp() override
    {
        CnoteTest::SetUp();
        // After a fatal failure in the base SetUp, m_form cannot be relied on, so no note is made.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_form->FileNew());
        m_form->View().ReuseData()->setChecked(false);
        box(Number)->SetText(QStringLiteral("W-100"));
        box(Freight)->SetText(QStringLiteral("100"));
        setGoods(*m_form, 1, {"布匹", "3", "10.5"});
        setGoods(*m_form, 2, {"钢材", "1", "1250.5"});
        // save() asserts, so a refused save here becomes a fatal failure that the table-driven
        // test checks through HasFatalFailure.
        save();
        // m_id keys every history() call, and the reused-id test compares a later note's id
        // against it.
        m_id = m_form->GetID();
    }

    void save(CNOTE_S* form = nullptr)
    {
        // The streamed text is the last dialog's text, so a refused save reports the reason the
        // form gave.
        ASSERT_TRUE((form ? form : m_form.get())->FileSave())
            << (m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString());
    }

    QList<ChangeEntry> history() { return ChangeLog::History(db(), kProgram, m_id); }
    int records() { return value(QStringLiteral("select count(*) from xt_changelog")).toInt(); }

    qint64 m_id = 0;
};

TEST_P(CnoteChangeLogTest, ANewNoteLogsEveryFieldItWasSavedWith)
{
    const QList<ChangeEntry> entries = history();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].action, QStringLiteral("新增"));
    EXPECT_EQ(entries[0].documentNumber, QStringLiteral("W-100"));
    EXPECT_EQ(entries[0].userName, QStringLiteral("admin"));
    // Money shows without trailing zeros (100), the subtotal follows the freight, and a goods line
    // joins its seven cells with " / ", with unset numeric cells shown as 0.
    EXPECT_EQ(entries[0].lines, (Lines{
                                    {"运单号", "", "W-100"},
                                    {"托运日期", "", "2026-03-15"},
                                    {"运费", "", "100"},
                                    {"小计", "", "100"},
                                    {"制单人", "", "admin"},
                                    {"制单日期", "", "2026-03-15"},
                                    {"货物第1行", "", "布匹 / 3 /  / 10.5 / 0 / 0 / 0"},
                                    {"货物第2行", "", "钢材 / 1 /  / 1250.5 / 0 / 0 / 0"},
                                }));
}

// What an action may reach besides the form: the session and the dialog answers.
struct Session {
    AppSystem& system;
    ScriptedDialogs& dialogs;
};

struct Change {
    const char* name;
    std::function<void(Session&, CNOTE_S&)> act;
    const char* action;
    Lines lines;
};

// If FileEdit is refused, the ASSERT returns from edit only, so the change is skipped and a fatal
// failure is recorded.
void edit(CNOTE_S& form, const std::function<void()>& change)
{
    ASSERT_TRUE(form.FileEdit());
    change();
}

TEST_P(CnoteChangeLogTest, EachActionLogsExactlyTheFieldsItChanged)
{
    // Each row names an action, the lambda that performs it on the form, the caption expected on
    // the newest entry and the exact lines it must log. Freight typed as 150.50 is logged as
    // 150.5, and clearing a goods row's name logs that row as removed.
    const Change changes[] = {
        {"fee",
         [](Session&, CNOTE_S& f) { edit(f, [&] { f.View().Box(Freight)->SetText(QStringLiteral("150.50")); }); },
         "修改", {{"运费", "100", "150.5"}, {"小计", "100", "150.5"}}},
        {"goods line added",
         [](Session& t, CNOTE_S& f) { edit(f, [&] { setGoods(f, 3, {"纸箱", "2", "5"}); }); },
         "修改", {{"货物第3行", "", "纸箱 / 2 /  / 5 / 0 / 0 / 0"}}},
        {"goods line removed",
         [](Session&, CNOTE_S& f) { edit(f, [&] { f.View().Grid()->Grid().SetTextMatrix(2, 1, QString()); }); },
         "修改", {{"货物第2行", "钢材 / 1 /  / 1250.5 / 0 / 0 / 0", ""}}},
        {"goods line changed",
         [](Session& t, CNOTE_S& f) { edit(f, [&] { setGoods(f, 1, {"布匹", "4", "10.5"}); }); },
         "修改", {{"货物第1行", "布匹 / 3 /  / 10.5 / 0 / 0 / 0", "布匹 / 4 /  / 10.5 / 0 / 0 / 0"}}},
        {"shipper picked",
         [](Session&, CNOTE_S& f) {
             edit(f, [&] {
                 f.View().Box(FromName)->SetText(QStringLiteral("华联商贸"));
                 f.View().Box(FromAddr)->SetText(QStringLiteral("解放路1号"));
                 f.View().Box(FromPhone)->SetText(QStringLiteral("0571-1234"));
             });
         },
         "修改", {{"托运人单位", "", "华联商贸"}, {"托运人地址", "", "解放路1号"}, {"托运人电话", "", "0571-1234"}}},
        {"audit", [](Session&, CNOTE_S& f) { ASSERT_TRUE(f.Check()); }, "审核",
         {{"审核人", "", "admin"}, {"审核日期", "", "2026-03-15"}}},
        {"unaudit by another operator a day later",
         [](Session& t, CNOTE_S& f) {
             // The note must be audited first. UnCheck by 李四 on the next day then logs the auditor
             // and audit date moving from admin and 2026-03-15 under 弃审.
             ASSERT_TRUE(f.Check());
             t.system.AppInfo().UserName = QStringLiteral("李四");
             t.system.AppInfo().OperationDate = QDate(2026, 3, 16);
             ASSERT_TRUE(f.UnCheck());
         },
         "弃审", {{"审核人", "admin", "李四"}, {"审核日期", "2026-03-15", "2026-03-16"}}},
        {"delete",
         [](Session& t, CNOTE_S& f) {
             // The delete confirmation is answered Yes in advance. FileDelete's result is not
             // asserted; the logged 删除 entry with every field emptied shows that it ran.
             t.dialogs.Answer(DialogAnswer::Yes);
             f.FileDelete();
         },
         "删除",
         {{"运单号", "W-100", ""},
          {"托运日期", "2026-03-15", ""},
          {"运费", "100", ""},
          {"小计", "100", ""},
          {"制单人", "admin", ""},
          {"制单日期", "2026-03-15", ""},
          {"货物第1行", "布匹 / 3 /  / 10.5 / 0 / 0 / 0", ""},
          {"货物第2行", "钢材 / 1 /  / 1250.5 / 0 / 0 / 0", ""}}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // TearDown then SetUp rebuild the fixture, so each action starts from a freshly saved
        // W-100 whose history holds just one 新增 entry.
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Session session{m_system, m_dialogs};
        change.act(session, *m_form);
        // Only field edits leave the form in edit mode and need a save to be logged; audit,
        // unaudit and delete write their entry themselves.
        if (QString::fromUtf8(change.action) == QStringLiteral("修改"))
            save();
        const QList<ChangeEntry> entries = history();
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(entries[0].action, QString::fromUtf8(change.action));
        EXPECT_EQ(entries[0].lines, change.lines);
        // The creation entry must stay the oldest, which confirms that history lists entries
        // newest first.
        EXPECT_EQ(entries.last().action, QStringLiteral("新增"));
    }
}

TEST_P(CnoteChangeLogTest, SavingWithoutAChangeWritesNoRecord)
{
    ASSERT_TRUE(m_form->FileEdit());
    // 100.0 equals the stored 100, so the save finds no change and the count stays at the one
    // creation record.
    box(Freight)->SetText(QStringLiteral("100.0"));
    save();
    EXPECT_EQ(records(), 1);
}

TEST_P(CnoteChangeLogTest, AFailedSaveLeavesNoLogAndNoChange)
{
    // Refusing inserts into cnoteMx fails the save. The log must keep its one record with the 8
    // creation lines, and the freight must still read 100, so nothing of the save survives.
    addRefusal(QStringLiteral("refuse_goods"), QStringLiteral("insert"), QStringLiteral("cnoteMx"), QStringLiteral("goods refused"));
    ASSERT_TRUE(m_form->FileEdit());
    box(Freight)->SetText(QStringLiteral("150"));
    EXPECT_FALSE(m_form->FileSave());
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from xt_changelogline")).toInt(), 8);
    EXPECT_EQ(value(QStringLiteral("select yuanfee from cnote")).toDouble(), 100);
}

TEST_P(CnoteChangeLogTest, ALogThatCannotBeWrittenFailsTheSaveDeleteAuditAndUnaudit)
{
    addRefusal(QStringLiteral("refuse_log"), QStringLiteral("insert"), QStringLiteral("xt_changelog"), QStringLiteral("log refused"));
    // ErrMessage carries the failure text; the failed save must emit it exactly once.
    QSignalSpy errors(m_form.get(), &FormComponent::ErrMessage);
    ASSERT_TRUE(m_form->FileEdit());
    box(Freight)->SetText(QStringLiteral("150"));
    EXPECT_FALSE(m_form->FileSave());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors[0][0].toString().contains(QStringLiteral("无法写入修改记录"))) << errors[0][0].toString().toStdString();
    EXPECT_EQ(value(QStringLiteral("select yuanfee from cnote")).toDouble(), 100);
    // The form keeps the typed 150 after the refusal, so the operator's input is not lost.
    EXPECT_EQ(box(Freight)->Text(), QStringLiteral("150"));

    // Cancelling leaves edit mode, so Check, FileDelete and UnCheck can each be tried while log
    // inserts are refused.
    m_form->FileCancel();
    EXPECT_FALSE(m_form->Check());
    EXPECT_EQ(value(QStringLiteral("select smark from cnote")).toString(), QStringLiteral("01"));
    m_dialogs.Answer(DialogAnswer::Yes);
    EXPECT_FALSE(m_form->FileDelete());
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnoteMx")).toInt(), 2);

    // The mark is set directly so that UnCheck has an audited note to act on without writing a log
    // record first.
    run(QStringLiteral("update cnote set smark='02'"));  // audited at another station
    EXPECT_FALSE(m_form->UnCheck());
    EXPECT_EQ(value(QStringLiteral("select smark from cnote")).toString(), QStringLiteral("02"));
    // Still only the creation record: none of the four refused actions left a log row.
    EXPECT_EQ(records(), 1);
    EXPECT_FALSE(db().InTransaction());
}

// Station B saves what it loaded before station A's change: the save is refused, A's change
// stays and is the only one logged, B keeps its edit in the form and sees A's after a reload.
TEST_P(CnoteChangeLogTest, TwoStationsChangingOneNoteInTurnRefuseTheSecond)
{
    m_system.AppInfo().Station = QStringLiteral("前台1");
    // A second AppSystem on the same database stands for another station. Copying AppInfo and then
    // changing user and station makes its log entries distinguishable.
    AppSystem other;
    ASSERT_TRUE(other.Init(&db(), 0));
    other.AppInfo() = m_system.AppInfo();
    other.AppInfo().UserName = QStringLiteral("王五");
    other.AppInfo().Station = QStringLiteral("前台2");
    auto second = std::make_unique<CNOTE_S>();
    second->Init(&other, kProgram, 0);
    // The second form loads W-100 and enters edit mode before the first form saves its change.
    ASSERT_TRUE(second->RecordTop());
    ASSERT_TRUE(second->FileEdit());

    ASSERT_TRUE(m_form->FileEdit());
    box(Freight)->SetText(QStringLiteral("150"));
    save();
    // Clearing the dialogs leaves only the second form's requests to inspect.
    m_dialogs.Clear();
    second->View().Box(Comments)->SetText(QStringLiteral("易碎"));
    EXPECT_FALSE(second->FileSave());
    ASSERT_FALSE(m_dialogs.Requests().isEmpty());  // after the payment split's question
    EXPECT_EQ(m_dialogs.Requests().last().title, QStringLiteral("提示："));
    EXPECT_EQ(m_dialogs.Requests().last().text, QStringLiteral("单据已被其他用户修改，请刷新后重新操作"));
    EXPECT_EQ(second->View().Box(Comments)->Text(), QStringLiteral("易碎"));
    EXPECT_EQ(value(QStringLiteral("select yuanfee from cnote")).toDouble(), 150);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where comments='易碎'")).toInt(), 0);

    const QList<ChangeEntry> entries = history();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].station, QStringLiteral("前台1"));
    // Only the first station's change is logged, with freight and subtotal both going from 100 to
    // 150.
    EXPECT_EQ(entries[0].lines, (Lines{{"运费", "100", "150"}, {"小计", "100", "150"}}));

    ASSERT_TRUE(second->FileCancel());
    // Cancelling reloads the note, so the second form now shows the first station's 150 in place
    // of its own edit.
    EXPECT_EQ(second->View().Box(Freight)->Text(), QStringLiteral("150"));
}

TEST_P(CnoteChangeLogTest, ANoteThatTakesTheIdOfADeletedOneShowsOnlyItsOwnHistory)
{
    m_dialogs.Answer(DialogAnswer::Yes);
    // Deleting W-100 logs a 删除 record under its id, so a new note that takes the same id must not
    // show that record.
    ASSERT_TRUE(m_form->FileDelete());
    ASSERT_TRUE(m_form->FileNew());
    box(Number)->SetText(QStringLiteral("W-200"));
    save();
    // Ids follow the largest stored on SQLite; a server office takes them from a sequence that
    // never hands one out again.
    if (GetParam() == TestEngine::Sqlite)
        ASSERT_EQ(m_form->GetID(), m_id);
    else
        ASSERT_GT(m_form->GetID(), m_id);
    // History is read for the new note's id, which on SQLite equals the deleted note's; only
    // W-200's creation entry may come back.
    const QList<ChangeEntry> entries = ChangeLog::History(db(), kProgram, m_form->GetID());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].documentNumber, QStringLiteral("W-200"));
    // Three records in all: W-100's creation and deletion, and W-200's creation.
    EXPECT_EQ(records(), 3);
}

ORVEL_OFFICE_ENGINES(CnoteChangeLogTest);

}  // namespace
