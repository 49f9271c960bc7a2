/*
 * Carries out operator changes on the xt_user and xt_rights tables. Each public change clears
 * m_error, opens a DbTransaction, looks the operator up, writes, adds a ChangeLog record, and
 * commits only when every step succeeded. Failures are reported through fail, for rule refusals,
 * and finish, for database reasons. fail sets the message first, so finish keeps it and only
 * discards the database error. Manager checks read the database inside the open transaction, after
 * the update, so they count the state the change would leave.
 */
#include "OperatorAccounts.h"

#include "ActionRights.h"
#include "PasswordHash.h"
#include "platform/changelog/ChangeLog.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"

namespace {

// Captions follow the order of ActionRights::All, not the set's order, so equal sets always give
// the same text; numbers absent from All are dropped.
QString rightsText(const QSet<int>& rights)
{
    QStringList captions;
    for (const ActionRights::RightInfo& info : ActionRights::All()) {
        if (rights.contains(info.right))
            captions << QString::fromUtf8(info.caption);
    }
    return captions.join(QStringLiteral("、"));
}

}  // namespace

// Returns false so refusals can end an || chain, as in hash and keepsAManager.
bool OperatorAccounts::fail(const QString& text)
{
    m_error.Message = text;
    return false;
}

// Always takes the database error, clearing it, but uses it as the reason only when no refusal was
// recorded first.
bool OperatorAccounts::finish(bool ok)
{
    const QString reason = m_db.TakeError().Message;
    if (!ok && m_error.IsEmpty())
        m_error.Message = reason;
    return ok;
}

// Looks up the trimmed name and takes the first row. An empty result without a database error is
// reported as an unknown user. With a database error, the reason is left for finish.
bool OperatorAccounts::find(const QString& name, Account* account)
{
    const QList<QVariantList> rows =
        m_db.Execute(QStringLiteral("select userid, sortorder from xt_user where username=?"), {name.trimmed()}).Recordset().GetRows();
    if (rows.isEmpty())
        return m_db.LastError().IsEmpty() ? fail(QStringLiteral("没有这个用户: ") + name) : false;
    *account = {rows[0].value(0).toString(), rows[0].value(1).toInt()};
    return true;
}

namespace {

// Active operators holding both rights that manage operators; userid=? narrows it to one.
const QString kManagers = QStringLiteral(
    "select count(*) from xt_user u where coalesce(u.inactive, 0)=0 and (select count(distinct r.rightno) from xt_rights r "
    "where r.userid=u.userid and r.progid=? and r.allowed<>0 and r.rightno in (?, ?))=2");

// Binds the program and the two manager rights, Open (1) and Change (3), in the order of the
// placeholders in kManagers.
QVariantList managerValues()
{
    return {OperatorAccounts::kProgram, int(ActionRights::Open), int(ActionRights::Change)};
}

}  // namespace

// Because kManagers requires inactive to be 0, a disabled operator never counts as a manager here.
bool OperatorAccounts::isManager(const QString& id)
{
    QVariantList values = managerValues();
    values << id;
    return m_db.Execute(kManagers + QStringLiteral(" and u.userid=?"), values).Value().toInt() > 0;
}

// Nothing can be lost when the operator was not a manager. A pending database error returns true
// so that finish reports it rather than kLastManager.
bool OperatorAccounts::keepsAManager(bool wasManager)
{
    if (!wasManager || !m_db.LastError().IsEmpty())
        return true;
    return m_db.Execute(kManagers, managerValues()).Value().toInt() > 0 || fail(kLastManager);
}

// An empty password passes the refusal check and is stored as an empty digest. A non-empty
// password whose hash came back empty fails.
bool OperatorAccounts::hash(const QString& password, QString* out)
{
    const QString refusal = PasswordHash::NewPasswordRefusal(password);
    if (!refusal.isEmpty())
        return fail(refusal);
    *out = password.isEmpty() ? QString() : PasswordHash::Hash(password);
    return !out->isEmpty() || password.isEmpty() || fail(QStringLiteral("无法计算密码摘要"));
}

// Hashing happens before the transaction opens. The duplicate check and the numbering happen
// inside it.
bool OperatorAccounts::Add(const QString& name, const QString& password, NewPassword kind)
{
    m_error = {};
    const QString user = name.trimmed();
    QString digest;
    if (user.isEmpty())
        return fail(QStringLiteral("用户名不能为空"));
    if (!hash(password, &digest))
        return false;
    DbTransaction transaction(m_db);
    if (!transaction.IsOpen())
        return finish(false);
    if (m_db.Execute(QStringLiteral("select count(*) from xt_user where username=?"), {user}).Value().toInt() > 0)
        return fail(QStringLiteral("用户已存在: ") + user);
    // With no operators, max gives null, which toInt turns into 0, so the first operator gets
    // number 1.
    const int next = m_db.Execute(QStringLiteral("select max(sortorder) from xt_user"), 1).Value().toInt() + 1;
    // The userid is the number padded to four digits: 7 becomes "0007", while 12345 stays "12345"
    // because padding never truncates.
    m_db.Execute(QStringLiteral("insert into xt_user (userid, username, pwdhash, sortorder, inactive, mustchange) "
                                "values (?, ?, ?, ?, 0, ?)"),
                 {QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0')), user, digest, next, kind == NewPassword::MustChange ? 1 : 0})
        .Run();
    const ChangeRecord record{ChangeLog::kNew, kProgram, next, user, {{QStringLiteral("用户名"), QString(), user}}};
    return finish(m_db.LastError().IsEmpty() && ChangeLog::Write(m_db, m_who, record) && transaction.Commit());
}

// The password is hashed before the lookup, so a refused password fails even for an unknown name.
bool OperatorAccounts::ResetPassword(const QString& name, const QString& password, NewPassword kind)
{
    m_error = {};
    QString digest;
    if (!hash(password, &digest))
        return false;
    DbTransaction transaction(m_db);
    Account account;
    if (!transaction.IsOpen() || !find(name, &account))
        return finish(false);
    // Only the author's own account is refused; the admin tool has an empty userId and may reset
    // any password.
    if (isAuthor(account))
        return fail(kOwnPassword);
    const bool mustChange = kind == NewPassword::MustChange;
    m_db.Execute(QStringLiteral("update xt_user set pwdhash=?, mustchange=? where userid=?"), {digest, mustChange ? 1 : 0, account.id}).Run();
    // The log shows only whether the password must change, never the password or its digest.
    const ChangeRecord record{QStringLiteral("重置密码"), kProgram, account.number, name.trimmed(),
                              {{QStringLiteral("密码"), QString(), mustChange ? QStringLiteral("须在下次登录时修改") : QStringLiteral("已设定")}}};
    return finish(m_db.LastError().IsEmpty() && ChangeLog::Write(m_db, m_who, record) && transaction.Commit());
}

// Only disabling one's own account is refused; enabling it is allowed.
bool OperatorAccounts::SetDisabled(const QString& name, bool disabled)
{
    m_error = {};
    DbTransaction transaction(m_db);
    Account account;
    if (!transaction.IsOpen() || !find(name, &account))
        return finish(false);
    const bool was = m_db.Execute(QStringLiteral("select inactive from xt_user where userid=?"), {account.id}).Value().toInt() != 0;
    // When the state already matches, nothing is written and no log record is made.
    if (was == disabled)
        return finish(true);
    if (disabled && isAuthor(account))
        return fail(kOwnAccount);
    // Read before the update, because afterwards an inactive operator no longer counts as a
    // manager.
    const bool wasManager = isManager(account.id);
    m_db.Execute(QStringLiteral("update xt_user set inactive=? where userid=?"), {disabled ? 1 : 0, account.id}).Run();
    if (!keepsAManager(wasManager))
        return false;
    // Index 0 is the enabled text and index 1 the disabled text, chosen by the booleans.
    const QString state[] = {QStringLiteral("启用"), QStringLiteral("停用")};
    const ChangeRecord record{state[disabled ? 1 : 0], kProgram, account.number, name.trimmed(),
                              {{QStringLiteral("状态"), state[was ? 1 : 0], state[disabled ? 1 : 0]}}};
    return finish(ChangeLog::Write(m_db, m_who, record) && transaction.Commit());
}

// The duplicate check also matches the operator's own current name, so a rename to the same name
// is refused.
bool OperatorAccounts::Rename(const QString& name, const QString& newName)
{
    m_error = {};
    const QString target = newName.trimmed();
    if (target.isEmpty())
        return fail(QStringLiteral("用户名不能为空"));
    DbTransaction transaction(m_db);
    Account account;
    if (!transaction.IsOpen() || !find(name, &account))
        return finish(false);
    if (m_db.Execute(QStringLiteral("select count(*) from xt_user where username=?"), {target}).Value().toInt() > 0)
        return fail(QStringLiteral("用户已存在: ") + target);
    m_db.Execute(QStringLiteral("update xt_user set username=? where userid=?"), {target, account.id}).Run();
    // The new name becomes the log's document number; the old name is kept in the field change.
    const ChangeRecord record{QStringLiteral("改名"), kProgram, account.number, target,
                              {{QStringLiteral("用户名"), name.trimmed(), target}}};
    return finish(ChangeLog::Write(m_db, m_who, record) && transaction.Commit());
}

// Only allowed rights are returned; an unknown operator or program gives an empty set.
QSet<int> OperatorAccounts::Rights(const QString& name, int program)
{
    QSet<int> rights;
    const QList<QVariantList> rows =
        m_db.Execute(QStringLiteral("select r.rightno from xt_rights r inner join xt_user u on u.userid = r.userid "
                                    "where u.username=? and r.progid=? and r.allowed<>0"),
                     {name.trimmed(), program})
            .Recordset()
            .GetRows();
    for (const QVariantList& row : rows)
        rights.insert(row.value(0).toInt());
    return rights;
}

// The before set is read first so that the log shows the old rights and is written only when they
// differ.
bool OperatorAccounts::SetRights(const QString& name, int program, const QSet<int>& rights)
{
    m_error = {};
    const QSet<int> before = Rights(name, program);
    DbTransaction transaction(m_db);
    Account account;
    if (!transaction.IsOpen() || !find(name, &account))
        return finish(false);
    const bool manages = rights.contains(ActionRights::Open) && rights.contains(ActionRights::Change);
    // Only losing Open or Change on kProgram can remove a manager, so other programs skip the
    // check.
    const bool wasManager = program == kProgram && !manages && isManager(account.id);
    if (wasManager && isAuthor(account))
        return fail(kOwnAccount);
    // The first failure stops the writing, so that its reason is the one told.
    bool written = m_db.Execute(QStringLiteral("delete from xt_rights where userid=? and progid=?"), {account.id, program}).Run();
    // One row is written for each entry of ActionRights::All, with allowed 1 or 0. Numbers in
    // rights that are not in All are not stored.
    for (const ActionRights::RightInfo& info : ActionRights::All()) {
        written = written && m_db.Execute(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values (?, ?, ?, ?)"),
                                          {account.id, program, int(info.right), rights.contains(info.right) ? 1 : 0})
                                 .Run();
    }
    if (written && !keepsAManager(wasManager))
        return false;
    if (written && before != rights) {
        const ChangeRecord record{QStringLiteral("权限"), kProgram, account.number, name.trimmed(),
                                  {{QStringLiteral("程序%1的权限").arg(program), rightsText(before), rightsText(rights)}}};
        written = ChangeLog::Write(m_db, m_who, record);
    }
    return finish(written && transaction.Commit());
}

// Stops at the first program that fails. That call's m_error is the reason, and the outer
// transaction is not committed. An empty map commits nothing.
bool OperatorAccounts::SetRights(const QString& name, const QMap<int, QSet<int>>& rights)
{
    m_error = {};
    DbTransaction transaction(m_db);
    if (!transaction.IsOpen())
        return finish(false);
    for (auto it = rights.begin(); it != rights.end(); ++it) {
        if (!SetRights(name, it.key(), it.value()))
            return false;
    }
    return finish(transaction.Commit());
}

// The union removes programs present in both tables; the result is sorted by number.
QList<int> OperatorAccounts::Programs()
{
    QList<int> programs;
    const QList<QVariantList> rows =
        m_db.Execute(QStringLiteral("select progID from xt_menu where progID > 0 union select ProgID from xt_objects order by 1"), 1)
            .Recordset()
            .GetRows();
    for (const QVariantList& row : rows)
        programs << row.value(0).toInt();
    return programs;
}
