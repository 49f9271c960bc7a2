#include "commands/AdminDatabase.h"
#include "commands/Console.h"
#include "commands/DatabaseCommands.h"
#include "database/Database.h"
#include "database/SchemaUpgrade.h"

int runUpgradeDbCommand(const QStringList& args)
{
    const QString command = QStringLiteral("upgrade-db");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Brings an existing office database up to date: runs the schema upgrade steps it has not\n"
        "recorded yet and prints their names. A step the office's data does not allow yet (a waybill\n"
        "number held by several notes) is named with the reason and tried again on the next run."));
    AdminDatabase::AddOptions(parser);
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;

    QString error;
    Database db;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(command, error);
    QStringList applied;
    QStringList held;
    if (!SchemaUpgrade::Run(db, &error, &applied, &held))
        return Console::Fail(command, error);
    for (const QString& step : applied)
        Console::Out() << step << '\n';
    for (const QString& reason : held)
        Console::Out() << reason << '\n';
    Console::Out() << applied.size() << " step(s) applied" << Qt::endl;
    return 0;
}
