/*
 * Tests LoginSession against the fixture's office database on each engine: choosing a user by
 * name, checking and verifying a typed password, changing it, listing the user directory, and
 * keeping a session while the user stays active. SetUp seeds three operators and binds the shared
 * session to the open database. Tests then call SetUserName before CheckPassword, because the
 * password is checked against the chosen user. Two plain tests outside the fixture pin the stored
 * hash cost and Init's refusal of a closed database.
 */
#include "OfficeFixture.h"
#include "platform/security/PasswordHash.h"
#include "platform/system/LoginSession.h"
#include "tests/support/HostileTexts.h"
#include "tools/schema/Operators.h"

namespace {

// Operators are hashed at the lowest cost here; one test below keeps the stored cost.
class LoginSessionTest : public OfficeTest {
protected:
    void SetUp() override
    {
        // The lowest cost is switched on before the base SetUp, so each operator seeded here or
        // added later hashes quickly. TearDown switches it off again.
        PasswordHash::UseLowestCostForTests(true);
        OfficeTest::SetUp();
        // The seeded operators are a name holding a quote, a non-ASCII name with an empty
        // password, and one that the update below marks inactive, so that its correct password
        // still fails.
        addUser(QStringLiteral("li'si"), QStringLiteral("p'w"));
        addUser(QStringLiteral("王五"), QString());
        addUser(QStringLiteral("gone"), QStringLiteral("gone"));
        run(QStringLiteral("update xt_user set inactive=1 where username='gone'"));
        // Init must succeed on the open fixture database before any test chooses a user or checks
        // a password.
        ASSERT_TRUE(m_session.Init(&db()));
    }
    void TearDown() override { PasswordHash::UseLowestCostForTests(false); }

    // A refused add records a fatal failure carrying the operator tool's message and returns from
    // this helper.
    void addUser(const QString& name, const QString& password)
    {
        ErrorInfo error;
        ASSERT_TRUE(Operators::Add(db(), name, password, false, &error)) << error.Message.toStdString();
    }

    // Chooses the user on the shared session and returns the CheckPassword result; LoggedIn
    // follows that result.
    bool login(const QString& name, const QString& password)
    {
        m_session.SetUserName(name);
        return m_session.CheckPassword(password);
    }

    LoginSession m_session;
};

// Each case builds a fresh session, so one case's login cannot carry into the next. The cases
// cover case-sensitive passwords, empty against set passwords, quoted text matched literally,
// inactive and unknown users, and an empty name.
TEST_P(LoginSessionTest, CheckPasswordOfTheChosenUser)
{
    const struct {
        QString user;
        QString password;
        bool ok;
    } cases[] = {
        {QStringLiteral("admin"), QStringLiteral("secret"), true},
        {QStringLiteral("admin"), QStringLiteral("Secret"), false},
        {QStringLiteral("admin"), QString(), false},
        {QStringLiteral("li'si"), QStringLiteral("p'w"), true},
        {QStringLiteral("li'si"), QStringLiteral("x' or '1'='1"), false},
        {QStringLiteral("王五"), QString(), true},
        {QStringLiteral("王五"), QStringLiteral("x"), false},
        {QStringLiteral("gone"), QStringLiteral("gone"), false},
        {QStringLiteral("nobody"), QStringLiteral("secret"), false},
        {QStringLiteral("x' or '1'='1"), QStringLiteral("secret"), false},
        {QString(), QString(), false},
    };
    for (const auto& c : cases) {
        LoginSession session;
        ASSERT_TRUE(session.Init(&db()));
        session.SetUserName(c.user);
        EXPECT_EQ(session.CheckPassword(c.password), c.ok) << c.user.toStdString() << " / " << c.password.toStdString();
        EXPECT_EQ(session.LoggedIn(), c.ok);
        // A refused password is not an error: LastError stays empty for wrong passwords and for
        // unknown and inactive users alike.
        EXPECT_TRUE(session.LastError().IsEmpty()) << session.LastError().Message.toStdString();
        EXPECT_EQ(session.UserName(), c.user);  // a failed check keeps the name that was tried
        // The expected id is found with the database's own quoting, so the quotes are matched
        // literally. For an unknown name the query yields an empty string, matching the empty
        // UserID of a failed check.
        const QString id = value(QStringLiteral("select userid from xt_user where username=") + db().Quote(c.user)).toString();
        EXPECT_EQ(session.UserID(), c.ok ? id : QString());
    }
}

TEST_P(LoginSessionTest, HostileNamesAndPasswordsLogInAndChangeAsTyped)
{
    // Each of the fifty texts serves as both name and password. After the change only the password
    // with 2 appended logs in, so the change is stored exactly as typed.
    for (const QString& text : HostileTexts(50)) {
        SCOPED_TRACE(text.toStdString());
        addUser(text, text);
        ASSERT_TRUE(login(text, text));
        EXPECT_TRUE(m_session.ChangePassword(text, text + QStringLiteral("2")));
        EXPECT_FALSE(login(text, text));
        EXPECT_TRUE(login(text, text + QStringLiteral("2")));
        EXPECT_TRUE(m_session.LastError().IsEmpty()) << m_session.LastError().Message.toStdString();
    }
}

TEST_P(LoginSessionTest, DirectoryListsActiveUsersInOrder)
{
    // Moving admin's sortorder to 9 puts admin last. The expected list shows that the directory is
    // ordered by sortorder and leaves out the inactive gone.
    run(QStringLiteral("update xt_user set sortorder=9 where username='admin'"));
    QStringList names;
    for (const LoginUser& user : m_session.Users())
        names << user.UserName;
    EXPECT_EQ(names, (QStringList{QStringLiteral("li'si"), QStringLiteral("王五"), QStringLiteral("admin")}));
}

TEST_P(LoginSessionTest, PasswordIsAMarkerAndChangeVerifiesTheOldOne)
{
    // Before any login, Password returns empty and sets the not-logged-in message, and
    // ChangePassword is refused.
    EXPECT_EQ(m_session.Password(QString()), QString());
    EXPECT_EQ(m_session.LastError().Message, QStringLiteral("用户没有登录"));
    EXPECT_FALSE(m_session.ChangePassword(QStringLiteral("secret"), QStringLiteral("new")));

    ASSERT_TRUE(login(QStringLiteral("admin"), QStringLiteral("secret")));
    // Password never returns the typed text. For the logged-in user with a password it returns the
    // marker; for another user name it returns empty.
    EXPECT_EQ(m_session.Password(QString()), LoginSession::kStoredPasswordMarker);
    EXPECT_NE(m_session.Password(QString()), QStringLiteral("secret"));
    EXPECT_EQ(m_session.Password(QStringLiteral("王五")), QString());
    EXPECT_TRUE(m_session.VerifyPassword(QStringLiteral("secret")));
    EXPECT_FALSE(m_session.VerifyPassword(QStringLiteral("SECRET")));
    EXPECT_TRUE(m_session.LoggedIn());  // a wrong guess does not end the login

    EXPECT_FALSE(m_session.ChangePassword(QStringLiteral("wrong"), QStringLiteral("new")));
    EXPECT_EQ(m_session.LastError().Message, QStringLiteral("原密码不正确"));
    EXPECT_TRUE(m_session.ChangePassword(QStringLiteral("secret"), QStringLiteral("n'ew")));
    // The stored value is an Argon2id hash string and holds no trace of the new password's text.
    const QString stored = value(QStringLiteral("select pwdhash from xt_user where username='admin'")).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("n'ew")));
    EXPECT_FALSE(login(QStringLiteral("admin"), QStringLiteral("secret")));
    EXPECT_TRUE(login(QStringLiteral("admin"), QStringLiteral("n'ew")));

    // Two empty new boxes, confirmed by the operator: the user has no password any more.
    EXPECT_TRUE(m_session.ChangePassword(QStringLiteral("n'ew"), QString()));
    // Once the password is emptied, Password returns empty rather than the marker, and an empty
    // typed password verifies and logs in.
    EXPECT_EQ(m_session.Password(QString()), QString());
    EXPECT_TRUE(m_session.VerifyPassword(QString()));
    EXPECT_TRUE(login(QStringLiteral("admin"), QString()));
}

