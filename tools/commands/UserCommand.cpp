/*
 * Changes operator accounts through OperatorAccounts. runUserCommand checks the action, the name
 * and the required password, opens the office database and hands over to changeAccount, which
 * dispatches on the action. add goes through addOperator so that the new account and its optional
 * full rights share one transaction. grant and revoke read the current rights of one program and
 * write back the combined set. A failure ends with Console::Fail, preferring the account layer's
 * message over the database's.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/security/ActionRights.h"
#include "platform/security/OperatorAccounts.h"

#include <QSysInfo>

namespace {

const QString kCommand = QStringLiteral("user");

// The rights named by --rights: numbers 1 to 8, separated by commas.
bool parseRights(const QString& text, QSet<int>* rights)
{
    // Empty parts are skipped and spaces around a number are trimmed: "2, 3,,4" gives {2, 3, 4},
    // while a part such as "0", "9" or "x" makes the whole text invalid.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int right = part.trimmed().toInt(&ok);
        if (!ok || right < 1 || right > 8)
            return false;
        rights->insert(right);
    }
    // A text that names no right counts as invalid, so grant or revoke never runs with an empty
    // set.
    return !rights->isEmpty();
}

// Adds the operator; with --all-rights every action of every program, in the same transaction.
bool addOperator(const QCommandLineParser& parser, OperatorAccounts& accounts, Database& db, const QString& name,
                 OperatorAccounts::NewPassword kind)
{
    // The transaction spans the account and its rights, and each failure returns before Commit, so
    // Commit is reached only when every step succeeded.
    DbTransaction transaction(db);
    if (!accounts.Add(name, parser.value(QStringLiteral("password")), kind))
        return false;
    if (parser.isSet(QStringLiteral("all-rights"))) {
        QSet<int> every;
        // Every right number ActionRights knows is applied unchanged to each program
        // OperatorAccounts lists, one map entry per program.
        for (const ActionRights::RightInfo& info : ActionRights::All())
            every.insert(info.right);
        QMap<int, QSet<int>> rights;
        for (int program : accounts.Programs())
            rights.insert(program, every);
        if (!accounts.SetRights(name, rights))
            return false;
    }
    return transaction.Commit();
}

// Changes through OperatorAccounts, logged as made by orvel-admin on this computer.
int changeAccount(const QCommandLineParser& parser, Database& db, const QString& action, const QString& name)
{
    OperatorAccounts accounts(db, {QString(), QStringLiteral("orvel-admin"), QSysInfo::machineHostName()});
    // --no-change makes the password final; by default the operator must change it at the next
    // login. Only add and passwd use this kind.
    const auto kind = parser.isSet(QStringLiteral("no-change")) ? OperatorAccounts::NewPassword::Final
                                                               : OperatorAccounts::NewPassword::MustChange;
    bool ok = false;
    if (action == QLatin1String("add")) {
        ok = addOperator(parser, accounts, db, name, kind);
    } else if (action == QLatin1String("passwd")) {
        ok = accounts.ResetPassword(name, parser.value(QStringLiteral("password")), kind);
    } else if (action == QLatin1String("disable") || action == QLatin1String("enable")) {
        ok = accounts.SetDisabled(name, action == QLatin1String("disable"));
    } else if (action == QLatin1String("rename")) {
        ok = accounts.Rename(name, parser.value(QStringLiteral("to")));
    } else {
        // Only grant and revoke reach this branch, because runUserCommand accepts no other action.
        bool isNumber = false;
        const int program = parser.value(QStringLiteral("program")).toInt(&isNumber);
        QSet<int> named;
        if (!isNumber || !parseRights(parser.value(QStringLiteral("rights")), &named))
            return Console::Fail(kCommand, QStringLiteral("give --program P and --rights N[,N...] (1 to 8)"));
        // The rights written are the program's current rights combined with the named ones: with
        // 1,2 held, grant 3 writes 1,2,3 and revoke 2 writes 1. Other programs keep their rights.
        QSet<int> rights = accounts.Rights(name, program);
        if (action == QLatin1String("grant"))
            rights.unite(named);
        else
            rights.subtract(named);
        ok = accounts.SetRights(name, program, rights);
    }
    if (ok)
        return 0;
    // The database error is taken in every failing case. When the account layer has its own error,
    // that one is shown instead.
    const QString reason = db.TakeError().Message;
    return Console::Fail(kCommand, accounts.LastError().IsEmpty() ? reason : accounts.LastError().Message);
}

}  // namespace

int runUserCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Manages operators:\n"
        "  user add NAME --password P [--all-rights] [--no-change]   adds an operator\n"
        "  user passwd NAME --password P [--no-change]               sets an operator's password\n"
        "  user grant|revoke NAME --program P --rights 2,3,4         rights per action: 1 open, 2 新增, 3 修改,\n"
        "                                                            4 删除, 5 审核, 6 弃审, 7 打印, 8 导出\n"
        "  user disable|enable NAME                                  operators are disabled, never deleted\n"
        "  user rename NAME --to NEW\n"
        "The operator changes a password set by add or passwd at the next login, unless --no-change is given.\n"
        "Every change is written to the change log."));
    AdminDatabase::AddOptions(parser);
    parser.addOption({QStringLiteral("password"), QStringLiteral("The password."), QStringLiteral("P")});
    parser.addOption({QStringLiteral("all-rights"), QStringLiteral("Allow the new operator every action of every program.")});
    parser.addOption({QStringLiteral("no-change"), QStringLiteral("The password is final: no change at the next login.")});
    parser.addOption({QStringLiteral("program"), QStringLiteral("Program number."), QStringLiteral("P")});
    parser.addOption({QStringLiteral("rights"), QStringLiteral("Right numbers, separated by commas."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("The new name."), QStringLiteral("NEW")});
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("add, passwd, grant, revoke, disable, enable or rename"));
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("Operator name"));
    int exitCode = 0;
    if (!Console::Parse(parser, kCommand, args, &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    const QString action = positional.value(0);
    // The action is checked against this list up front, so changeAccount can treat every action it
    // does not name as grant or revoke.
    static const QStringList kActions{"add", "passwd", "grant", "revoke", "disable", "enable", "rename"};
    const bool needsPassword = action == QLatin1String("add") || action == QLatin1String("passwd");
    // Exactly two positional arguments are needed, and add and passwd also need --password;
    // --program and --rights are checked later, in changeAccount.
    if (positional.size() != 2 || !kActions.contains(action) || (needsPassword && !parser.isSet(QStringLiteral("password"))))
        return Console::Fail(kCommand, QStringLiteral("usage: user ACTION NAME [options] (see --help)"));

    ErrorInfo error;
    Database db;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(kCommand, error);
    return changeAccount(parser, db, action, positional.at(1));
}
