/*
 * Drives a FormHost over the fake form components of the HostTest fixture and checks, command by
 * command, which calls reach the form, which events and dialogs come out, which state the host
 * ends in and which toolbar commands are enabled. The fake form records each call it receives in
 * its "calls" property and takes switches such as "dirty", "failing", "audited", "notApplying" and
 * "printFileBytes" from its own properties. Each test therefore sets those switches, runs a
 * command through Run, a key or a parameter list, and compares what was recorded since its last
 * check. FormHostRightsTest also grants operator rights in the database before opening, so the
 * same commands can be checked as refused.
 */
#include "HostFixture.h"
#include "hosts/ChangeHistoryModel.h"
#include "hosts/ChangeHistoryView.h"
#include "hosts/FormHost.h"
#include "hosts/HostToolBar.h"
#include "hosts/SearchDialog.h"
#include "platform/contracts/FormComponent.h"
#include "platform/contracts/PvData.h"
#include "platform/parameters/ParameterList.h"
#include "tests/support/PdfTools.h"
#include "tests/support/RecordingPrintPresenter.h"

#include <QAction>
#include <QTest>

namespace {

using C = HostCommand;

// Needs a component: after a failed Py_Init, Component() is null, so call this only after a
// successful init.
QStringList calls(const FormHost& host)
{
    return host.Component()->property("calls").toStringList();
}

// The calls made since the last call of this function.
QStringList newCalls(const FormHost& host, qsizetype* seen)
{
    // *seen counts the calls already consumed; with 5 recorded and *seen at 3, mid returns the
    // last two and *seen becomes 5.
    const QStringList all = calls(host);
    const QStringList fresh = all.mid(*seen);
    *seen = all.size();
    return fresh;
}

// A command counts as enabled only if the toolbar has an action for it and that action is enabled,
// so a host without a form yields an empty set.
QSet<C> enabledCommands(const FormHost& host)
{
    QSet<C> enabled;
    for (const HostCommandInfo& info : HostCommands()) {
        const QAction* action = host.ToolBar()->Action(info.command);
        if (action && action->isEnabled())
            enabled.insert(info.command);
    }
    return enabled;
}

// Expected set while the form is in New or Edit state; navigation stays on because the host itself
// leaves the edit first, by cancelling, saving or asking.
const QSet<C> kEditing{C::Save, C::Cancel, C::First, C::Previous, C::Next, C::Last, C::Close};
// Expected set in Browse state for an operator holding every right; UnCheck is not in it, matching
// a note that is not audited.
const QSet<C> kBrowsing{C::New,          C::Edit,     C::Delete,       C::First, C::Previous, C::Next,
                        C::Last,         C::Find,     C::FindNext,     C::Filter, C::Refresh, C::Check,
                        C::PrintPreview, C::Print,    C::PrintSetup,   C::History, C::Close};

// The text is converted from UTF-8 so that the Chinese literals in the step tables compare equal
// to what the host emits.
RecordedEvent message(const char* text)
{
    return {QStringLiteral("message"), {QString::fromUtf8(text)}};
}

// Emitted after each navigation or refresh, with no values.
const RecordedEvent kRefreshed{QStringLiteral("formrefreshed"), {}};
// Emitted when Close goes through, carrying true.
const RecordedEvent kUnload{QStringLiteral("unload"), {true}};

class FormHostTest : public HostTest {
protected:
    // Starts recording the host's events, then drops the startup events and marks the startup
    // calls as seen, so each test begins with empty takeEvents and newCalls. The first init value
    // reaches the form's Init call (42 gives "Init:…:42"); the second is the window mode. A failed
    // ASSERT here returns only from open, so the calling test continues.
    void open(int mode = 0, int program = kFakeFormProgram)
    {
        watch(m_host);
        // The streamed LastError message explains a failed init in the test output.
        ASSERT_TRUE(m_host.Py_Init(&m_system, nullptr, program, {0, mode})) << m_host.LastError().Message.toStdString();
        takeEvents();
        m_seen = calls(m_host).size();
    }
    // Sets a switch on the fake form; it only affects calls made after this.
    void setForm(const char* name, const QVariant& value) { m_host.Component()->setProperty(name, value); }
    // Shows the host active with the focus in the form, so that keys reach it.
    void showFocused()
    {
        m_host.show();
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        m_host.Component()->setFocus();
    }

