// The goods handover list as the operator uses it: opened from the workbench's navigation in a
// tab, refreshed, a row double-clicked to open its note in the entry form, the change log of a row's note.
#include "InstalledProgramFolder.h"
#include "platform/changelog/ChangeLog.h"
#include "platform/component/ComponentSystem.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/hosts/EmbeddedHost.h"
#include "platform/system/AppSystem.h"
#include "shell/config/clsConfig.h"
#include "shell/workbench/frmEdit.h"
#include "shell/workbench/frmMain.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/StandardLayouts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Box indexes in the note form: 21 shows the note number and 0 the shipper, as the double-click
// test checks.
constexpr int kNumberBox = 21;
constexpr int kShipperBox = 0;

// Each test gets an installed office on one engine, standard report layouts in the program folder,
// and a host context from which the workbench creates embedded hosts by component type.
class InstalledReportTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        // When the office could not be opened, the rest of the setup is skipped, so nothing runs
        // against a missing database.
        OpenInstalledOffice(m_test, m_system, GetParam());
        if (HasFatalFailure())
            return;
        ErrorInfo error;
        ASSERT_TRUE(StandardLayouts::Write(InstalledProgramFolder(), &error)) << error.Message.toStdString();
        m_config.SetCaption(QStringLiteral("报表测试"));
        m_context.system = &m_system;
        m_context.config = &m_config;
        // The component system returns a generic QObject. Only an EmbeddedHost is released to the
        // caller; any other object is deleted when the unique_ptr goes out of scope, and nullptr
        // is returned.
        m_context.createHost = [this](const QString& type) -> EmbeddedHost* {
            std::unique_ptr<QObject> object = m_components.CreateObject(type);
            auto* host = qobject_cast<EmbeddedHost*>(object.get());
            if (host)
                object.release();
            return host;
        };
        // Status texts are dropped; no test reads them.
        m_context.showStatus = [](const QString&) {};
    }
    void TearDown() override
    {
        // Closing a window deletes the top-level windows it owns: the list is taken first.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmEdit*>(window))
                windows << window;
        }
        // QPointer becomes null when a window was already deleted by closing an earlier one, so
        // such windows are skipped.
        for (const QPointer<QWidget>& window : windows) {
            if (window)
                window->close();
        }
        // The workbench goes last, after the edit windows it opened are closed.
        m_workbench.reset();
    }

    // Adds a note of program 650001 on the operation date, bound for 上海 with fees of 10 and a
    // signed receipt. The values are bound parameters, so a shipper with an apostrophe is stored
    // as typed.
    void addNote(int id, const QString& number, const QString& shipper)
    {
        m_test->db()
            .Execute(QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, fromName, endway, yuanfee, "
                                    "hejiyunfee, signhd) values (?, 650001, '01', ?, ?, ?, '上海', 10, 10, 1)"),
                     {id, m_test->db().DateValue(m_system.AppInfo().OperationDate), number, shipper})
            .Run();
        // Execute(...).Run() reports nothing by itself here, so the database's last error is
        // checked.
        ASSERT_TRUE(m_test->db().LastError().IsEmpty()) << m_test->db().LastError().Message.toStdString();
    }

    // Looks through every action under the widget, hidden ones included, and returns the first
    // whose text matches exactly.
    static QAction* action(QWidget* host, const QString& text)
    {
        for (QAction* action : host->findChildren<QAction*>()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // A missing command is a non-fatal failure, so the test goes on and reports the commands that
    // follow.
    static void command(QWidget* host, const QString& text)
    {
        if (QAction* found = action(host, text))
            found->trigger();
        else
            ADD_FAILURE() << "no command " << text.toStdString();
    }

    // Opens the goods handover list of the notes added so far and refreshes it; the list's grid.
    FlexGrid* openHandoverList()
    {
        // The workbench is made anew on each call; the handover list is opened from navigation in
        // group 02. The last EmbeddedHost under the workbench is taken as the one just opened.
        m_workbench = std::make_unique<frmMain>(m_context);
        m_workbench->resize(1100, 700);
        m_workbench->Load();
        m_workbench->show();
        EXPECT_TRUE(m_workbench->OpenMenuEntry(QStringLiteral("02"), Launcher::FromNavigation, QStringLiteral("货物交接清单"),
                                               QStringLiteral("02")));
        const QList<EmbeddedHost*> hosts = m_workbench->findChildren<EmbeddedHost*>();
        if (hosts.isEmpty())
            return nullptr;
        // m_host is set before the grid lookup, so a caller that gets nullptr back can still print
        // the host's last error.
        m_host = hosts.last();
        auto* grid = m_host->findChild<FlexGrid*>(QStringLiteral("Vs"));
        if (grid)
            command(m_host, QStringLiteral("刷新"));
        return grid;
    }

    // Returns the first visible edit window among the top-level widgets, or nullptr.
    static frmEdit* openedWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* edit = qobject_cast<frmEdit*>(window); edit && edit->isVisible())
                return edit;
        }
        return nullptr;
    }

    // Matches on the box's Index(), not its object name; returns nullptr when no box has that
    // index.
    static kvTxt_S* box(QWidget* form, int index)
    {
        for (kvTxt_S* b : form->findChildren<kvTxt_S*>()) {
            if (b->Index() == index)
                return b;
        }
        return nullptr;
    }

    std::unique_ptr<TestDatabase> m_test;
    AppSystem m_system;
    clsConfig m_config;
    HostContext m_context;
    // Components are created from the build's binary folder.
    ComponentSystem m_components{QStringLiteral(ORVEL_BIN_DIR)};
    std::unique_ptr<frmMain> m_workbench;
    // Not owned: it points into the workbench's children and is left dangling once m_workbench is
    // reset.
    EmbeddedHost* m_host = nullptr;
    ScriptedDialogs m_dialogs;
};

