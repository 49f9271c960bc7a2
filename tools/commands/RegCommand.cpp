/*
 * Runs the reg subcommand: it parses export KEY FILE or import FILE, hands the words to
 * clsRegistryAccess on the chosen program folder, and reports the file it wrote or read.
 */
#include "RegCommand.h"

#include "Console.h"
#include "platform/registry/clsRegistryAccess.h"

#include <QCoreApplication>

int runRegCommand(const QStringList& args)
{
    const QString command = QStringLiteral("reg");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Exports a registry key to a REGEDIT4 file (reg export KEY FILE) or imports one (reg import FILE)."));
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("export or import"));
    parser.addOption({QStringLiteral("no-subkeys"), QStringLiteral("Export the key without its sub-keys.")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("The program folder (default: the folder of orvel-admin)."),
                      QStringLiteral("FOLDER")});
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    const QStringList words = parser.positionalArguments();
    const QString action = words.value(0);
    // The word count decides the form: export needs exactly KEY and FILE, and import exactly FILE.
    // Anything else prints the usage and returns 2, a code of its own rather than the one
    // Console::Fail gives.
    const bool exporting = action == QLatin1String("export") && words.size() == 3;
    if (!exporting && !(action == QLatin1String("import") && words.size() == 2)) {
        Console::Err() << "usage: orvel-admin reg export KEY FILE [--no-subkeys] | reg import FILE\n";
        Console::Err().flush();
        return 2;
    }
    clsRegistryAccess registry(parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir"))
                                                                   : QCoreApplication::applicationDirPath());
    // The third argument asks for sub-keys, so it is the negation of --no-subkeys; a zero result
    // means failure.
    const int done = exporting ? registry.ExportToReg(words.at(1), words.at(2), !parser.isSet(QStringLiteral("no-subkeys")))
                               : registry.ImportFromReg(words.at(1));
    if (!done)
        return Console::Fail(command, registry.LastError());
    // words.last() is FILE in both forms: the third word for export and the second for import.
    Console::Out() << (exporting ? "exported " : "imported ") << words.last() << '\n';
    Console::Out().flush();
    return 0;
}
