/*
 * Sets or shows the office's code in the network. Both actions open the database, and set-code
 * first stores the code through OfficeCode::Set. The code is then read back and printed, so
 * set-code also echoes what was stored.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"
#include "platform/database/Database.h"
#include "platform/system/OfficeCode.h"

int runOfficeCommand(const QStringList& args)
{
    const QString command = QStringLiteral("office");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "office set-code CODE | office show\n"
        "set-code: gives the office its code in the network (letters and digits); its new waybill\n"
        "numbers begin with CODE-. Refused once the office has uploaded notes to the centre.\n"
        "show: prints the office's code (empty line when it has none)."));
    AdminDatabase::AddOptions(parser);
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("set-code or show"));
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    const QString action = positional.value(0);
    // set-code needs exactly the code after it, and show needs nothing; any other form fails
    // before the database is opened.
    const bool set = action == QLatin1String("set-code") && positional.size() == 2;
    if (!set && !(action == QLatin1String("show") && positional.size() == 1))
        return Console::Fail(command, QStringLiteral("say set-code CODE or show"));

    Database db;
    ErrorInfo error;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(command, error);
    if (set && !OfficeCode::Set(db, positional.value(1), &error))
        return Console::Fail(command, error);
    bool ok = false;
    const QString code = OfficeCode::Read(db, &ok);
    // A failed read is an error, distinct from an office without a code, which prints an empty
    // line.
    if (!ok)
        return Console::Fail(command, QStringLiteral("读取网点代码失败"));
    Console::Out() << code << Qt::endl;
    return 0;
}