// With two notes in the list, double-clicking B200's number cell opens an edit window whose host
// shows that note's number and its shipper, apostrophe included.
TEST_P(InstalledReportTest, DoubleClickOnAHandoverRowOpensItsNote)
{
    addNote(7, QStringLiteral("B100"), QStringLiteral("华联商贸"));
    addNote(8, QStringLiteral("B200"), QStringLiteral("东方电器'厂"));
    FlexGrid* grid = openHandoverList();
    ASSERT_NE(grid, nullptr) << (m_host ? m_host->LastError().Message.toStdString() : "no host");
    // Fixed rows, the two notes, the subtotal of 上海 and the grand total of the standard layout.
    ASSERT_EQ(grid->Grid().Rows(), 6);
    EXPECT_EQ(grid->Grid().TextMatrix(4, 0), QStringLiteral("上海小计"));
    EXPECT_EQ(grid->Grid().TextMatrix(5, 0), QStringLiteral("合计"));
    // Row 3 holds the second note, B200, so the double-click below targets that note.
    ASSERT_EQ(grid->Grid().TextMatrix(3, 1), QStringLiteral("B200"));

    QTableView* body = grid->Body();
    // Rows and columns of the body's model are taken to match the grid's, so index (3, 1) is
    // B200's number cell.
    const QRect cell = body->visualRect(body->model()->index(3, 1));
    // The view reports a double-click on the cell it was pressed on.
    QTest::mousePress(body->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(body->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(body->viewport(), Qt::LeftButton, {}, cell.center());

    frmEdit* window = openedWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Host(), nullptr);
    kvTxt_S* number = box(window->Host(), kNumberBox);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Text(), QStringLiteral("B200"));
    // The shipper containing an apostrophe comes back unchanged from the database into the form.
    EXPECT_EQ(box(window->Host(), kShipperBox)->Text(), QStringLiteral("东方电器'厂"));
}