    // Reused by every test; open may be called again on it to load another program.
    FormHost m_host;
    // Calls already consumed by newCalls; open resets it to the startup count.
    qsizetype m_seen = 0;
};

TEST_F(FormHostTest, DrivesTheFormThroughNewSaveCancelNavigationAndClose)
{
    open();
    // Right after open in mode 0 the form browses.
    EXPECT_EQ(enabledCommands(m_host), kBrowsing);

    // dirtyBefore and failing are the form's switches for this step; result, state, calls and
    // events are what the step must produce.
    struct Step {
        C command;
        bool dirtyBefore;
        QStringList failing;
        bool result;
        FormState state;
        QStringList calls;
        QList<RecordedEvent> events;
    };
    // What the host emits when the fake form refuses FileSave; the text names the form and the
    // refused call.
    const RecordedEvent refused{QStringLiteral("errmessage"),
                            {QStringLiteral("FakeForm-->FileSave::refused"), 8, QStringLiteral("Fake900001")}};
    // Traces the edge cases: a refused Save keeps New and returns false; the following Next finds
    // the form clean, so it cancels silently before moving; Close from a clean Edit cancels, then
    // unloads and ends in Browse.
    const QList<Step> steps{
        {C::New, false, {}, true, FormState::New, {"FileNew"}, {message("正在新增单据...")}},
        {C::Cancel, false, {}, true, FormState::Browse, {"FileCancel"}, {message("")}},
        {C::Edit, false, {}, true, FormState::Edit, {"FileEdit"}, {message("正在修改单据中...")}},
        {C::Save, true, {}, true, FormState::Browse, {"FileSave"}, {message("保存单据成功！")}},
        {C::Next, false, {}, true, FormState::Browse, {"RecordNext"}, {kRefreshed}},
        {C::Previous, false, {}, true, FormState::Browse, {"RecordPrevious"}, {kRefreshed}},
        {C::Last, false, {}, true, FormState::Browse, {"RecordBottom"}, {kRefreshed}},
        {C::First, false, {}, true, FormState::Browse, {"RecordTop"}, {kRefreshed}},
        {C::New, false, {}, true, FormState::New, {"FileNew"}, {message("正在新增单据...")}},
        {C::Save, true, {"FileSave"}, false, FormState::New, {"FileSave"}, {refused}},
        // Not dirty any more: leaving the new state drops it without a question.
        {C::Next, false, {}, true, FormState::Browse, {"FileCancel", "RecordNext"}, {message(""), kRefreshed}},
        {C::Delete, false, {}, true, FormState::Browse, {"FileDelete"}, {}},
        {C::Refresh, false, {}, true, FormState::Browse, {"Refresh"}, {kRefreshed}},
        {C::Edit, false, {}, true, FormState::Edit, {"FileEdit"}, {message("正在修改单据中...")}},
        {C::Close, false, {}, true, FormState::Browse, {"FileCancel"}, {message(""), kUnload}},
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << HostCommandFor(step.command).text);
        // Both switches are set on every step, so nothing from an earlier step carries over.
        setForm("dirty", step.dirtyBefore);
        setForm("failing", step.failing);
        EXPECT_EQ(m_host.Run(step.command), step.result);
        EXPECT_EQ(m_host.State(), step.state);
        EXPECT_EQ(newCalls(m_host, &m_seen), step.calls);
        EXPECT_EQ(takeEvents(), step.events);
        // The enabled set depends only on the state the step ends in.
        EXPECT_EQ(enabledCommands(m_host), step.state == FormState::Browse ? kBrowsing : kEditing);
    }
    // dirty is true only on Save steps, and saving asks nothing, so no question is ever raised.
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

// Each case starts from a dirty Edit: Yes saves and goes on, No cancels and goes on, Cancel stops
// with no form call, and Yes with a refused save stops after the attempt, so Close does not
// unload.
TEST_F(FormHostTest, AsksBeforeLeavingUnsavedEdits)
{
    struct Case {
        C command;
        DialogAnswer answer;
        QStringList failing;
        bool result;
        QStringList calls;
        bool unloads;
    };
    const QList<Case> cases{
        {C::Close, DialogAnswer::Yes, {}, true, {"FileSave"}, true},
        {C::Close, DialogAnswer::No, {}, true, {"FileCancel"}, true},
        {C::Close, DialogAnswer::Cancel, {}, false, {}, false},
        {C::Close, DialogAnswer::Yes, {"FileSave"}, false, {"FileSave"}, false},
        {C::Next, DialogAnswer::Yes, {}, true, {"FileSave", "RecordNext"}, false},
        {C::Next, DialogAnswer::No, {}, true, {"FileCancel", "RecordNext"}, false},
        {C::Next, DialogAnswer::Cancel, {}, false, {}, false},
        {C::New, DialogAnswer::No, {}, true, {"FileCancel", "FileNew"}, false},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << HostCommandFor(c.command).text << " answer " << int(c.answer));
        // FileEdit and the edit message are consumed here, so only the command under test is
        // compared.
        ASSERT_TRUE(m_host.Run(C::Edit));
        newCalls(m_host, &m_seen);
        setForm("dirty", true);
        setForm("failing", c.failing);
        m_dialogs.Clear();
        m_dialogs.Answer(c.answer);
        takeEvents();

        EXPECT_EQ(m_host.Run(c.command), c.result);
        EXPECT_EQ(newCalls(m_host, &m_seen), c.calls);
        EXPECT_EQ(takeEvents().contains(kUnload), c.unloads);
        // Exactly one question is asked per command, even when the answer leads to two form calls.
        ASSERT_EQ(m_dialogs.Requests().size(), 1);
        EXPECT_EQ(m_dialogs.Requests().front(),
                  (DialogRequest{DialogIcon::Question, QStringLiteral("提示："), QStringLiteral("当前单据已修改，是否保存？"),
                                 DialogButtons::YesNoCancel}));
        // Resets the switches and cancels so the next case's Edit starts from Browse; the cancel
        // calls are consumed.
        setForm("failing", QStringList());
        setForm("dirty", false);
        m_host.Run(C::Cancel);
        newCalls(m_host, &m_seen);
    }
}

