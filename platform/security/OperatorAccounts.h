#pragma once

#include "platform/PlatformExport.h"
#include "platform/changelog/ChangeLog.h"
#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class Database;

// Changes to operators and their rights, each in one transaction with its change-log record
// (program kProgram, the operator's name as the document number). Operators are disabled,
// never deleted: the change log names them.
//
// Rules every change keeps, for the screen and the admin tool alike: the last active operator
// who may manage operators (rights 1 and 3 of kProgram) is neither disabled nor loses those
// rights. The operator who makes the changes (ChangeAuthor userId, empty for the admin tool) is
// never disabled, never loses those rights, and changes his own password only through the
// password change with his old password, never by a reset here.
class ORVEL_PLATFORM_EXPORT OperatorAccounts {
public:
    // The program number of operator management.
    static constexpr int kProgram = 100028;

    // Why a change against the rules above is refused.
    static inline const QString kLastManager = QStringLiteral("至少要保留一个可以管理操作员的启用用户");
    static inline const QString kOwnAccount = QStringLiteral("不能停用当前登录的用户，也不能取消其管理操作员的权限");
    static inline const QString kOwnPassword = QStringLiteral("请通过修改密码更改自己的密码（需要输入原密码）");

    // who: the operator and station that make the changes.
    OperatorAccounts(Database& db, ChangeAuthor who) : m_db(db), m_who(std::move(who)) {}

    // Whether the operator must change a password set here at the next login, or keeps it
    // (set by installation scripts).
    enum class NewPassword { MustChange, Final };

    // Adds an active operator with password and no rights.
    bool Add(const QString& name, const QString& password, NewPassword kind = NewPassword::MustChange);
    // Sets a new password.
    bool ResetPassword(const QString& name, const QString& password, NewPassword kind = NewPassword::MustChange);
    bool SetDisabled(const QString& name, bool disabled);
    bool Rename(const QString& name, const QString& newName);
    // Sets exactly the rights of the operator on program, every right 1 to 8 written, so that
    // no upgrade takes a right removed here for one never set.
    bool SetRights(const QString& name, int program, const QSet<int>& rights);
    // Sets the rights of every program given (program → rights) as SetRights does, all in one
    // transaction: every program is saved with its log record, or none is.
    bool SetRights(const QString& name, const QMap<int, QSet<int>>& rights);
    QSet<int> Rights(const QString& name, int program);
    // Every program rights are held on: those of the menu and those of the program table.
    QList<int> Programs();

    // Why the last change failed.
    const ErrorInfo& LastError() const { return m_error; }

private:
    struct Account {
        QString id;
        int number = 0;
    };
    bool find(const QString& name, Account* account);
    // Whether the operator is active and holds rights 1 and 3 of kProgram.
    bool isManager(const QString& id);
    // After a change inside its transaction: refuses (kLastManager) when the operator was a
    // manager and no active manager is left.
    bool keepsAManager(bool wasManager);
    bool isAuthor(const Account& account) const { return !m_who.userId.isEmpty() && account.id == m_who.userId; }
    bool hash(const QString& password, QString* out);
    bool fail(const QString& text);
    bool finish(bool ok);

    Database& m_db;
    ChangeAuthor m_who;
    ErrorInfo m_error;
};
