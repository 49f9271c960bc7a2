/*
 * Tests OperatorAccounts, which adds operators, resets passwords, disables operators and sets
 * their rights, against the fixture's office database. Each change is made under an author, given
 * as the three strings passed to the constructor, with empty strings for the admin tool. The tests
 * check the change-log record a change writes, the password-change flag a later LoginSession sees,
 * the upgrade step that adds that flag, and the refusals that keep a manager and the author's own
 * account. The helpers read an operator's newest log record through its sortorder and count every
 * log row.
 */
#include "OfficeFixture.h"
#include "platform/changelog/ChangeLog.h"
#include "platform/upgrade/OfficeUpgradeSteps.h"
#include "platform/security/OperatorAccounts.h"
#include "platform/system/LoginSession.h"

namespace {

class OperatorAccountsTest : public OfficeTest {
protected:
    // Each call builds a fresh tool authored as admin, so LastError never carries over between
    // cases.
    OperatorAccounts accounts() { return OperatorAccounts(db(), {QStringLiteral("0001"), QStringLiteral("admin"), QStringLiteral("pc")}); }

    // The newest change-log record of the operator, or an empty one.
    ChangeEntry lastRecord(const QString& name)
    {
        // Log records are found through the operator's sortorder under the operator-management
        // program number, so a lookup by name first reads sortorder. The first history entry is
        // taken as the newest.
        const qint64 number = value(QStringLiteral("select sortorder from xt_user where username=") + db().Quote(name)).toLongLong();
        const QList<ChangeEntry> history = ChangeLog::History(db(), OperatorAccounts::kProgram, number);
        return history.isEmpty() ? ChangeEntry{} : history.first();
    }

