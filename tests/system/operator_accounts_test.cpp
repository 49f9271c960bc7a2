#include "OfficeFixture.h"
#include "changelog/ChangeLog.h"
#include "security/OperatorAccounts.h"
#include "system/LoginSession.h"
#include "system/OfficeUpgradeSteps.h"

namespace {

class OperatorAccountsTest : public OfficeTest {
protected:
    OperatorAccounts accounts() { return OperatorAccounts(db(), {QStringLiteral("0001"), QStringLiteral("admin"), QStringLiteral("pc")}); }

    // The newest change-log record of the operator, or an empty one.
    ChangeEntry lastRecord(const QString& name)
    {
        const qint64 number = value(QStringLiteral("select sortorder from xt_user where username=") + db().Quote(name)).toLongLong();
        const QList<ChangeEntry> history = ChangeLog::History(db(), OperatorAccounts::kProgram, number);
        return history.isEmpty() ? ChangeEntry{} : history.first();
    }

    int logCount() { return value(QStringLiteral("select count(*) from xt_changelog")).toInt(); }
};

TEST_P(OperatorAccountsTest, AddAndResetPasswordAreLoggedAndForceAPasswordChange)
{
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
        {"reset", false, QStringLiteral("admin"), QStringLiteral("new\\1"), {}, {"密码", "", "须在下次登录时修改"}},
        {"reset unknown", false, QStringLiteral("nobody"), QStringLiteral("x"), QStringLiteral("没有这个用户: nobody"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = logCount();
        OperatorAccounts changes = accounts();
        const bool ok = c.add ? changes.Add(c.name, c.password) : changes.ResetPassword(c.name, c.password);
        EXPECT_EQ(ok, c.error.isEmpty());
        EXPECT_EQ(changes.Error(), c.error);
        EXPECT_EQ(logCount(), before + (ok ? 1 : 0));
        if (!ok)
            continue;
        const ChangeEntry record = lastRecord(c.name);
        EXPECT_EQ(record.action, c.add ? ChangeLog::kNew : QStringLiteral("重置密码"));
        EXPECT_EQ(record.userName, QStringLiteral("admin"));
        EXPECT_EQ(record.lines, QList<ChangeLine>{c.line});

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
    run(QStringLiteral("alter table xt_user drop column mustchange"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(OfficeUpgradeSteps::AddPasswordChangeFlag(db())) << db().LastError().Message.toStdString();
        EXPECT_EQ(value(QStringLiteral("select count(*) from xt_user where mustchange<>0")).toInt(), 0);
    }
    ASSERT_TRUE(accounts().ResetPassword(QStringLiteral("admin"), QStringLiteral("x")));
    EXPECT_EQ(value(QStringLiteral("select mustchange from xt_user where username='admin'")).toInt(), 1);
}

ORVEL_OFFICE_ENGINES(OperatorAccountsTest);

}  // namespace
