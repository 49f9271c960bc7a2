/*
 * These tests drive the frmPass password dialog against a new SQLite office whose "admin" password
 * is "secret" and which also has a "nopass" operator with no password. Each test gets a dialog
 * from open(), which first logs the shared session in, and then types into its fields and clicks
 * OK. ScriptedDialogs records every message box and gives the scripted answer to each question, so
 * messages() lists what a user would have seen. logsIn() checks the stored password through a
 * separate session, and log() returns the text the TestRunLog collected.
 */
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "shell/login/frmPass.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/TestRunLog.h"
#include "tools/schema/Operators.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PasswordChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApplication();
        // The office must exist before the extra operator is added and before the system and
        // session are initialised on it.
        CreateOffice(db(), m_test.settings(), QStringLiteral("secret"));
        ErrorInfo error;
        // The empty QString gives "nopass" no password, which the second test relies on.
        ASSERT_TRUE(Operators::Add(db(), QStringLiteral("nopass"), QString(), false, &error)) << error.Message.toStdString();
        ASSERT_TRUE(m_system.Init(&db(), 0));
        ASSERT_TRUE(m_session.Init(&db()));
        // The log is created last, after the dialogs it is given.
        m_log = std::make_unique<TestRunLog>(m_dialogs, m_test.folder());
    }

    Database& db() { return m_test.db(); }

    std::unique_ptr<frmPass> open(const QString& user, const QString& password)
    {
        m_session.SetUserName(user);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(m_session.CheckPassword(password));
        auto dialog = std::make_unique<frmPass>(m_system, m_session);
        dialog->Py_Init(7, QStringLiteral("修改密码"));
        return dialog;
    }
    // The password check a new login would make.
    bool logsIn(const QString& user, const QString& password)
    {
        // A separate session, so the result reflects what the database now holds and not the state
        // of m_session.
        LoginSession fresh;
        fresh.Init(&db());
        fresh.SetUserName(user);
        return fresh.CheckPassword(password);
    }
    QStringList messages() const
    {
        QStringList texts;
        // Requests accumulate over the whole test, so tests compare either the full list or only
        // its last entry.
        for (const DialogRequest& r : m_dialogs.Requests())
            texts << r.text;
        return texts;
    }
    QString log() const { return m_log->Text(); }

    // Declared first, so the database is built before, and destroyed after, the members that use
    // it.
    TestDatabase m_test{TestEngine::Sqlite};
    AppSystem m_system;
    LoginSession m_session;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TestRunLog> m_log;
};

TEST_F(PasswordChangeTest, OnlyTheRightOldPasswordOpensTheNewBoxesAndTheChangeTakesEffect)
{
    auto dialog = open(QStringLiteral("admin"), QStringLiteral("secret"));
    EXPECT_EQ(dialog->User()->text(), QStringLiteral("admin"));
    // Only the old password can be typed at first; the user name is shown but locked.
    EXPECT_FALSE(dialog->User()->isEnabled());
    EXPECT_FALSE(dialog->Hint()->isEnabled());
    EXPECT_TRUE(dialog->OldPassword()->isEnabled());
    EXPECT_FALSE(dialog->NewPassword()->isEnabled());

    dialog->OldPassword()->setText(QStringLiteral("wrong"));
    // The test calls CheckOldPassword itself after each setText to make the dialog re-evaluate the
    // old password.
    dialog->CheckOldPassword();
    EXPECT_FALSE(dialog->NewPassword()->isEnabled());
    EXPECT_FALSE(dialog->NewPasswordAgain()->isEnabled());
    // With a wrong old password, OK yields exactly one message and nothing else.
    dialog->CmdOK()->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请先输入原先的旧密码后继续..")});

    dialog->OldPassword()->setText(QStringLiteral("secret"));
    dialog->CheckOldPassword();
    EXPECT_TRUE(dialog->NewPassword()->isEnabled());
    // A confirmation that differs only in letter case is another password.
    dialog->NewPassword()->setText(QStringLiteral("Neu-Pass"));
    dialog->NewPasswordAgain()->setText(QStringLiteral("neu-pass"));
    dialog->CmdOK()->click();
    EXPECT_EQ(messages().last(), QStringLiteral("密码两次输入不一致，请重输！"));
    // A mismatched confirmation leaves the stored password untouched.
    EXPECT_TRUE(logsIn(QStringLiteral("admin"), QStringLiteral("secret")));

    dialog->NewPasswordAgain()->setText(QStringLiteral("Neu-Pass"));
    // The dialog is shown before the click that is expected to accept it.
    dialog->show();
    dialog->CmdOK()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(messages().last(), QStringLiteral("祝贺你，修改密码成功！"));
    EXPECT_TRUE(logsIn(QStringLiteral("admin"), QStringLiteral("Neu-Pass")));
    EXPECT_FALSE(logsIn(QStringLiteral("admin"), QStringLiteral("secret")));
    // A successful change writes both entries to the run log.
    EXPECT_TRUE(log().contains(QStringLiteral("修改当用户密码")));
    EXPECT_TRUE(log().contains(QStringLiteral("退出[修改密码]")));
}