    int logCount() { return value(QStringLiteral("select count(*) from xt_changelog")).toInt(); }
};

TEST_P(OperatorAccountsTest, AddAndResetPasswordAreLoggedAndForceAPasswordChange)
{
    // Each case either adds or resets. A non-empty error means the call fails and writes no log
    // row, and the case stops there. The line is the single change line the record must hold. The
    // %1 and backslash texts must be stored as typed.
    const struct {
        const char* what;
        bool add;  // else reset the password
        QString name;
        QString password;
        QString error;  // empty: the change succeeds
        ChangeLine line;
    } cases[] = {
        {"new operator", true, QStringLiteral("李'四"), QStringLiteral("p'w%1"), {}, {"用户名", "", "李'四"}},
        {"new operator without password", true, QStringLiteral("王五"), QString(), {}, {"用户名", "", "王五"}},
        {"existing name", true, QStringLiteral("admin"), QStringLiteral("x"), QStringLiteral("用户已存在: admin"), {}},
        {"empty name", true, QStringLiteral("  "), QStringLiteral("x"), QStringLiteral("用户名不能为空"), {}},
        {"blank around password", true, QStringLiteral("赵六"), QStringLiteral(" x"), LoginSession::NewPasswordRefusal(" x"), {}},
        {"reset", false, QStringLiteral("王五"), QStringLiteral("new\\1"), {}, {"密码", "", "须在下次登录时修改"}},
        {"reset unknown", false, QStringLiteral("nobody"), QStringLiteral("x"), QStringLiteral("没有这个用户: nobody"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = logCount();
        OperatorAccounts changes = accounts();
        const bool ok = c.add ? changes.Add(c.name, c.password) : changes.ResetPassword(c.name, c.password);
        EXPECT_EQ(ok, c.error.isEmpty());
        EXPECT_EQ(changes.LastError().Message, c.error);
        // Exactly one log row is written per successful change and none per refusal.
        EXPECT_EQ(logCount(), before + (ok ? 1 : 0));
        if (!ok)
            continue;
        const ChangeEntry record = lastRecord(c.name);
        // Add logs as kNew, with a name line going from empty to the name. Reset logs its own
        // action and a password line whose new value is a notice, never the password.
        EXPECT_EQ(record.action, c.add ? ChangeLog::kNew : QStringLiteral("重置密码"));
        EXPECT_EQ(record.userName, QStringLiteral("admin"));
        EXPECT_EQ(record.lines, QList<ChangeLine>{c.line});

        // An added or reset operator must change the password at the next login. Changing it
        // clears the flag, and a fresh login with the new password shows the flag stays cleared.
        LoginSession session;
        ASSERT_TRUE(session.Init(&db()));
        session.SetUserName(c.name);
        ASSERT_TRUE(session.CheckPassword(c.password));
        EXPECT_TRUE(session.MustChangePassword());
        ASSERT_TRUE(session.ChangePassword(c.password, QStringLiteral("mine")));
        EXPECT_FALSE(session.MustChangePassword());
        session.Logout();
        session.SetUserName(c.name);
        ASSERT_TRUE(session.CheckPassword(QStringLiteral("mine")));
        EXPECT_FALSE(session.MustChangePassword());
    }
}

TEST_P(OperatorAccountsTest, AddedOperatorHasNoRightsAndIsActive)
{
    // The new operator has no rows in xt_rights, yet appears in the login directory, which leaves
    // inactive users out, so it is active.
    ASSERT_TRUE(accounts().Add(QStringLiteral("李四"), QStringLiteral("pw")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from xt_rights r inner join xt_user u on u.userid=r.userid "
                                   "where u.username='李四'")).toInt(), 0);
    LoginSession session;
    ASSERT_TRUE(session.Init(&db()));
    QStringList names;
    for (const LoginUser& user : session.Users())
        names << user.UserName;
    EXPECT_TRUE(names.contains(QStringLiteral("李四"))) << names.join(',').toStdString();
}

// An office made before the flag existed gets it, with no operator forced to change.
TEST_P(OperatorAccountsTest, UpgradeAddsThePasswordChangeFlagOnce)
{
    // The second pass must also succeed on a table that already has the column, and neither pass
    // may force any operator to change.
    run(QStringLiteral("alter table xt_user drop column mustchange"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(OfficeUpgradeSteps::AddPasswordChangeFlag(db())) << db().LastError().Message.toStdString();
        EXPECT_EQ(value(QStringLiteral("select count(*) from xt_user where mustchange<>0")).toInt(), 0);
    }
    // An empty author stands for the admin tool. Its reset sets the flag to 1, showing that the
    // upgraded column is in use.
    OperatorAccounts adminTool(db(), {});
    ASSERT_TRUE(adminTool.ResetPassword(QStringLiteral("admin"), QStringLiteral("x")));
    EXPECT_EQ(value(QStringLiteral("select mustchange from xt_user where username='admin'")).toInt(), 1);
}

// The rules every change keeps, whoever makes it: the office keeps an active operator who may
// manage operators (rights 1 and 3 of operator management), and the operator making the changes
// keeps his own account and changes his own password only with his old one.
TEST_P(OperatorAccountsTest, TheLastManagerAndTheAuthorsOwnAccountAreKept)
{
    // Rights of operator management are the rights held on the kProgram program number.
    constexpr int kManagement = OperatorAccounts::kProgram;
    const QString adminId = value(QStringLiteral("select userid from xt_user where username='admin'")).toString();
    enum class Change { Disable, Rights, Password };
    // Each case first rebuilds a known state, then makes one change by admin or by the tool. In
    // the first case 王五 holds rights 1 and 4 but not 3, so admin is the only manager and disabling
    // admin is refused with kLastManager. With rights 1 and 3 in the second case, 王五 is a second
    // manager and the same change is made.
    const struct {
        const char* what;
        QSet<int> wangRights;  // 王五's rights of operator management before the change
        bool wangDisabled;
        bool byAdmin;  // made by admin logged in, else by the admin tool (no operator)
        Change change;
        const char* target;
        QSet<int> rights;  // Change::Rights: the new rights of operator management
        QString refusal;   // empty: the change is made
    } cases[] = {
        {"disable the last manager", {1, 4}, false, false, Change::Disable, "admin", {}, OperatorAccounts::kLastManager},
        {"disable a manager while another is left", {1, 3}, false, false, Change::Disable, "admin", {}, {}},
        {"a disabled manager is none", {1, 3}, true, false, Change::Disable, "admin", {}, OperatorAccounts::kLastManager},
        {"take right 3 from the last manager", {1, 2, 3}, true, false, Change::Rights, "admin", {1, 2, 4}, OperatorAccounts::kLastManager},
        {"take right 1 from the last manager", {}, false, false, Change::Rights, "admin", {3}, OperatorAccounts::kLastManager},
        {"take another right from the last manager", {}, false, false, Change::Rights, "admin", {1, 3}, {}},
        {"take right 3 while another manager is left", {1, 3}, false, false, Change::Rights, "admin", {1}, {}},
        {"disable a non-manager", {1, 4}, false, false, Change::Disable, "王五", {}, {}},
        {"disable oneself", {1, 3}, false, true, Change::Disable, "admin", {}, OperatorAccounts::kOwnAccount},
        {"take one's own right 3", {1, 3}, false, true, Change::Rights, "admin", {1}, OperatorAccounts::kOwnAccount},
        {"give up one's own right 7", {1, 3}, false, true, Change::Rights, "admin", {1, 3}, {}},
        {"reset one's own password", {}, false, true, Change::Password, "admin", {}, OperatorAccounts::kOwnPassword},
        {"reset another's password", {}, false, true, Change::Password, "王五", {}, {}},
        {"the admin tool resets admin's password", {}, false, false, Change::Password, "admin", {}, {}},
    };
    ASSERT_TRUE(accounts().Add(QStringLiteral("王五"), QStringLiteral("pw")));
    const QString state = QStringLiteral("select coalesce(inactive, 0) from xt_user where username=?");
    const QString hash = QStringLiteral("select pwdhash from xt_user where username=?");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OperatorAccounts office(db(), {});
        // The setup runs as the admin tool and restores admin as an active full manager first, so
        // the last-manager rule never refuses the setup itself.
        ASSERT_TRUE(office.SetDisabled(QStringLiteral("admin"), false));
        ASSERT_TRUE(office.SetRights(QStringLiteral("admin"), kManagement, {1, 2, 3, 4, 5, 6, 7, 8}));
        ASSERT_TRUE(office.SetRights(QStringLiteral("王五"), kManagement, c.wangRights));
        ASSERT_TRUE(office.SetDisabled(QStringLiteral("王五"), c.wangDisabled)) << office.LastError().Message.toStdString();
        const QString target = QString::fromUtf8(c.target);
        const QSet<int> rightsBefore = office.Rights(target, kManagement);
        const QString hashBefore = value(hash, {target}).toString();
        const int logBefore = logCount();

        // Admin-authored cases pass admin's real id, so the tool can tell that the target is its
        // author. Tool cases pass an empty id, and the own-account rules do not refuse them.
        OperatorAccounts changes(db(), {c.byAdmin ? adminId : QString(), c.byAdmin ? QStringLiteral("admin") : QStringLiteral("orvel-admin"),
                                        QStringLiteral("pc")});
        const bool ok = c.change == Change::Disable  ? changes.SetDisabled(target, true)
                        : c.change == Change::Rights ? changes.SetRights(target, kManagement, c.rights)
                                                     : changes.ResetPassword(target, QStringLiteral("new"));
        EXPECT_EQ(ok, c.refusal.isEmpty());
        EXPECT_EQ(changes.LastError().Message, c.refusal);
        // Successful cases are not undone here; the next case's setup restores the state.
        if (ok)
            continue;
        // A refusal leaves the target active and its rights, hash and log count unchanged.
        EXPECT_EQ(value(state, {target}).toInt(), 0);
        EXPECT_EQ(office.Rights(target, kManagement), rightsBefore);
        EXPECT_EQ(value(hash, {target}).toString(), hashBefore);
        EXPECT_EQ(logCount(), logBefore);
    }
}

// Instantiates the fixture's tests once for every engine the macro names.
ORVEL_OFFICE_ENGINES(OperatorAccountsTest);

}  // namespace
