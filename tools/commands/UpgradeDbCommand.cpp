#include "commands/AdminDatabase.h"
#include "commands/Console.h"
#include "commands/DatabaseCommands.h"
#include "database/Database.h"
#include "system/SchemaUpgrade.h"

int runUpgradeDbCommand(const QStringList& args)
{
    const QString command = QStringLiteral("upgrade-db");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Brings an office database made by an older version up to date (the program does the same when\n"
        "it opens an office). Every step does only what is missing, so it may run any number of times."));
    AdminDatabase::AddOptions(parser);
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    QString error;
    Database db;
    if (!AdminDatabase::Open(parser, db, &error) || !SchemaUpgrade::Run(db, &error))
        return Console::Fail(command, error);
    return 0;
}