// Mode 0 and 3 go to the top record, 1 starts a new note without navigating, and 2 goes to the top
// record and then edits it.
TEST_F(FormHostTest, ModeOfTheWindowChoosesTheFirstCommand)
{
    struct Case {
        int mode;
        QStringList calls;
        FormState state;
    };
    const QList<Case> cases{
        {0, {"RecordTop"}, FormState::Browse},
        {1, {"FileNew"}, FormState::New},
        {2, {"RecordTop", "FileEdit"}, FormState::Edit},
        {3, {"RecordTop"}, FormState::Browse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A fresh host per case, with no watch call.
        FormHost host;
        ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeFormProgram, {42, c.mode}));
        // Init and DoGetFormStatus always come before the mode's first command.
        EXPECT_EQ(calls(host), QStringList({"Init:900001:42", "DoGetFormStatus"}) + c.calls);
        EXPECT_EQ(host.State(), c.state);
    }
}

TEST_F(FormHostTest, FindAndFilterDialogsBuildTheSearchDefinition)
{
    open();
    int shown = 0;
    // Replaces the modal dialog: fills two lines, checks that a column the dialog does not offer
    // is refused, and accepts by returning true.
    m_host.SetDialogRunner([&shown](SearchDialog& dialog) {
        ++shown;
        EXPECT_TRUE(dialog.SetLine(0, QStringLiteral("cnoteNumber"), SearchDialog::Comparison::Like, QStringLiteral("A12")));
        EXPECT_TRUE(dialog.SetLine(1, QStringLiteral("startway"), SearchDialog::Comparison::Equal, QStringLiteral("上海")));
        EXPECT_FALSE(dialog.SetLine(2, QStringLiteral("notOffered"), SearchDialog::Comparison::Equal, QStringLiteral("x")));
        return true;
    });

    struct Case {
        C command;
        int slot;   // k of [.][i][k]
    };
    for (const Case& c : {Case{C::Find, 1}, Case{C::Filter, 0}}) {
        SCOPED_TRACE(c.slot);
        ASSERT_TRUE(m_host.Run(c.command));
        // lastPvData is a pair of lists, values then columns, each holding one list per dialog
        // line; within a line, slot 1 is filled for Find and slot 0 for Filter.
        const QVariantList pv = m_host.Component()->property("lastPvData").toList();
        ASSERT_EQ(pv.size(), 2);
        const QVariantList values = pv.at(0).toList();
        const QVariantList columns = pv.at(1).toList();
        // Three lines: the third keeps the dialog's first column with an empty value.
        ASSERT_EQ(values.size(), 3);
        EXPECT_EQ(values.at(0).toList().at(c.slot), "A12");
        // The column entry is the column name followed by the comparison's operator, Like giving
        // "like" and Equal giving "=".
        EXPECT_EQ(columns.at(0).toList().at(c.slot), "cnoteNumber like");
        EXPECT_EQ(values.at(1).toList().at(c.slot), "上海");
        EXPECT_EQ(columns.at(1).toList().at(c.slot), "startway =");
        EXPECT_EQ(values.at(2).toList().at(c.slot), "");
        // The other command's slot stays invalid, so a Find does not also set a filter and vice
        // versa.
        EXPECT_FALSE(values.at(0).toList().at(1 - c.slot).isValid());
        EXPECT_FALSE(columns.at(0).toList().at(1 - c.slot).isValid());
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList({"Find", "Filter"}));
    // FindNext reaches the form as its own call.
    EXPECT_TRUE(m_host.Run(C::FindNext));
    EXPECT_EQ(calls(m_host).last(), "FindNext");
}

TEST_F(FormHostTest, ACancelledDialogSearchesNothing)
{
    open();
    // A dialog answered with false: Run returns false and neither Find nor Filter reaches the
    // form.
    m_host.SetDialogRunner([](SearchDialog&) { return false; });
    EXPECT_FALSE(m_host.Run(C::Find));
    EXPECT_FALSE(m_host.Run(C::Filter));
    EXPECT_TRUE(newCalls(m_host, &m_seen).isEmpty());
}

TEST_F(FormHostTest, FilterWithEmptyValuesStillHandsOnLinesSoTheFormDropsItsFilter)
{
    open();
    // Accepts the dialog untouched, so every line has an empty value; all kLineCount lines are
    // still handed on so the form can drop an earlier filter.
    m_host.SetDialogRunner([](SearchDialog&) { return true; });
    ASSERT_TRUE(m_host.Run(C::Filter));
    const auto data = PvData::FromVariant(m_host.Component()->property("lastPvData"));
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->LineCount(), SearchDialog::kLineCount);
    for (int i = 0; i < data->LineCount(); ++i)
        EXPECT_TRUE(data->Value(i, PvData::FilterSlot).toString().isEmpty());
}