// 修改记录 is offered on the rows of notes, not on subtotal and total rows, and shows the log of
// the current row's note newest first.
TEST_P(InstalledReportTest, HistoryOfAHandoverRowShowsItsNotesChangeLog)
{
    addNote(7, QStringLiteral("B100"), QStringLiteral("华联商贸"));
    addNote(8, QStringLiteral("B200"), QStringLiteral("东方电器'厂"));
    const ChangeAuthor who{QStringLiteral("0001"), QStringLiteral("admin"), QStringLiteral("前台")};
    const QDateTime morning(QDate(2026, 12, 11), QTime(8, 30));
    Database& db = m_test->db();
    ASSERT_TRUE(ChangeLog::Write(db, who, {ChangeLog::kNew, 650001, 8, "B200", {{"运费", "", "10"}}}, morning));
    ASSERT_TRUE(ChangeLog::Write(db, who, {ChangeLog::kChange, 650001, 8, "B200", {{"运费", "10", "12"}}}, morning.addSecs(60)));
    ASSERT_TRUE(ChangeLog::Write(db, who, {ChangeLog::kChange, 650001, 7, "B100", {{"到站", "广州", "上海"}}}, morning.addSecs(120)));
    FlexGrid* grid = openHandoverList();
    ASSERT_NE(grid, nullptr);
    QAction* history = action(m_host, QStringLiteral("修改记录"));
    ASSERT_NE(history, nullptr);

    // Fixed rows 0 and 1, B100, B200, the subtotal of 上海 and the grand total.
    ASSERT_EQ(grid->Grid().Rows(), 6);
    // Each row is made current in turn and the command's enabled state is checked. Row 3 comes
    // last, so B200 is current when the command is triggered.
    const struct {
        int row;
        bool enabled;
    } rows[] = {{2, true}, {4, false}, {5, false}, {3, true}};
    for (const auto& r : rows) {
        grid->SetRow(r.row);
        EXPECT_EQ(history->isEnabled(), r.enabled) << grid->Grid().TextMatrix(r.row, 0).toStdString();
    }
    ASSERT_EQ(grid->Grid().TextMatrix(3, 1), QStringLiteral("B200"));
    history->trigger();

    // The view is looked for among the host's children by title and visibility; if several match,
    // the last one found is kept.
    QDialog* view = nullptr;
    for (QDialog* dialog : m_host->findChildren<QDialog*>()) {
        if (dialog->windowTitle() == QStringLiteral("修改记录") && dialog->isVisible())
            view = dialog;
    }
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* log = view->findChild<QTableView*>()->model();
    QList<QStringList> lines;
    for (int r = 0; r < log->rowCount(); ++r) {
        QStringList cells;
        // Columns 0, 3, 5 and 6 of the log view are compared here: time, action, old value and new
        // value.
        for (int col : {0, 3, 5, 6})
            cells << log->index(r, col).data().toString();
        lines << cells;
    }
    // Only B200's two entries appear, the later change first; B100's entry is excluded even though
    // it is the newest.
    EXPECT_EQ(lines, QList<QStringList>({{"2026-12-11 08:31:00", "修改", "10", "12"}, {"2026-12-11 08:30:00", "新增", "", "10"}}));
}

// Reading a note's history needs the right to open the note form, whatever the report's rights.
TEST_P(InstalledReportTest, WithoutTheRightToOpenNotesTheHistoryIsDisabled)
{
    // The single note lands in row 2, the first row after the two fixed rows.
    addNote(7, QStringLiteral("B100"), QStringLiteral("华联商贸"));
    // Removes the rights row numbered 1 on the note program for user 0001; the handover report's
    // own rights are left as they were.
    m_test->db().Execute(QStringLiteral("delete from xt_rights where userid=? and progid=? and rightno=1"), {QStringLiteral("0001"), 650001}).Run();
    ASSERT_TRUE(m_test->db().LastError().IsEmpty()) << m_test->db().LastError().Message.toStdString();
    FlexGrid* grid = openHandoverList();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Grid().TextMatrix(2, 1), QStringLiteral("B100"));
    grid->SetRow(2);
    QAction* history = action(m_host, QStringLiteral("修改记录"));
    ASSERT_NE(history, nullptr);
    // The history command stays disabled even on a note row, while refreshing the report is still
    // allowed.
    EXPECT_FALSE(history->isEnabled());
    EXPECT_TRUE(action(m_host, QStringLiteral("刷新"))->isEnabled());
}

}  // namespace

// One instance per engine, named after the engine.
INSTANTIATE_TEST_SUITE_P(Engines, InstalledReportTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });
