/*
 * Exercises ReportHost against the fixture's fake report program, whose component logs each method
 * it is asked to run in its "calls" property. Each test opens a host with Py_Init on the fixture's
 * m_system, then drives it through Run, the toolbar actions or the component's own slots. It
 * checks the logged calls, the events recorded through watch and takeEvents, and the requests left
 * in the scripted m_dialogs. Rights come from xt_rights rows granted per operator. Layout files
 * live under the fixture folder and are named by program and operator, which the last test checks
 * without a host.
 */
#include "HostFixture.h"
#include "hosts/HostToolBar.h"
#include "hosts/ReportHost.h"
#include "platform/parameters/ParameterList.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using C = HostCommand;

// Returns the component's whole call log; tests take its size before a command and compare only
// mid(before), so calls made while opening never count.
QStringList calls(const ReportHost& host)
{
    return host.Component()->property("calls").toStringList();
}

class ReportHostTest : public HostTest {
protected:
    // The layout path expected for the default operator u01 and program 900003, the number the
    // fake report reports in its "Init:900003" call.
    QString layoutFile() const { return QDir(m_folder.path()).filePath("selfbb/RPT900003_u01.txt"); }
};

TEST_F(ReportHostTest, OpensTheReportWithItsLayoutFileAndRunsItsCommands)
{
    ReportHost host(ReportHost::Kind::Report);
    watch(host);
    // Opening must create the selfbb folder even when no layout file exists yet, and must call
    // Init before DoGetFormStatus with the layout path.
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeReportProgram, {.caption = QStringLiteral("货物交接清单")}));
    EXPECT_EQ(host.Caption(), "货物交接清单");
    EXPECT_EQ(host.LayoutFile(), layoutFile());
    EXPECT_TRUE(QFileInfo(layoutFile()).dir().exists());
    EXPECT_EQ(calls(host), QStringList({"Init:900003", "DoGetFormStatus:" + layoutFile()}));

    struct Step {
        C command;
        bool result;
        QString call;
        QList<RecordedEvent> events;
    };
    // Each row gives the command's return value and the one call it must add; an empty call means
    // the component is not invoked at all. The print commands reach the component yet still return
    // false.
    const QList<Step> steps{
        {C::Refresh, true, "Refresh", {}},
        {C::Find, true, "Find:0", {}},
        {C::FindNext, true, "FindNext", {}},
        {C::Filter, true, "Filter:0", {}},
        {C::PrintPreview, false, "PrintPreview", {}},
        {C::Print, false, "DoPrint", {}},
        {C::PrintSetup, false, "PrintSetup", {}},
        {C::History, false, {}, {}},  // the report lists no documents
        {C::New, false, {}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(HostCommandFor(step.command).text);
        const qsizetype before = calls(host).size();
        EXPECT_EQ(host.Run(step.command), step.result);
        EXPECT_EQ(calls(host).mid(before), step.call.isEmpty() ? QStringList() : QStringList{step.call});
        EXPECT_EQ(takeEvents(), step.events);
    }
    // Close succeeds and raises exactly one unload event carrying true.
    EXPECT_TRUE(host.Run(C::Close));
    EXPECT_EQ(takeEvents(), QList<RecordedEvent>({{"unload", {true}}}));
}

// Every print command (preview, print, set-up) needs right 7 and export right 8 on the report; the
// others only the right to open it.
TEST_F(ReportHostTest, PrintAndExportWithoutTheirRightsAreDisabledAndRefused)
{
    // Right 1 is in every case, so only the print and export rights vary.
    const struct {
        const char* name;
        QList<int> rights;
        QList<C> refused;
    } cases[] = {
        {"open only", {1}, {C::PrintPreview, C::Print, C::PrintSetup, C::Export}},
        {"print", {1, 7}, {C::Export}},
        {"export", {1, 8}, {C::PrintPreview, C::Print, C::PrintSetup}},
    };
    // A second operator, so that the rights checked are only the xt_rights rows this test writes.
    m_system.AppInfo().UserID = QStringLiteral("u02");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the previous case are removed first, or its rights would leak into this one.
        run(QStringLiteral("delete from xt_rights where userid='u02'"));
        for (int right : c.rights)
            grant(QStringLiteral("u02"), kFakeReportProgram, right);
        ReportHost host(ReportHost::Kind::Report);
        watch(host);
        ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeReportProgram, {.caption = QStringLiteral("r")}));
        // Refresh stays enabled in every case; each other action is enabled exactly when its
        // command is not refused.
        for (C command : {C::Refresh, C::PrintPreview, C::Print, C::PrintSetup, C::Export})
            EXPECT_EQ(host.ToolBar()->Action(command)->isEnabled(), !c.refused.contains(command)) << HostCommandFor(command).text;
        for (C command : c.refused) {
            // Cleared per command so the count of one below belongs to this command alone.
            m_dialogs.Clear();
            const qsizetype before = calls(host).size();
            EXPECT_FALSE(host.Run(command));
            // A refused command must not reach the component.
            EXPECT_EQ(calls(host).size(), before);
            ASSERT_EQ(m_dialogs.Requests().size(), 1);
            EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前操作没有权限！"));
        }
        // The host is released before the next case opens a new one with other rights.
        host.Clear();
    }
}

