/*
 * Tests OperatorScreen, the operator management form, through its name and password boxes, its
 * action buttons, its operator table and its rights grid. ScriptedDialogs records each message the
 * screen would show, so the tests can read the messages instead of showing them. SetUp sets admin
 * as the system's current user and initialises the screen on the operator-management program. The
 * tests then type into the boxes and call a button's action directly, checking the return value,
 * the recorded messages, the selected row, the state column and the database. Rights are ticked
 * per program row and per ActionRights right, and SaveRights writes every program's rights
 * together.
 */
#include "OfficeFixture.h"
#include "modules/systools/OperatorRightsGrid.h"
#include "modules/systools/OperatorScreen.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/security/ActionRights.h"
#include "platform/security/OperatorAccounts.h"
#include "platform/system/LoginSession.h"
#include "platform/system/OfficeCode.h"
#include "tests/support/GuiApplication.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class OperatorScreenTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        // The screen's author and rights come from AppInfo, so the user id and name are set before
        // Init. Later tests change them to act as another operator and build a new screen.
        m_system.AppInfo().UserID = value(QStringLiteral("select userid from xt_user where username='admin'")).toString();
        m_system.AppInfo().UserName = QStringLiteral("admin");
        ASSERT_TRUE(m_screen.Init(&m_system, OperatorAccounts::kProgram, 0));
    }

    // Types the name and password into the boxes and presses add, returning the action's result.
    bool add(const QString& name, const QString& password)
    {
        m_screen.NameBox()->setText(name);
        m_screen.PasswordBox()->setText(password);
        return m_screen.AddOperator();
    }

    // Finds the operator's cell by exact text and returns column 1 of that row, the state column.
    // It returns empty when no cell matches.
    QString state(const QString& name)
    {
        const QList<QTableWidgetItem*> found = m_screen.Operators()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? QString() : m_screen.Operators()->item(found.first()->row(), 1)->text();
    }

    // Members are built in declaration order, so the scripted dialogs exist before the screen and
    // outlive it.
    ScriptedDialogs m_dialogs;
    OperatorScreen m_screen;
};

// The operator is added, every box but 删除 ticked and saved; logged in, they hold exactly those.
// The journey's rights have boxes on the note program only.
TEST_P(OperatorScreenTest, AnOperatorAddedWithoutDeleteHoldsExactlyTheTickedRights)
{
    // A newly added operator is listed in the enabled state and becomes the chosen operator, whose
    // rights the grid shows.
    ASSERT_TRUE(add(QStringLiteral("李'四"), QStringLiteral("pw")));
    EXPECT_EQ(state(QStringLiteral("李'四")), QStringLiteral("启用"));
    OperatorRightsGrid* grid = m_screen.RightsGrid();
    ASSERT_GT(grid->rowCount(), 0);
    // Rights up to Export have a box on every program row. Higher rights have a box only on the
    // note program's row; elsewhere those cells are not checkable.
    const auto offered = [&](int row, int right) {
        return right <= ActionRights::Export || grid->Program(row) == OfficeCode::kNoteProgram;
    };
    bool noteProgramListed = false;
    for (int row = 0; row < grid->rowCount(); ++row) {
        noteProgramListed |= grid->Program(row) == OfficeCode::kNoteProgram;
        for (const ActionRights::RightInfo& info : ActionRights::All()) {
            QTableWidgetItem* box = grid->Box(row, info.right);
            EXPECT_EQ(bool(box->flags() & Qt::ItemIsUserCheckable), offered(row, info.right)) << grid->Program(row) << "/" << info.right;
            if (!offered(row, info.right))
                continue;
            // The new operator starts with every offered box clear. Every offered box except
            // Delete is then ticked.
            EXPECT_EQ(box->checkState(), Qt::Unchecked);
            box->setCheckState(info.right == ActionRights::Delete ? Qt::Unchecked : Qt::Checked);
        }
    }
    ASSERT_TRUE(noteProgramListed);
    ASSERT_TRUE(m_screen.SaveRights());
    // A save that nothing refuses raises no message.
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());

    // With AppInfo's user id switched to 李'四, m_system.Rights reads 李'四's saved rights. A right is
    // allowed exactly where its box was offered and ticked, so a right with no box is never
    // granted.
    m_system.AppInfo().UserID = value(QStringLiteral("select userid from xt_user where username=?"), {QStringLiteral("李'四")}).toString();
    for (int row = 0; row < grid->rowCount(); ++row) {
        const RightsRecord rights = m_system.Rights(grid->Program(row));
        for (const ActionRights::RightInfo& info : ActionRights::All())
            EXPECT_EQ(rights.Allowed(info.right), offered(row, info.right) && info.right != ActionRights::Delete)
                << grid->Program(row) << "/" << info.right;
    }
    // Chosen again, the grid shows what was saved.
    ASSERT_TRUE(m_screen.Choose(QStringLiteral("admin")));
    // Choose reloads the grid from the database: row 0 shows admin's Delete box ticked and 李'四's
    // clear.
    EXPECT_EQ(grid->Box(0, ActionRights::Delete)->checkState(), Qt::Checked);
    ASSERT_TRUE(m_screen.Choose(QStringLiteral("李'四")));
    EXPECT_EQ(grid->Box(0, ActionRights::Delete)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid->Box(0, ActionRights::Print)->checkState(), Qt::Checked);
}

