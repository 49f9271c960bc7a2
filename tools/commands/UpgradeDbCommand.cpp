/*
 * Runs the upgrade-db command. It opens the office database, or with --central resolves and opens
 * the central one, then runs the matching upgrade. It prints each applied step, then each held
 * step's reason, then the count of applied steps. An opening or upgrade failure ends through
 * Console::Fail instead.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"
#include "addins/sync/core/CentralSchema.h"
#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"

int runUpgradeDbCommand(const QStringList& args)
{
    const QString command = QStringLiteral("upgrade-db");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Brings an existing office database up to date: runs the schema upgrade steps it has not\n"
        "recorded yet and prints their names. A step the office's data does not allow yet (a waybill\n"
        "number held by several notes) is named with the reason and tried again on the next run.\n"
        "With --central: brings the central database (/configuration/central) made by an older\n"
        "init-db --central to the network's form: the origin office of every note, ids of the\n"
        "centre's own, waybill numbers unique (refused, with the numbers, while two notes share one)."));
    AdminDatabase::AddOptions(parser);
    parser.addOption({QStringLiteral("central"), QStringLiteral("Upgrade the central database instead of the office database.")});
    int exitCode = 0;
    // Parse returns false when the command should end here, for instance after --help or on bad
    // options, and leaves the code to return in exitCode.
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;

    ErrorInfo error;
    Database db;
    const bool central = parser.isSet(QStringLiteral("central"));
    ConnectionSettings where;
    // On the central path, the settings are filled before the connection is opened, and an opening
    // failure is reported by the database rather than in error. That is why the message falls back
    // to db.TakeError when error is empty.
    if (central ? !AdminDatabase::Resolve(parser, &where, QStringLiteral("central"), &error) || !db.OpenConnection(where)
                : !AdminDatabase::Open(parser, db, &error))
        return Console::Fail(command, error.IsEmpty() ? db.TakeError().Message : error.Message);
    QStringList applied;
    QStringList held;
    // Only the office upgrade is given held, so on the central path that list stays empty and
    // prints nothing.
    if (central ? !CentralSchema::Upgrade(db, &applied, &error) : !SchemaUpgrade::Run(db, &applied, &held, &error))
        return Console::Fail(command, error);
    for (const QString& step : applied)
        Console::Out() << step << '\n';
    for (const QString& reason : held)
        Console::Out() << reason << '\n';
    Console::Out() << applied.size() << " step(s) applied" << Qt::endl;
    return 0;
}
