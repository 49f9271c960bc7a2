/*
 * Keeps one operator's login against xt_user. SetUserName picks the user, and CheckPassword
 * verifies the typed text and fills the id, name and must-change flag. VerifyPassword,
 * ChangePassword and CheckSession later reread that account by userid, so a user who was
 * deactivated or removed after logging in is caught. The calls that read the database start by
 * clearing LastError, and fail only sets its message. Init must come first: without an open
 * database, every call fails with the not-connected message.
 */
#include "LoginSession.h"

#include "DbAccess.h"
#include "platform/database/Database.h"
#include "platform/security/PasswordHash.h"

const QString LoginSession::kStoredPasswordMarker = QStringLiteral("\u0001stored-password");

LoginSession::LoginSession(QObject* parent) : QObject(parent) {}

LoginSession::~LoginSession() = default;

bool LoginSession::Init(Database* db)
{
    m_error = {};
    // A closed database counts as none, so m_access stays null. Every later use of m_access sits
    // behind requireDatabase or loadLoggedIn.
    m_db = db && db->IsOpen() ? db : nullptr;
    m_access = m_db ? std::make_unique<DbAccess>(m_db) : nullptr;
    return requireDatabase();
}

QList<LoginUser> LoginSession::Users()
{
    m_error = {};
    QList<LoginUser> users;
    if (!requireDatabase())
        return users;
    bool ok = false;
    DbRecordset rs = m_access->Rows(
        QStringLiteral("select userid, username from xt_user where coalesce(inactive, 0)=0 order by sortorder, username"), {}, &ok);
    if (!ok)
        fail(m_access->LastError().Message);
    // Field 0 is userid and field 1 is username, in the order of the select.
    for (; !rs.Eof(); rs.MoveNext())
        users.append({rs.Field(0).toString(), rs.Field(1).toString()});
    rs.Close();
    return users;
}

void LoginSession::SetUserName(const QString& name)
{
    // Reselecting the same name keeps the current login. Any other name logs out first, even one
    // that differs only in case or blanks.
    if (name == m_userName)
        return;
    Logout();
    m_userName = name;
}

QString LoginSession::NewPasswordRefusal(const QString& newPassword)
{
    return PasswordHash::NewPasswordRefusal(newPassword);
}

bool LoginSession::CheckPassword(const QString& password)
{
    m_error = {};
    const QString name = m_userName.trimmed();
    if (!requireDatabase() || name.isEmpty())
        return false;
    Account account;
    bool found = false;
    // The login state is written only after all three checks pass, so a failed attempt leaves the
    // current login as it was.
    if (!loadAccount(QStringLiteral("username"), name, &account, &found) || !found
        || !matches(account.hash, password))
        return false;
    m_userName = account.userName;
    m_userId = account.userId;
    m_loggedIn = true;
    m_mustChange = account.mustChange;
    return true;
}

bool LoginSession::VerifyPassword(const QString& password)
{
    m_error = {};
    Account account;
    // The hash comes from a fresh read by userid, not from the state of the earlier login.
    return loadLoggedIn(&account) && matches(account.hash, password);
}

QString LoginSession::Password(const QString& user)
{
    m_error = {};
    Account account;
    bool found = false;
    // With a named user no login is needed. An unknown or inactive name yields the empty text with
    // an empty LastError, the same answer as a user without a password.
    if (user.trimmed().isEmpty()) {
        if (!loadLoggedIn(&account))
            return {};
    } else if (!requireDatabase() || !loadAccount(QStringLiteral("username"), user.trimmed(), &account, &found)
               || !found) {
        return {};
    }
    return hasPassword(account.hash) ? kStoredPasswordMarker : QString();
}

bool LoginSession::ChangePassword(const QString& oldPassword, const QString& newPassword)
{
    m_error = {};
    Account account;
    if (!loadLoggedIn(&account))
        return false;
    // The old password is checked before the new one is judged, so a wrong old password is
    // reported first.
    if (!matches(account.hash, oldPassword)) {
        fail(QStringLiteral("原密码不正确"));
        return false;
    }
    const QString refusal = NewPasswordRefusal(newPassword);
    if (!refusal.isEmpty()) {
        fail(refusal);
        return false;
    }
    // An empty new password stores an empty hash, which matches treats as no password. A failed
    // hash is refused so that it cannot silently remove the password.
    const QString hash = newPassword.isEmpty() ? QString() : PasswordHash::Hash(newPassword);
    if (!newPassword.isEmpty() && hash.isEmpty()) {
        fail(QStringLiteral("无法计算密码摘要"));
        return false;
    }
    int affected = 0;
    if (!m_access->Run(QStringLiteral("update xt_user set pwdhash=?, mustchange=0 where userid=?"), {hash, m_userId}, &affected)) {
        fail(m_access->LastError().Message);
        return false;
    }
    // The update matches only on userid, so zero rows means the row disappeared after loadLoggedIn
    // read it.
    if (affected != 1) {
        fail(QStringLiteral("用户已被停用或删除"));
        return false;
    }
    m_mustChange = false;
    return true;
}

bool LoginSession::CheckSession()
{
    m_error = {};
    Account account;
    return loadLoggedIn(&account);
}

bool LoginSession::BeginSession()
{
    if (!CheckSession())
        return false;
    // The start time is set only after the account is confirmed active, and each call restarts it.
    m_sessionStart = QDateTime::currentDateTime();
    return true;
}

void LoginSession::Logout()
{
    m_userName.clear();
    m_userId.clear();
    m_loggedIn = false;
    m_mustChange = false;
    m_sessionStart = {};
}

bool LoginSession::loadAccount(const QString& column, const QString& value, Account* account, bool* found)
{
    bool ok = false;
    // The column name is pasted into the statement, so only the fixed names userid and username
    // are passed. The value is bound.
    DbRecordset rs = m_access->Rows(
        QStringLiteral("select userid, username, pwdhash, coalesce(mustchange, 0) from xt_user where ") + column + QStringLiteral("=? and coalesce(inactive, 0)=0"),
        {value}, &ok);
    if (!ok) {
        fail(m_access->LastError().Message);
        return false;
    }
    *found = !rs.Eof();
    if (*found)
        *account = {rs.Field(0).toString(), rs.Field(1).toString(), rs.Field(2).toString(), rs.Field(3).toInt() != 0};
    rs.Close();
    return true;
}

bool LoginSession::loadLoggedIn(Account* account)
{
    // A not-connected message already set by requireDatabase is kept rather than overwritten.
    if (!m_loggedIn || !requireDatabase()) {
        if (m_error.IsEmpty())
            fail(QStringLiteral("用户没有登录"));
        return false;
    }
    bool found = false;
    if (!loadAccount(QStringLiteral("userid"), m_userId, account, &found))
        return false;
    if (!found)
        fail(QStringLiteral("用户已被停用或删除"));
    return found;
}

bool LoginSession::requireDatabase()
{
    if (m_db)
        return true;
    fail(QStringLiteral("登录对象没有连接数据库"));
    return false;
}

void LoginSession::fail(const QString& message)
{
    m_error.Message = message;
}

bool LoginSession::hasPassword(const QString& hash)
{
    // A stored hash that verifies against the empty text counts as no password.
    return !hash.isEmpty() && !PasswordHash::Verify(hash, QString());
}

bool LoginSession::matches(const QString& hash, const QString& typed)
{
    // With an empty hash, only a typed text that is empty after trimming matches. For example, "
    // " logs in a user who has no password.
    const QString password = typed.trimmed();
    return hash.isEmpty() ? password.isEmpty() : PasswordHash::Verify(hash, password);
}