TEST_P(OperatorScreenTest, ButtonsChangeTheChosenOperatorOrTellWhyNot)
{
    // The cases run in order on one screen, and each relies on the state the previous one left. 王五
    // is disabled, enabled, renamed to 王小五, reset, renamed to a text with a quote, %1 and a
    // backslash, and renamed back. A refused action shows exactly its warning and keeps the chosen
    // operator; a successful one shows no message.
    ASSERT_TRUE(add(QStringLiteral("王五"), QStringLiteral("pw")));
    const struct {
        const char* what;
        bool (OperatorScreen::*button)();
        QString typedName;
        QString typedPassword;
        bool ok;
        QString warning;
        QString chosenAfter;
        QString stateAfter;
    } cases[] = {
        {"add an existing name", &OperatorScreen::AddOperator, "admin", "x", false, "用户已存在: admin", "王五", "启用"},
        {"disable", &OperatorScreen::SwitchState, "", "", true, "", "王五", "停用"},
        {"enable", &OperatorScreen::SwitchState, "", "", true, "", "王五", "启用"},
        {"rename to empty", &OperatorScreen::RenameOperator, " ", "", false, "用户名不能为空", "王五", "启用"},
        {"rename to an existing name", &OperatorScreen::RenameOperator, "admin", "", false, "用户已存在: admin", "王五", "启用"},
        {"rename", &OperatorScreen::RenameOperator, "王小五", "", true, "", "王小五", "启用"},
        {"reset with blanks", &OperatorScreen::ResetPassword, "", " x", false, LoginSession::NewPasswordRefusal(" x"), "王小五", "启用"},
        {"reset", &OperatorScreen::ResetPassword, "", "new", true, "", "王小五", "启用"},
        {"rename to quote, %1 and backslash", &OperatorScreen::RenameOperator, "王'五%1\\", "", true, "", "王'五%1\\", "启用"},
        {"rename back", &OperatorScreen::RenameOperator, "王小五", "", true, "", "王小五", "启用"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.Clear();
        m_screen.NameBox()->setText(c.typedName);
        m_screen.PasswordBox()->setText(c.typedPassword);
        // Calls the case's button action on the screen through the member-function pointer.
        EXPECT_EQ((m_screen.*c.button)(), c.ok);
        const QStringList warnings = [&] {
            QStringList texts;
            for (const DialogRequest& request : m_dialogs.Requests())
                texts << request.text;
            return texts;
        }();
        EXPECT_EQ(warnings, c.warning.isEmpty() ? QStringList{} : QStringList{c.warning});
        const QList<QTableWidgetItem*> selected = m_screen.Operators()->selectedItems();
        ASSERT_FALSE(selected.isEmpty());
        EXPECT_EQ(m_screen.Operators()->item(selected.first()->row(), 0)->text(), c.chosenAfter);
        EXPECT_EQ(state(c.chosenAfter), c.stateAfter);
    }
    // The successful reset leaves the renamed operator forced to change the password at the next
    // login.
    EXPECT_EQ(value(QStringLiteral("select mustchange from xt_user where username='王小五'")).toInt(), 1);
}

// The rights of every program are saved in one transaction: a row refused in the middle
// leaves every row as it was and no log record.
TEST_P(OperatorScreenTest, RightsRefusedForOneProgramSaveNoProgram)
{
    ASSERT_TRUE(add(QStringLiteral("王五"), QStringLiteral("pw")));
    OperatorRightsGrid* grid = m_screen.RightsGrid();
    ASSERT_GE(grid->rowCount(), 3);
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->Box(row, ActionRights::Open)->setCheckState(Qt::Checked);
    // Integer division picks the middle row, so rows before it are written before the refusal:
    // with 3 rows the refused row is 1, with 4 rows it is 2.
    const int refused = grid->Program(grid->rowCount() / 2);
    // SQLite refuses the insert with raise(abort) inside the trigger. PostgreSQL needs a plpgsql
    // trigger function that raises an exception for that program.
    if (GetParam() == TestEngine::Sqlite) {
        run(QStringLiteral("create trigger refuse_rights before insert on xt_rights when new.progid = %1 "
                           "begin select raise(abort, 'rights refused'); end").arg(refused));
    } else {
        run(QStringLiteral("create function refuse_rights() returns trigger as $$ begin if new.progid = %1 then "
                           "raise exception 'rights refused'; end if; return new; end $$ language plpgsql").arg(refused));
        run(QStringLiteral("create trigger refuse_rights before insert on xt_rights for each row execute function refuse_rights()"));
    }
    const QString rightsOfWangWu = QStringLiteral("select count(*) from xt_rights r inner join xt_user u on u.userid=r.userid "
                                                  "where u.username='王五'");
    const QString rightsLog = QStringLiteral("select count(*) from xt_changelog where action='权限'");
    EXPECT_FALSE(m_screen.SaveRights());
    // One message carries the database's error text. Neither rights rows nor rights log rows
    // remain, so the rows written before the refusal were rolled back as well.
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_TRUE(m_dialogs.Requests()[0].text.contains(QStringLiteral("rights refused"))) << m_dialogs.Requests()[0].text.toStdString();
    EXPECT_EQ(value(rightsOfWangWu).toInt(), 0);
    EXPECT_EQ(value(rightsLog).toInt(), 0);
    // The grid shows what is saved: nothing.
    EXPECT_EQ(grid->Box(0, ActionRights::Open)->checkState(), Qt::Unchecked);

    // PostgreSQL's drop trigger needs the table name; SQLite's does not.
    run(QStringLiteral("drop trigger refuse_rights") + (GetParam() == TestEngine::Sqlite ? QString() : QStringLiteral(" on xt_rights")));
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->Box(row, ActionRights::Open)->setCheckState(Qt::Checked);
    ASSERT_TRUE(m_screen.SaveRights());
    // Once the trigger is dropped, a save writes one xt_rights row per program row and per right,
    // ticked or not, and one rights log row per program row.
    EXPECT_EQ(value(rightsOfWangWu).toInt(), grid->rowCount() * int(ActionRights::All().size()));
    EXPECT_EQ(value(rightsLog).toInt(), grid->rowCount());
}

// Each button needs its right of operator management; without it the button is disabled and the
// action, run anyway, is refused and changes nothing.
TEST_P(OperatorScreenTest, EachButtonNeedsItsRightOfOperatorManagement)
{
    ASSERT_TRUE(add(QStringLiteral("王五"), QStringLiteral("pw")));
    ASSERT_TRUE(add(QStringLiteral("李四"), QStringLiteral("pw")));
    using Action = bool (OperatorScreen::*)();
    // The five actions whose buttons the cases check. Each case lists the actions its right set
    // must enable: right 1 alone enables none, 2 enables add, 3 enables rename, reset and save,
    // and 4 enables switching the state.
    const Action actions[] = {&OperatorScreen::AddOperator, &OperatorScreen::SwitchState, &OperatorScreen::RenameOperator,
                              &OperatorScreen::ResetPassword, &OperatorScreen::SaveRights};
    const struct {
        const char* what;
        QSet<int> rights;  // of 李四 on operator management
        QList<Action> allowed;
    } cases[] = {
        {"open only", {1}, {}},
        {"新增", {1, 2}, {&OperatorScreen::AddOperator}},
        {"修改", {1, 3}, {&OperatorScreen::RenameOperator, &OperatorScreen::ResetPassword, &OperatorScreen::SaveRights}},
        {"删除", {1, 4}, {&OperatorScreen::SwitchState}},
    };
    // Acting as 李四 makes his rights, not admin's, decide. Each case sets his rights through the
    // admin tool and then builds a new screen.
    m_system.AppInfo().UserID = value(QStringLiteral("select userid from xt_user where username=?"), {QStringLiteral("李四")}).toString();
    m_system.AppInfo().UserName = QStringLiteral("李四");
    const QString changes = QStringLiteral("select count(*) from xt_changelog");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OperatorAccounts admin(db(), {});
        ASSERT_TRUE(admin.SetRights(QStringLiteral("李四"), OperatorAccounts::kProgram, c.rights)) << admin.LastError().Message.toStdString();
        OperatorScreen screen;
        ASSERT_TRUE(screen.Init(&m_system, OperatorAccounts::kProgram, 0));
        // The grid stays disabled until an operator is chosen, whatever rights are held.
        EXPECT_EQ(screen.RightsGrid()->isEnabled(), false);  // nobody chosen yet
        for (Action action : actions) {
            const bool allowed = c.allowed.contains(action);
            EXPECT_EQ(screen.Button(action)->isEnabled(), allowed) << screen.Button(action)->text().toStdString();
            if (allowed)
                continue;
            // For a disabled button, the action is still called after choosing 王五 and typing a new
            // name and password, so only the rights check can stop it. It must show exactly the
            // no-rights message and write no log row.
            ASSERT_TRUE(screen.Choose(QStringLiteral("王五")));
            // The grid becomes editable after choosing only when the case holds right 3.
            EXPECT_EQ(screen.RightsGrid()->isEnabled(), c.allowed.contains(&OperatorScreen::SaveRights));
            screen.NameBox()->setText(QStringLiteral("赵六"));
            screen.PasswordBox()->setText(QStringLiteral("pw2"));
            const int before = value(changes).toInt();
            m_dialogs.Clear();
            EXPECT_FALSE((screen.*action)()) << screen.Button(action)->text().toStdString();
            ASSERT_EQ(m_dialogs.Requests().size(), 1);
            EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前操作没有权限！"));
            EXPECT_EQ(value(changes).toInt(), before);
        }
    }
}

