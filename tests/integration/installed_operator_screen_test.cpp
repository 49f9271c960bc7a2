// Operator management as the program runs it: the operator screen in the host created by
// identifier adds an operator without 删除 on the note program; logged in, that operator finds
// 删除 refused in the note form.
#include "InstalledFormHostTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/security/ActionRights.h"
#include "platform/security/OperatorAccounts.h"
#include "platform/system/LoginSession.h"
#include "tools/schema/StandardData.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

namespace {

// Adds lookups by visible text inside m_host to the installed form host fixture, and a dialog
// recorder whose Requests() the test reads to see which messages were raised.
class InstalledOperatorScreenTest : public InstalledFormHostTest {
protected:
    // Returns the first push button anywhere under the host whose text matches exactly, or nullptr
    // when there is none.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : m_host->findChildren<QPushButton*>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }
    // The host's toolbar commands by text, the shown ones only.
    QMap<QString, QAction*> commands() const
    {
        // A QMap keeps its keys sorted and keeps one action per text, so keys() comes back in
        // sorted order; the expected list for the operator screen is written in that order.
        QMap<QString, QAction*> shown;
        for (const QToolBar* bar : m_host->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                // Separators and actions with no text have empty text, so they are left out
                // together with hidden commands.
                if (action->isVisible() && !action->text().isEmpty())
                    shown.insert(action->text(), action);
            }
        }
        return shown;
    }

    ScriptedDialogs m_dialogs;
};

// One operator is created through the screen with every note right except 删除. Logged in, that
// operator sees 删除 disabled in the toolbar, and reaching delete from the keyboard brings up the
// no-right message.
TEST_P(InstalledOperatorScreenTest, AnOperatorAddedWithoutDeleteFindsDeleteRefused)
{
    OpenInstalledOffice(m_test, m_system, GetParam());
    // ASSERT_NO_FATAL_FAILURE stops the test here when the helper's own assertions failed, because
    // the host would not be usable.
    ASSERT_NO_FATAL_FAILURE(openProgram(OperatorAccounts::kProgram, false));
    // The operator screen offers only these two toolbar commands.
    EXPECT_EQ(commands().keys(), (QStringList{QStringLiteral("关闭"), QStringLiteral("刷新")}));

    // The apostrophe in the name and the literal %1 in the password are special to SQL quoting and
    // to QString::arg; the login below must still match them.
    const QString name = QStringLiteral("李'四");
    const QString first = QStringLiteral("初始%1");
    m_host->findChild<QLineEdit*>(QStringLiteral("operatorName"))->setText(name);
    m_host->findChild<QLineEdit*>(QStringLiteral("operatorPassword"))->setText(first);
    ASSERT_NE(button(QStringLiteral("新增")), nullptr);
    button(QStringLiteral("新增"))->click();
    // The rights grid has one row per program, and each row's header item holds the program id
    // under Qt::UserRole.
    auto* grid = m_host->findChild<QTableWidget*>(QStringLiteral("rights"));
    ASSERT_NE(grid, nullptr);
    // -1 means not found; if ids repeat, the last matching row wins.
    int noteRow = -1;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->verticalHeaderItem(row)->data(Qt::UserRole).toInt() == StandardData::kNoteProgram)
            noteRow = row;
    }
    ASSERT_GE(noteRow, 0);
    // Column index is the right number minus one, so right 1 sits in column 0. Every right is
    // checked except Delete.
    for (const ActionRights::RightInfo& info : ActionRights::All())
        grid->item(noteRow, info.right - 1)->setCheckState(info.right == ActionRights::Delete ? Qt::Unchecked : Qt::Checked);
    button(QStringLiteral("保存权限"))->click();
    // value(0) gives an empty request when nothing was raised, so the failure message can be built
    // either way.
    EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << m_dialogs.Requests().value(0).text.toStdString();

    // The new operator logs in and must change the password first.
    LoginSession login;
    ASSERT_TRUE(login.Init(&m_test->db()));
    login.SetUserName(name);
    ASSERT_TRUE(login.CheckPassword(first));
    // A newly added operator must change the first password before working, and the change must
    // succeed with the old password given.
    ASSERT_TRUE(login.MustChangePassword());
    ASSERT_TRUE(login.ChangePassword(first, QStringLiteral("mine")));
    // Rights in the note form are checked for the application's current user, so it is switched to
    // the new operator.
    m_system.AppInfo().UserID = login.UserID();
    m_system.AppInfo().UserName = login.UserName();

    ASSERT_NO_FATAL_FAILURE(openProgram(StandardData::kNoteProgram, true));
    const QMap<QString, QAction*> shown = commands();
    ASSERT_TRUE(shown.contains(QStringLiteral("删除")));
    EXPECT_FALSE(shown[QStringLiteral("删除")]->isEnabled());
    EXPECT_TRUE(shown[QStringLiteral("新增")]->isEnabled());
    EXPECT_TRUE(shown[QStringLiteral("修改")]->isEnabled());
    QCoreApplication::processEvents();  // the form added to the shown host shows from the event loop
    // The keyboard path is tested separately: Ctrl+Delete sent to the focused widget must bring up
    // exactly one message, the no-right text, even though the toolbar action is disabled.
    m_host->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前操作没有权限！"));
}

// Runs each test once per database engine and names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, InstalledOperatorScreenTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