// Login, lock screen and change compare a typed password without its outer blanks, so a new
// password with outer blanks (or only blanks) is refused: it could never be typed back.
TEST_P(LoginSessionTest, OuterBlanksNeverReachAStoredPassword)
{
    // Outer blanks, a tab included, are trimmed from the typed password both at login and on
    // verify.
    ASSERT_TRUE(login(QStringLiteral("admin"), QStringLiteral(" secret\t")));
    EXPECT_TRUE(m_session.VerifyPassword(QStringLiteral("secret ")));
    const QString refusal = QStringLiteral("新密码的开头和结尾不能有空格，请重输！");
    const struct {
        QString newPassword;
        bool accepted;
    } cases[] = {
        {QStringLiteral(" lead"), false},
        {QStringLiteral("trail "), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("\tx"), false},
        {QStringLiteral("in side"), true},
        {QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPassword.toStdString());
        // NewPasswordRefusal returns empty for an acceptable password and the refusal text
        // otherwise. ChangePassword applies the same rule and leaves the stored hash as it was
        // when it refuses.
        EXPECT_EQ(LoginSession::NewPasswordRefusal(c.newPassword).isEmpty(), c.accepted);
        const QString old = value(QStringLiteral("select pwdhash from xt_user where username='admin'")).toString();
        EXPECT_EQ(m_session.ChangePassword(QStringLiteral("secret"), c.newPassword), c.accepted);
        EXPECT_EQ(m_session.LastError().Message, c.accepted ? QString() : refusal);
        if (!c.accepted) {
            EXPECT_EQ(value(QStringLiteral("select pwdhash from xt_user where username='admin'")).toString(), old);
            continue;
        }
        // The accepted password logs in even when typed with outer blanks. The old hash is then
        // written back, so the next case can change from secret again.
        EXPECT_TRUE(login(QStringLiteral("admin"), QStringLiteral(" ") + c.newPassword + QStringLiteral(" ")));
        run(QStringLiteral("update xt_user set pwdhash=") + db().Quote(old) + QStringLiteral(" where username='admin'"));
    }
}

TEST_P(LoginSessionTest, SessionLastsWhileTheUserIsActive)
{
    // Without a login, neither checking nor beginning a session succeeds.
    EXPECT_FALSE(m_session.CheckSession());
    EXPECT_FALSE(m_session.BeginSession());
    ASSERT_TRUE(login(QStringLiteral("li'si"), QStringLiteral("p'w")));
    EXPECT_TRUE(m_session.BeginSession());
    EXPECT_TRUE(m_session.SessionStart().isValid());
    EXPECT_TRUE(m_session.CheckSession());

    // The doubled quote matches li'si in SQL. Deactivating the user under a live session makes the
    // next check fail with the deactivated message and blocks password changes.
    run(QStringLiteral("update xt_user set inactive=1 where username='li''si'"));
    EXPECT_FALSE(m_session.CheckSession());
    EXPECT_EQ(m_session.LastError().Message, QStringLiteral("用户已被停用或删除"));
    EXPECT_FALSE(m_session.ChangePassword(QStringLiteral("p'w"), QStringLiteral("x")));

    // Logout clears the login, the name and the id together.
    m_session.Logout();
    EXPECT_FALSE(m_session.LoggedIn());
    EXPECT_EQ(m_session.UserName(), QString());
    EXPECT_EQ(m_session.UserID(), QString());
}

TEST_P(LoginSessionTest, ChoosingAnotherUserEndsTheLogin)
{
    ASSERT_TRUE(login(QStringLiteral("admin"), QStringLiteral("secret")));
    // Choosing the same name again keeps the login. Only a different name ends it, clearing the id
    // but keeping the new name.
    m_session.SetUserName(QStringLiteral("admin"));
    EXPECT_TRUE(m_session.LoggedIn());
    m_session.SetUserName(QStringLiteral("王五"));
    EXPECT_FALSE(m_session.LoggedIn());
    EXPECT_EQ(m_session.UserID(), QString());
    EXPECT_EQ(m_session.UserName(), QStringLiteral("王五"));
}

// Stored passwords carry libsodium's interactive Argon2id cost (64 MiB, two passes): the one hash of
// this file made at the cost the program stores.
TEST(PasswordHashCostTest, StoredHashesCarryTheInteractiveCost)
{
    // Outside the fixture the lowest-cost switch is off, so the prefix shows the stored
    // parameters: m=65536 KiB, t=2 passes, p=1 lane.
    const QString hash = PasswordHash::Hash(QStringLiteral("p'w"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << hash.toStdString();
    EXPECT_TRUE(PasswordHash::Verify(hash, QStringLiteral("p'w")));
    EXPECT_FALSE(PasswordHash::Verify(hash, QStringLiteral("p'W")));
}

// A default-constructed Database is not open. Init refuses it, and the session then refuses every
// password, sets an error and lists no users.
TEST(LoginSessionInitTest, NeedsAnOpenDatabase)
{
    LoginSession session;
    Database closed;
    EXPECT_FALSE(session.Init(&closed));
    session.SetUserName(QStringLiteral("admin"));
    EXPECT_FALSE(session.CheckPassword(QStringLiteral("secret")));
    EXPECT_FALSE(session.LastError().IsEmpty());
    EXPECT_TRUE(session.Users().isEmpty());
}

// Instantiates each TEST_P above once for every engine the macro names.
ORVEL_OFFICE_ENGINES(LoginSessionTest);

}  // namespace