// After a successful Check or UnCheck the host tells the form the new audit status through
// DoSetStatus and swaps which of the two actions is enabled.
TEST_F(FormHostTest, AuditCallsDoSetStatusWithTheNewState)
{
    open();
    ASSERT_TRUE(m_host.CanAudit());
    EXPECT_TRUE(m_host.Run(C::Check));
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList({"Check", "DoSetStatus:check:true"}));
    EXPECT_FALSE(m_host.ToolBar()->Action(C::Check)->isEnabled());
    EXPECT_TRUE(m_host.ToolBar()->Action(C::UnCheck)->isEnabled());
    EXPECT_TRUE(m_host.Run(C::UnCheck));
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList({"UnCheck", "DoSetStatus:check:false"}));

    // When the form refuses Check, DoSetStatus is not called and Run returns false.
    setForm("failing", QStringList{"Check"});
    EXPECT_FALSE(m_host.Run(C::Check));
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList({"Check"}));
}

TEST_F(FormHostTest, AFormWithoutAuditGetsNoAuditCommands)
{
    // For this program CanAudit is false, the audit actions are hidden and Run refuses them
    // without reaching the form.
    open(0, kFakeFormNoAuditProgram);
    EXPECT_FALSE(m_host.CanAudit());
    EXPECT_FALSE(m_host.ToolBar()->Action(C::Check)->isVisible());
    EXPECT_FALSE(m_host.ToolBar()->Action(C::UnCheck)->isVisible());
    EXPECT_FALSE(m_host.Run(C::Check));
    EXPECT_TRUE(newCalls(m_host, &m_seen).isEmpty());
}

// The presenter records the mode each time the host hands it a PDF; Print maps to the form call
// DoPrint while the other two use their own names, and no command emits an event.
TEST_F(FormHostTest, PrintCommandsHandThePrintFileToTheEngineInTheirMode)
{
    RecordingPrintPresenter presenter;
    open();
    const struct {
        C command;
        PrintMode mode;
        const char* call;
    } cases[] = {
        {C::PrintPreview, PrintMode::Preview, "PrintPreview"},
        {C::Print, PrintMode::Print, "DoPrint"},
        {C::PrintSetup, PrintMode::Setup, "PrintSetup"},
    };
    for (const auto& c : cases) {
        presenter.modes.clear();
        EXPECT_TRUE(m_host.Run(c.command)) << c.call;
        EXPECT_EQ(presenter.modes, QList<PrintMode>{c.mode}) << c.call;
        EXPECT_EQ(newCalls(m_host, &m_seen), QStringList{QString::fromUtf8(c.call)});
        EXPECT_TRUE(takeEvents().isEmpty()) << c.call;
        // The fake form's print file renders to three pages, and page 1 carries the note number.
        EXPECT_EQ(PdfTools::Pages(presenter.LastPdf()), 3) << c.call;
        EXPECT_TRUE(PdfTools::Text(presenter.LastPdf(), 1).contains(QStringLiteral("No. note1"))) << c.call;
    }
}

// Two failure paths: the form refusing DoPrint stops before the presenter is asked; a failing
// presenter is asked once in Print mode and the host reports its message behind the print-failure
// prefix.
TEST_F(FormHostTest, NothingPrintsWhenThePrintFileOrTheEngineFails)
{
    RecordingPrintPresenter presenter;
    open();
    ASSERT_TRUE(m_host.Run(C::Print));  // leaves a print file behind
    takeEvents();
    // Cleared so the checks below see only the modes of the failing runs.
    presenter.modes.clear();

    setForm("failing", QStringList{"DoPrint"});
    EXPECT_FALSE(m_host.Run(C::Print));
    EXPECT_TRUE(presenter.modes.isEmpty());
    EXPECT_EQ(takeEvents(), QList<RecordedEvent>({{"errmessage", {"FakeForm-->DoPrint::refused", 8, "Fake900001"}}}));

    setForm("failing", QStringList{});
    presenter.failure = QStringLiteral("没有可用的打印机");
    EXPECT_FALSE(m_host.Run(C::Print));
    EXPECT_EQ(presenter.modes, QList<PrintMode>{PrintMode::Print});
    EXPECT_EQ(takeEvents(), QList<RecordedEvent>({{"errmessage", {"打印失败：没有可用的打印机", 8, "OrvelEdit"}}}));
}

// A print file whose table claims more cells than it holds is refused before anything is
// reserved or printed.
TEST_F(FormHostTest, APrintFileWithCountsBeyondItsCellsPrintsNothing)
{
    // The cells hold one row of two cells. Case one claims too many rows, case two too many
    // columns; case three claims both and is reported for its rows, so rows are checked before
    // columns.
    RecordingPrintPresenter presenter;
    open();
    const struct {
        const char* columns;
        const char* rows;
        const char* reason;
    } cases[] = {
        {"8", "2000000000", "claims 2000000000 rows but holds 1"},
        {"2000000000", "1", "claims 2000000000 columns but row 0 holds 2"},
        {"2000000000", "2000000000", "claims 2000000000 rows but holds 1"},
    };
    for (const auto& c : cases) {
        // %1 becomes the claimed column count and %2 the claimed row count.
        setForm("printFileBytes", QStringLiteral(R"({"format": "orvel-print", "version": 1, "sections": [{"fields": [],
            "tables": [{"name": "kvGrid", "columns": %1, "rows": %2, "cells": [["行号", "货物名称"]]}]}]})")
                                      .arg(QLatin1String(c.columns), QLatin1String(c.rows))
                                      .toUtf8());
        EXPECT_FALSE(m_host.Run(C::Print)) << c.reason;
        EXPECT_TRUE(presenter.modes.isEmpty()) << c.reason;
        const QList<RecordedEvent> events = takeEvents();
        // The refusal is the only event, and the presenter is never reached.
        ASSERT_EQ(events.size(), 1) << c.reason;
        const QString text = events[0].values.value(0).toString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("打印失败：")) && text.endsWith(QStringLiteral("table \"kvGrid\" ") + QLatin1String(c.reason)))
            << text.toStdString();
        EXPECT_EQ(events[0].values.value(1).toInt(), 8);
    }
}

// The copy count of the system settings holds from 1 to 9; any other value prints one copy per
// caption (three by default) and leaves a warning in the run log only (level 1).
TEST_F(FormHostTest, WaybillCopyCountOutsideOneToNinePrintsTheDefaultCopies)
{
    // Cases trace the rule: values above 9, 0, negatives and non-numbers warn and print 3 pages; "
    // 2 " is trimmed and prints 2; an empty value prints 3 with no warning.
    RecordingPrintPresenter presenter;
    open();
    const struct {
        const char* count;
        int pages;
        bool warned;
    } cases[] = {
        {"2147483647", 3, true}, {"100000", 3, true}, {"10", 3, true}, {"0", 3, true},
        {"-2", 3, true},         {"两份", 3, true},   {"9", 9, false}, {"1", 1, false},
        {" 2 ", 2, false},       {"", 3, false},
    };
    for (const auto& c : cases) {
        // Each case replaces the single setting row before printing.
        run(QStringLiteral("delete from xt_accinformation where item_code='waybillcopycount'"));
        run(QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) values ('system', 'waybillcopycount', ?)"),
            {QString::fromUtf8(c.count)});
        EXPECT_TRUE(m_host.Run(C::Print)) << c.count;
        EXPECT_EQ(PdfTools::Pages(presenter.LastPdf()), c.pages) << c.count;
        const QList<RecordedEvent> events = takeEvents();
        if (c.warned) {
            // The warning is the only event; it names the setting and carries 1 as its second
            // value.
            ASSERT_EQ(events.size(), 1) << c.count;
            EXPECT_TRUE(events[0].values.value(0).toString().contains(QStringLiteral("waybillcopycount"))) << c.count;
            EXPECT_EQ(events[0].values.value(1).toInt(), 1) << c.count;
        } else {
            EXPECT_TRUE(events.isEmpty()) << c.count;
        }
    }
}

// Setting an sID parameter of type LongText makes the host run Find with one line on the key
// column, comparing with "=", the value passed on unchanged with its quote.
TEST_F(FormHostTest, TextRecordIdIsFoundInTheFormsKeyColumn)
{
    open();
    auto parameters = std::make_shared<ParameterList>();
    parameters->Add(QStringLiteral("sID"), QStringLiteral("A'001"), ParameterList::LongText);
    m_host.SetParameters(parameters);
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList({"Find"}));
    const auto data = PvData::FromVariant(m_host.Component()->property("lastPvData"));
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->LineCount(), 1);
    EXPECT_EQ(data->ColumnText(0, PvData::FindSlot), "cnoteNumber =");
    EXPECT_EQ(data->Value(0, PvData::FindSlot), "A'001");
    // Parameters hands back the same shared object that was set.
    EXPECT_EQ(m_host.Parameters(), parameters);
}

// Each failure is stored in LastError and also emitted as an errmessage event with 1 and
// "OrvelEdit"; the host is then left with no form, no enabled command, and Run returning false.
TEST_F(FormHostTest, UnknownProgramOrWrongComponentMakesPyInitFalse)
{
    struct Case {
        int program;
        QString error;
    };
    // The first program has no paired component, the second's component is not registered in the
    // test system, the third's component is a report and no entry form.
    const QList<Case> cases{
        {123456, QStringLiteral("no component is paired with program 123456")},
        {StandardData::kNoteProgram, QStringLiteral("component CNOTE.CNOTE_S is not registered")},
        {kFakeReportProgram, QStringLiteral("the component of program 900003 is no entry form")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        FormHost host;
        watch(host);
        EXPECT_FALSE(host.Py_Init(&m_system, nullptr, c.program, {0, 0}));
        EXPECT_EQ(host.LastError().Message, c.error);
        EXPECT_EQ(takeEvents(), QList<RecordedEvent>({{QStringLiteral("errmessage"), {c.error, 1, QStringLiteral("OrvelEdit")}}}));
        EXPECT_EQ(host.Component(), nullptr);
        EXPECT_TRUE(enabledCommands(host).isEmpty());
        EXPECT_FALSE(host.Run(C::New));
    }
}

TEST_F(FormHostTest, ClearSavesTheLayoutAndReleasesTheForm)
{
    open();
    // A QPointer so the test can see the form being destroyed by Clear.
    QPointer<QWidget> form = m_host.Component();
    const QStringList before = calls(m_host);
    m_host.Clear();
    EXPECT_TRUE(form.isNull());
    const QList<RecordedEvent> events = takeEvents();
    ASSERT_FALSE(events.isEmpty());
    // The form is gone, so its recorded calls are read from the last "property" event instead:
    // DoSaveFormStatus and Clear reach it before it is released.
    EXPECT_EQ(events.last().name, "property");
    EXPECT_EQ(events.last().values.value(1).toStringList(), before + QStringList({"DoSaveFormStatus", "Clear"}));
    EXPECT_EQ(m_host.Component(), nullptr);
    EXPECT_FALSE(m_host.IsDirty());
    EXPECT_TRUE(enabledCommands(m_host).isEmpty());
    // A second Clear on an empty host must not fail.
    m_host.Clear();
}

// SaveChanges returns true without any call while the form is clean; when dirty it saves and the
// host goes back to Browse.
TEST_F(FormHostTest, SaveChangesSavesOnlyWhenDirty)
{
    open();
    EXPECT_TRUE(m_host.SaveChanges());
    EXPECT_TRUE(newCalls(m_host, &m_seen).isEmpty());
    ASSERT_TRUE(m_host.Run(C::Edit));
    setForm("dirty", true);
    EXPECT_TRUE(m_host.IsDirty());
    EXPECT_TRUE(m_host.SaveChanges());
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList({"FileEdit", "FileSave"}));
    EXPECT_EQ(m_host.State(), FormState::Browse);
}

TEST_F(FormHostTest, ShortcutsRunTheirCommands)
{
    open();
    showFocused();

    // From the calls below: F2 starts a new note, Escape cancels, PageDown and PageUp navigate and
    // F3 finds the next match.
    QTest::keyClick(m_host.Component(), Qt::Key_F2);
    EXPECT_EQ(m_host.State(), FormState::New);
    QTest::keyClick(m_host.Component(), Qt::Key_Escape);
    EXPECT_EQ(m_host.State(), FormState::Browse);
    QTest::keyClick(m_host.Component(), Qt::Key_PageDown);
    QTest::keyClick(m_host.Component(), Qt::Key_PageUp);
    QTest::keyClick(m_host.Component(), Qt::Key_F3);
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList({"FileNew", "FileCancel", "RecordNext", "RecordPrevious", "FindNext"}));
}

}  // namespace

namespace {

// Runs the host as an operator whose rights each test grants, so refused commands can be checked.
class FormHostRightsTest : public FormHostTest {
protected:
    // A refused print command must not reach the print windows.
    RecordingPrintPresenter m_presenter;