// The export command (Ctrl+Shift+E) asks where to save: first in the operator's documents folder, then
// in the folder he saved to last; CSV or XLSX by the name's suffix.
TEST_F(ReportHostTest, ExportWritesTheGridWhereTheOperatorChooses)
{
    ReportHost host(ReportHost::Kind::Report);
    watch(host);
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeReportProgram, {.caption = QStringLiteral("r")}));
    const QAction* action = host.ToolBar()->Action(C::Export);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // Discards the events raised while opening.
    takeEvents();

    QTemporaryDir out;
    const QString folder = out.path();
    // Whatever the operator answers, the proposed file name carries a date, a four-digit time and
    // the xlsx suffix.
    const QRegularExpression proposedName(QStringLiteral("^测试报表_\\d{4}-\\d\\d-\\d\\d_\\d{4}\\.xlsx$"));
    // The cases run in order and depend on it: "first.csv" sets the remembered folder, so every
    // later proposal must lie in folder; the nullptr case accepts the proposed xlsx path; "plain"
    // gains the xlsx suffix; an empty answer cancels with no event; a path in missing folders
    // fails with an errmessage event.
    const struct {
        const char* answer;  // nullptr: the proposed path
        bool result;
        QString proposedFolder;  // empty: not checked
        const char* written;  // relative to folder; nullptr: nothing
        const char* event;
    } cases[] = {
        {"first.csv", true, {}, "first.csv", "message"},
        {nullptr, true, folder, nullptr, "message"},
        {"plain", true, folder, "plain.xlsx", "message"},
        {"", false, folder, nullptr, nullptr},
        {"no/such/folder/x.csv", false, folder, nullptr, "errmessage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "proposed");
        if (c.answer)
            m_dialogs.AnswerFile(*c.answer ? QDir(folder).filePath(QString::fromUtf8(c.answer)) : QString());
        EXPECT_EQ(host.Run(C::Export), c.result);
        // The save request made by this Run, not an earlier one.
        const SaveFileRequest request = m_dialogs.SaveRequests().constLast();
        EXPECT_TRUE(proposedName.match(QFileInfo(request.proposedPath).fileName()).hasMatch()) << request.proposedPath.toStdString();
        if (!c.proposedFolder.isEmpty())
            EXPECT_EQ(QFileInfo(request.proposedPath).absolutePath(), c.proposedFolder);
        // Where the file should now exist; without a written name it is the proposed path itself.
        const QString written = c.written ? QDir(folder).filePath(QString::fromUtf8(c.written)) : request.proposedPath;
        const QList<RecordedEvent> events = takeEvents();
        ASSERT_EQ(events.size(), c.event ? 1 : 0);
        if (!c.event)
            continue;
        EXPECT_EQ(events[0].name, QString::fromUtf8(c.event));
        if (c.result) {
            EXPECT_EQ(events[0].values, QVariantList({QStringLiteral("已导出：") + written}));
            EXPECT_TRUE(QFileInfo::exists(written));
        } else {
            // On failure the second value of the event is the level at which the message is shown.
            EXPECT_EQ(events[0].values.value(1).toInt(), HostBase::kShownLevel);
        }
    }
    QFile csv(QDir(folder).filePath(QStringLiteral("first.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The CSV starts with the UTF-8 byte-order mark, then the header and one line per row, each
    // ended by a bare newline.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF到站,运费\n上海,100.1\n广州,0.2\n"));

    // Another operator starts from his own folder, not from the one remembered for u01.
    m_system.AppInfo().UserID = QStringLiteral("u02");
    // Cancelling is enough here; only the proposed folder is compared.
    m_dialogs.AnswerFile(QString());
    EXPECT_FALSE(host.Run(C::Export));
    EXPECT_NE(QFileInfo(m_dialogs.SaveRequests().constLast().proposedPath).absolutePath(), folder);
}

TEST_F(ReportHostTest, ReportEventsReachTheWindowAsNamedEvents)
{
    ReportHost host(ReportHost::Kind::Report);
    watch(host);
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeReportProgram, {.caption = QStringLiteral("r")}));
    QWidget* report = host.Component();
    // The component's slots are called by name as the report itself would; each must reach the
    // window as a lower-case event with the same arguments in the same order.
    ASSERT_TRUE(QMetaObject::invokeMethod(report, "Detaile", Q_ARG(int, 650001), Q_ARG(int, 12)));
    ASSERT_TRUE(QMetaObject::invokeMethod(report, "ErrMessage", Q_ARG(QString, "RPT-->x"), Q_ARG(int, 8), Q_ARG(QString, "t")));
    ASSERT_TRUE(QMetaObject::invokeMethod(report, "Message", Q_ARG(QString, "正在查询...")));
    EXPECT_EQ(takeEvents(), QList<RecordedEvent>({{"detaile", {650001, 12}},
                                              {"errmessage", {"RPT-->x", 8, "t"}},
                                              {"message", {"正在查询..."}}}));
}

TEST_F(ReportHostTest, ClearSavesTheLayoutToTheSameFileAndReleasesTheReport)
{
    // A query host keeps its layout in the same file as a report of the same program.
    ReportHost host(ReportHost::Kind::Query);
    watch(host);
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeReportProgram, {.caption = QStringLiteral("q")}));
    takeEvents();
    host.Clear();
    EXPECT_EQ(host.Component(), nullptr);
    const QList<RecordedEvent> events = takeEvents();
    ASSERT_EQ(events.size(), 1);
    // The single event raised by Clear carries the full call log as its second value: the layout
    // saved to the path read at opening, then the component's Clear.
    EXPECT_EQ(events[0].values.value(1).toStringList(),
              QStringList({"Init:900003", "DoGetFormStatus:" + layoutFile(), "DoSaveFormStatus:" + layoutFile(), "Clear"}));
    // With the component gone, commands fail instead of reaching it.
    EXPECT_FALSE(host.Run(C::Refresh));
}

