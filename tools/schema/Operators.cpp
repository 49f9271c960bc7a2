/*
 * Adds an operator. It checks that the trimmed name is not empty and not taken, hashes the
 * password, and takes the next sort order as the new user id. It then inserts the row and, on
 * request, grants rights. Only the lookups are checked one by one; the final failed() call reports
 * any error db still holds after the inserts.
 */
#include "Operators.h"

#include "platform/database/Database.h"
#include "platform/upgrade/OfficeUpgradeSteps.h"
#include "platform/security/PasswordHash.h"

namespace {

bool failed(Database& db, ErrorInfo* error)
{
    if (db.LastError().IsEmpty())
        return false;
    error->Message = db.LastError().Message;
    db.ClearError();
    return true;
}

}  // namespace

bool Operators::Add(Database& db, const QString& name, const QString& password, bool allRights, ErrorInfo* error)
{
    const QString user = name.trimmed();
    if (user.isEmpty())
        return Fail(error, QStringLiteral("用户名不能为空"));
    // Duplicates are found by the trimmed name, the same value that is stored.
    const QVariant exists = db.Execute(QStringLiteral("select count(*) from xt_user where username=?"), {user}).Value();
    if (failed(db, error))
        return false;
    if (exists.toInt() > 0)
        return Fail(error, QStringLiteral("用户已存在: ") + user);
    const QString hash = PasswordHash::Hash(password);
    if (hash.isEmpty())
        return Fail(error, QStringLiteral("无法计算密码摘要"));
    // The next id is max(sortorder)+1, zero-padded to four digits. An empty table gives max null,
    // so toInt gives 0, next is 1 and the id is "0001"; a max of 12 gives "0013".
    const int next = db.Execute(QStringLiteral("select max(sortorder) from xt_user"), 1).Value().toInt() + 1;
    const QString id = QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
    db.Execute(QStringLiteral("insert into xt_user (userid, username, pwdhash, sortorder, inactive) values (?, ?, ?, ?, 0)"),
               {id, user, hash, next})
        .Run();
    if (allRights) {
        // Grants right 1 on every program in xt_objects. The second insert adds menu programs
        // absent from xt_objects, using distinct so that a program shared by several menus does
        // not repeat the key (userid, progid, rightno).
        db.Execute(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) select ?, ProgID, 1, 1 from xt_objects"), {id})
            .Run();
        db.Execute(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) select distinct ?, progID, 1, 1 from xt_menu "
                                  "where progID > 0 and progID not in (select ProgID from xt_objects)"),
                   {id})
            .Run();
        // Called only after the open rights above have been written.
        OfficeUpgradeSteps::GrantActionRights(db, true);
    }
    return !failed(db, error);
}