    // Opens the fake form as operator u02 holding exactly rights on it.
    void openAs(const QList<int>& rights)
    {
        // Grants are added to what is already in the database, so the tests delete the operator's
        // rights before each case.
        for (int right : rights)
            grant(QStringLiteral("u02"), kFakeFormProgram, right);
        m_system.AppInfo().UserID = QStringLiteral("u02");
        open();
    }
};

TEST_F(FormHostRightsTest, ACommandWithoutItsRightIsDisabledAndRefused)
{
    const struct {
        const char* name;
        QList<int> rights;
        QSet<C> refused;
    } cases[] = {
        {"open only", {1}, {C::New, C::Edit, C::Delete, C::Check, C::PrintPreview, C::Print, C::PrintSetup}},
        {"new", {1, 2}, {C::Edit, C::Delete, C::Check, C::PrintPreview, C::Print, C::PrintSetup}},
        {"change and audit", {1, 3, 5}, {C::New, C::Delete, C::PrintPreview, C::Print, C::PrintSetup}},
        {"print", {1, 7}, {C::New, C::Edit, C::Delete, C::Check}},
        {"all but delete", {1, 2, 3, 5, 6, 7, 8}, {C::Delete}},
        {"every action", {1, 2, 3, 4, 5, 6, 7, 8}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from xt_rights where userid='u02'"));
        openAs(c.rights);
        // Each command without its right drops out of the browsing set.
        EXPECT_EQ(enabledCommands(m_host), kBrowsing - c.refused);
        // Every refused command raises exactly one dialog with the no-right text.
        for (C command : c.refused) {
            m_dialogs.Clear();
            EXPECT_FALSE(m_host.Run(command));
            ASSERT_EQ(m_dialogs.Requests().size(), 1);
            EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前操作没有权限！"));
        }
        // No refused command reaches the form, the print windows or the state.
        EXPECT_TRUE(newCalls(m_host, &m_seen).isEmpty());
        EXPECT_TRUE(m_presenter.modes.isEmpty());
        EXPECT_EQ(m_host.State(), FormState::Browse);
    }
}

// 弃审 of an audited note needs its own right: the right to audit does not give it.
TEST_F(FormHostRightsTest, UnauditNeedsItsOwnRight)
{
    const struct {
        const char* name;
        QList<int> rights;
        bool allowed;
    } cases[] = {
        {"audit only", {1, 5}, false},
        {"unaudit only", {1, 6}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from xt_rights where userid='u02'"));
        openAs(c.rights);
        // The form reports the note as audited only after Refresh, so the host rereads the status
        // before UnCheck is checked.
        setForm("audited", true);
        ASSERT_TRUE(m_host.Run(C::Refresh));
        EXPECT_EQ(m_host.ToolBar()->Action(C::UnCheck)->isEnabled(), c.allowed);
        m_dialogs.Clear();
        EXPECT_EQ(m_host.Run(C::UnCheck), c.allowed);
        EXPECT_EQ(newCalls(m_host, &m_seen).contains(QStringLiteral("UnCheck")), c.allowed);
        EXPECT_EQ(m_dialogs.Requests().size(), c.allowed ? 0 : 1);
    }
}

// A window opened for a new or a changed note (mode 1 or 2) runs its first command through the
// same check as the toolbar: refused, the operator is told and the host browses.
TEST_F(FormHostRightsTest, TheFirstCommandOfTheModeNeedsItsRight)
{
    // A refused first command falls back to the top record and Browse, as in mode 0, and raises
    // one dialog; an allowed one runs as in the unrestricted mode test.
    const struct {
        const char* name;
        int mode;
        QList<int> rights;
        QStringList calls;
        FormState state;
        bool refused;
    } cases[] = {
        {"new without 新增", 1, {1, 3}, {"RecordTop"}, FormState::Browse, true},
        {"new with 新增", 1, {1, 2}, {"FileNew"}, FormState::New, false},
        {"edit without 修改", 2, {1, 2}, {"RecordTop"}, FormState::Browse, true},
        {"edit with 修改", 2, {1, 3}, {"RecordTop", "FileEdit"}, FormState::Edit, false},
    };
    // Set once before the loop, since each case opens its own host.
    m_system.AppInfo().UserID = QStringLiteral("u02");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from xt_rights where userid='u02'"));
        for (int right : c.rights)
            grant(QStringLiteral("u02"), kFakeFormProgram, right);
        m_dialogs.Clear();
        FormHost host;
        ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeFormProgram, {42, c.mode}));
        EXPECT_EQ(calls(host), QStringList({"Init:900001:42", "DoGetFormStatus"}) + c.calls);
        EXPECT_EQ(host.State(), c.state);
        EXPECT_EQ(m_dialogs.Requests().size(), c.refused ? 1 : 0);
        if (c.refused)
            EXPECT_EQ(m_dialogs.Requests().value(0).text, QStringLiteral("当前操作没有权限！"));
    }
}

TEST_F(FormHostRightsTest, TheKeyOfARefusedCommandSaysWhy)
{
    // These rights do not cover the command on F2.
    openAs({1, 3});
    showFocused();

    QTest::keyClick(m_host.Component(), Qt::Key_F2);
    EXPECT_EQ(m_host.State(), FormState::Browse);
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前操作没有权限！"));
    EXPECT_TRUE(newCalls(m_host, &m_seen).isEmpty());
}

// The journey commands a form runs itself pass the host's one right check: without its right a
// command is disabled and its button (Run) and its key alike are refused with the same text; with
// it both reach the form, and it is enabled only while it applies to the form's document.
TEST_F(FormHostRightsTest, AFormsOwnCommandsNeedTheirRightOnTheButtonAndTheKeyAlike)
{
    for (int right : {1, 12})  // open and 回单
        grant(QStringLiteral("u02"), kFakeJourneyProgram, right);
    m_system.AppInfo().UserID = QStringLiteral("u02");
    open(0, kFakeJourneyProgram);
    showFocused();
    const QSet<C> own{C::Journal, C::SignOff, C::Void, C::ReceiptBack, C::ReceiptHandOver, C::Undo};
    // With these rights only three of the form's own commands are enabled.
    EXPECT_EQ(enabledCommands(m_host) & own, (QSet<C>{C::Journal, C::ReceiptBack, C::ReceiptHandOver}));

    for (C command : {C::SignOff, C::Void, C::Undo}) {
        SCOPED_TRACE(HostCommandFor(command).text);
        // Each refused command is tried by Run and then by its key, and each path alone raises one
        // dialog.
        for (bool byKey : {false, true}) {
            m_dialogs.Clear();
            if (byKey)
                QTest::keySequence(m_host.Component(), HostCommandFor(command).shortcut);
            else
                EXPECT_FALSE(m_host.Run(command));
            ASSERT_EQ(m_dialogs.Requests().size(), 1) << (byKey ? "key" : "button");
            EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前操作没有权限！"));
        }
    }
    EXPECT_TRUE(newCalls(m_host, &m_seen).isEmpty());

    // Allowed commands reach the form as RunCommand with the command's integer value, by key and
    // by Run alike.
    QTest::keySequence(m_host.Component(), HostCommandFor(C::ReceiptBack).shortcut);
    EXPECT_TRUE(m_host.Run(C::Journal));
    EXPECT_EQ(newCalls(m_host, &m_seen),
              (QStringList{QStringLiteral("RunCommand:%1").arg(int(C::ReceiptBack)), QStringLiteral("RunCommand:%1").arg(int(C::Journal))}));

    // The form now reports ReceiptBack as not applying; after Refresh the host disables it even
    // though the right is held.
    setForm("notApplying", QVariantList{int(C::ReceiptBack)});
    ASSERT_TRUE(m_host.Run(C::Refresh));
    EXPECT_EQ(enabledCommands(m_host) & own, (QSet<C>{C::Journal, C::ReceiptHandOver}));
}

// A screen that edits no documents shows and runs only the commands it offers; the keys of the
// others do nothing, not even tell of a missing right.
TEST_F(FormHostRightsTest, AFormGetsOnlyTheCommandsItOffers)
{
    grant(QStringLiteral("u02"), kFakeToolProgram, 1);
    m_system.AppInfo().UserID = QStringLiteral("u02");
    open(1, kFakeToolProgram);
    // This form offers no New, so mode 1 does not call FileNew.
    EXPECT_FALSE(calls(m_host).contains(QStringLiteral("FileNew")));
    const QSet<C> offered{C::Refresh, C::Close};
    QSet<C> visible;
    for (const HostCommandInfo& info : HostCommands()) {
        if (const QAction* action = m_host.ToolBar()->Action(info.command); action && action->isVisible())
            visible.insert(info.command);
    }
    EXPECT_EQ(visible, offered);
    EXPECT_EQ(enabledCommands(m_host), offered);
    // Commands the form does not offer are refused without reaching it.
    for (C command : {C::New, C::Edit, C::Delete, C::First, C::Find, C::Check, C::Print, C::History})
        EXPECT_FALSE(m_host.Run(command));
    showFocused();
    // Their keys do nothing at all: no call and no dialog.
    QTest::keyClick(m_host.Component(), Qt::Key_F2);
    QTest::keyClick(m_host.Component(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(m_host.Component(), Qt::Key_PageDown);
    EXPECT_TRUE(newCalls(m_host, &m_seen).isEmpty());
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
    // F5 reaches the form, since Refresh is offered.
    QTest::keyClick(m_host.Component(), Qt::Key_F5);
    EXPECT_EQ(newCalls(m_host, &m_seen), QStringList{"Refresh"});

    // The host showing an entry form next offers it every command again.
    m_system.AppInfo().UserID = QStringLiteral("u01");
    // Reopens the same host with the fake entry form, which must restore the full toolbar.
    open();
    EXPECT_EQ(enabledCommands(m_host), kBrowsing);
    EXPECT_TRUE(m_host.ToolBar()->Action(C::New)->isVisible());
}

TEST_F(FormHostTest, HistoryShowsTheChangeLogOfTheShownDocumentNewestFirst)
{
    open();
    // The id of the shown document, used to write log entries for it and one for another document.
    const int id = qobject_cast<FormComponent*>(m_host.Component())->GetID();
    const ChangeAuthor who{QStringLiteral("u01"), QStringLiteral("张三"), QStringLiteral("前台")};
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kNew, kFakeFormProgram, id, QStringLiteral("A-1"), {{"运费", "", "100"}}}));
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kCheck, kFakeFormProgram, id, QStringLiteral("A-1"), {}}));
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kChange, kFakeFormProgram, id + 1, QStringLiteral("A-2"), {{"运费", "1", "2"}}}));

    showFocused();
    // F8 opens the history view for the shown document only, so the entry written for id + 1 is
    // not listed.
    QTest::keyClick(m_host.Component(), Qt::Key_F8);
    ASSERT_NE(m_host.HistoryView(), nullptr);
    const ChangeHistoryModel& model = m_host.HistoryView()->Model();
    ASSERT_EQ(model.rowCount(), 2);
    const auto row = [&model](int r) {
        QStringList cells;
        // Column 0 is left out of the comparison.
        for (int col = 1; col < model.columnCount(); ++col)
            cells << model.index(r, col).data().toString();
        return cells;
    };
    // Newest first: the audit entry, which has no field changes, comes before the new-note entry
    // with its field, empty old value and new value.
    EXPECT_EQ(row(0), QStringList({"张三", "前台", "审核", "", "", ""}));
    EXPECT_EQ(row(1), QStringList({"张三", "前台", "新增", "运费", "", "100"}));
}

}  // namespace