// The screen never disables the logged-in operator, nor takes his rights to manage operators,
// nor resets his password (he changes it with his old one); nobody disables the last manager.
TEST_P(OperatorScreenTest, TheLoggedInOperatorAndTheLastManagerAreKept)
{
    ASSERT_TRUE(add(QStringLiteral("王五"), QStringLiteral("pw")));
    OperatorAccounts office(db(), {});
    // 王五 may switch operators on and off, not set rights: he manages no operators.
    ASSERT_TRUE(office.SetRights(QStringLiteral("王五"), OperatorAccounts::kProgram, {1, 4}));
    const QString adminHash = value(QStringLiteral("select pwdhash from xt_user where username='admin'")).toString();
    // Finds the grid row of the operator-management program. Where the grid is editable, the cases
    // clear admin's Change box on that row.
    int managementRow = -1;
    for (int row = 0; row < m_screen.RightsGrid()->rowCount(); ++row) {
        if (m_screen.RightsGrid()->Program(row) == OperatorAccounts::kProgram)
            managementRow = row;
    }
    ASSERT_GE(managementRow, 0);
    const struct {
        const char* what;
        const char* by;  // the operator logged in
        bool (OperatorScreen::*button)();
        QString refusal;
    } cases[] = {
        {"disable oneself", "admin", &OperatorScreen::SwitchState, OperatorAccounts::kOwnAccount},
        {"reset one's own password", "admin", &OperatorScreen::ResetPassword, OperatorAccounts::kOwnPassword},
        {"take one's own right to set rights", "admin", &OperatorScreen::SaveRights, OperatorAccounts::kOwnAccount},
        {"disable the last manager", "王五", &OperatorScreen::SwitchState, OperatorAccounts::kLastManager},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString by = QString::fromUtf8(c.by);
        m_system.AppInfo().UserID = value(QStringLiteral("select userid from xt_user where username=?"), {by}).toString();
        m_system.AppInfo().UserName = by;
        OperatorScreen screen;
        ASSERT_TRUE(screen.Init(&m_system, OperatorAccounts::kProgram, 0));
        ASSERT_TRUE(screen.Choose(QStringLiteral("admin")));
        screen.PasswordBox()->setText(QStringLiteral("new"));
        // The box is cleared only when the grid is editable; 王五 holds rights 1 and 4 but not 3, so
        // his grid stays disabled.
        if (screen.RightsGrid()->isEnabled())
            screen.RightsGrid()->Box(managementRow, ActionRights::Change)->setCheckState(Qt::Unchecked);
        m_dialogs.Clear();
        // Each case shows exactly its refusal from OperatorAccounts. Admin stays active, keeps the
        // same hash and the Change right, and the grid shows the box ticked again. In the last
        // case admin is the only holder of rights 1 and 3, so disabling admin is refused.
        EXPECT_FALSE((screen.*c.button)());
        ASSERT_EQ(m_dialogs.Requests().size(), 1);
        EXPECT_EQ(m_dialogs.Requests()[0].text, c.refusal);
        EXPECT_EQ(value(QStringLiteral("select coalesce(inactive, 0) from xt_user where username='admin'")).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("select pwdhash from xt_user where username='admin'")).toString(), adminHash);
        EXPECT_EQ(OperatorAccounts(db(), {}).Rights(QStringLiteral("admin"), OperatorAccounts::kProgram).contains(ActionRights::Change), true);
        EXPECT_EQ(screen.RightsGrid()->Box(managementRow, ActionRights::Change)->checkState(), Qt::Checked);
    }
}

// A click in the middle of a rights cell ticks its check box, a second one clears it.
TEST_P(OperatorScreenTest, AClickInTheMiddleOfARightsCellTicksIt)
{
    ASSERT_TRUE(add(QStringLiteral("王五"), QStringLiteral("pw")));
    // Showing the screen at a fixed size gives the grid a real layout, so visualItemRect returns
    // the cell's rectangle within the viewport.
    m_screen.resize(1000, 600);
    m_screen.show();
    OperatorRightsGrid* grid = m_screen.RightsGrid();
    ASSERT_TRUE(grid->isEnabled());
    QTableWidgetItem* box = grid->Box(1, ActionRights::Change);
    const QPoint middle = grid->visualItemRect(box).center();
    // Two clicks at the cell's centre: the first ticks the box and the second clears it, so a
    // click in the cell toggles the box.
    for (const Qt::CheckState expected : {Qt::Checked, Qt::Unchecked}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(box->checkState(), expected);
    }
}

// Instantiates the fixture's tests once for every engine the macro names.
ORVEL_OFFICE_ENGINES(OperatorScreenTest);

}  // namespace