// An operator without a layout of his own starts from the installation's; his own stays his.
TEST_F(ReportHostTest, TheStandardLayoutSeedsAnOperatorsMissingLayout)
{
    // The folder exists before either file is written, whether or not a host has opened.
    QDir(m_folder.path()).mkpath(QStringLiteral("selfbb"));
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Each call opens and destroys its own host; "<no file>" marks a layout that opening did not
    // create.
    const auto contentAfterOpening = [this] {
        ReportHost host(ReportHost::Kind::Report);
        EXPECT_TRUE(host.Py_Init(&m_system, nullptr, kFakeReportProgram, {.caption = QStringLiteral("r")}));
        QFile file(layoutFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    };
    write(ReportHost::StandardLayoutFileName(m_folder.path(), kFakeReportProgram), "[Vs]\nstandard\n");
    // The operator had no file, so opening copied the standard layout to his own path.
    EXPECT_EQ(contentAfterOpening(), QByteArray("[Vs]\nstandard\n"));
    write(layoutFile(), "[Vs]\nown\n");
    // Once his own file exists, opening leaves it and does not copy the standard layout again.
    EXPECT_EQ(contentAfterOpening(), QByteArray("[Vs]\nown\n"));
}

TEST_F(ReportHostTest, ReportWithParametersGetsTheWindowsList)
{
    auto parameters = std::make_shared<ParameterList>();
    parameters->Add("dateFrom", "2024-05-01", ParameterList::Text);
    ReportHost host(ReportHost::Kind::ReportWithParameters);
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, kFakeReportProgram, {.parameters = parameters}));
    // For this kind, SetParameters comes between Init and reading the layout.
    EXPECT_EQ(calls(host), QStringList({"Init:900003", "SetParameters", "DoGetFormStatus:" + layoutFile()}));
    // Compares shared pointers, so the host must hold the very list it was given.
    EXPECT_EQ(host.Parameters(), parameters);
    // No caption was passed, and none is made up.
    EXPECT_TRUE(host.Caption().isEmpty());
}

TEST_F(ReportHostTest, AProgramWithoutReportMakesPyInitFalse)
{
    // Both a form program and the number 4242 must fail, leave an error, create no component and
    // disable the toolbar.
    for (int program : {kFakeFormProgram, 4242}) {
        SCOPED_TRACE(program);
        ReportHost host(ReportHost::Kind::Report);
        EXPECT_FALSE(host.Py_Init(&m_system, nullptr, program, {.caption = QStringLiteral("r")}));
        EXPECT_FALSE(host.LastError().IsEmpty());
        EXPECT_EQ(host.Component(), nullptr);
        EXPECT_FALSE(host.ToolBar()->isEnabled());
    }
}

TEST(ReportLayoutFileTest, OneFilePerProgramAndOperatorWithASafeName)
{
    QTemporaryDir folder;
    struct Case {
        int program;
        QString user;
        QString file;
    };
    // The name is RPT<program>_<operator>.txt. In the operator part the slash and space become
    // underscores while dots stay, so "../a b" ends as ".._a_b.txt" and the file still lies in
    // selfbb. Chinese names are kept as written.
    const QList<Case> cases{
        {650002, "u01", "RPT650002_u01.txt"},
        {650002, "u02", "RPT650002_u02.txt"},
        {650003, "u01", "RPT650003_u01.txt"},
        {650003, "../a b", ".._a_b.txt"},
        {650003, "张三", "RPT650003_张三.txt"},
    };
    for (const Case& c : cases) {
        const QString file = ReportHost::LayoutFileName(folder.path(), c.program, c.user);
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(folder.path()).filePath("selfbb"));
        EXPECT_TRUE(file.endsWith(c.file)) << file.toStdString();
    }
}

}  // namespace