TEST_F(PasswordChangeTest, AnOperatorWithoutAPasswordMayKeepNoneAfterConfirming)
{
    auto dialog = open(QStringLiteral("nopass"), QString());
    // With no stored password the old-password box stays disabled, and the new boxes are open at
    // once.
    EXPECT_FALSE(dialog->OldPassword()->isEnabled());
    EXPECT_TRUE(dialog->NewPassword()->isEnabled());

    // An empty new password triggers a yes/no question; answering No keeps the dialog open.
    m_dialogs.Answer(DialogAnswer::No);
    dialog->CmdOK()->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("新密码为空，是否继续？")});
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // Yes accepts the empty password, so the operator still logs in with no password.
    m_dialogs.Answer(DialogAnswer::Yes);
    dialog->show();
    dialog->CmdOK()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(logsIn(QStringLiteral("nopass"), QString()));

    // Then a first password.
    auto again = open(QStringLiteral("nopass"), QString());
    // A second dialog on the same operator sets a first password, after which the empty password
    // no longer works.
    again->NewPassword()->setText(QStringLiteral("erst"));
    again->NewPasswordAgain()->setText(QStringLiteral("erst"));
    again->show();
    again->CmdOK()->click();
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_TRUE(logsIn(QStringLiteral("nopass"), QStringLiteral("erst")));
    EXPECT_FALSE(logsIn(QStringLiteral("nopass"), QString()));
}

TEST_F(PasswordChangeTest, ANewPasswordWithOuterBlanksIsRefusedWithTheReason)
{
    // Leading blanks, trailing blanks and a text of blanks only are each refused, with a fresh
    // dialog per case.
    for (const QString& typed : {QStringLiteral(" neu"), QStringLiteral("neu "), QStringLiteral("  ")}) {
        // Tags any failure with the text that was typed.
        SCOPED_TRACE(typed.toStdString());
        auto dialog = open(QStringLiteral("admin"), QStringLiteral("secret"));
        dialog->OldPassword()->setText(QStringLiteral("secret"));
        dialog->NewPassword()->setText(typed);
        dialog->NewPasswordAgain()->setText(typed);
        dialog->show();
        dialog->CmdOK()->click();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(messages().last(), QStringLiteral("新密码的开头和结尾不能有空格，请重输！"));
        // The refused change leaves "secret" in place.
        EXPECT_TRUE(logsIn(QStringLiteral("admin"), QStringLiteral("secret")));
    }
}

// A disabled operator's old password no longer verifies: the save stops at the first check.
TEST_F(PasswordChangeTest, AnOperatorDisabledMeanwhileCannotChangeThePassword)
{
    auto dialog = open(QStringLiteral("admin"), QStringLiteral("secret"));
    dialog->OldPassword()->setText(QStringLiteral("secret"));
    dialog->NewPassword()->setText(QStringLiteral("x1"));
    dialog->NewPasswordAgain()->setText(QStringLiteral("x1"));
    // The operator is disabled only after the dialog is open and filled in, just before OK.
    db().Execute(QStringLiteral("update xt_user set inactive=1 where username='admin'"), 1).Run();
    dialog->CmdOK()->click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请先输入原先的旧密码后继续..")});
    // Re-enabled so that logsIn can show the old password was not changed.
    db().Execute(QStringLiteral("update xt_user set inactive=0 where username='admin'"), 1).Run();
    EXPECT_TRUE(logsIn(QStringLiteral("admin"), QStringLiteral("secret")));
}

}  // namespace
