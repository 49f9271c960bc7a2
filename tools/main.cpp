// orvel-admin: administration of an installation (office database, operators, components,
// compressed containers, report exports).
#include "tools/commands/Console.h"
#include "tools/commands/ContainerCommands.h"
#include "tools/commands/DatabaseCommands.h"
#include "tools/commands/ExportReportCommand.h"
#include "tools/commands/PayoutFeeCommand.h"
#include "tools/commands/PrintCommands.h"
#include "tools/commands/RegCommand.h"
#include "tools/commands/RegisterCommand.h"

#include <QApplication>

#include <memory>

namespace {

// One entry of the command table: the name typed after the program name, the line shown in the
// usage list, and the function that receives the remaining arguments and returns the exit code.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& args);
    bool widgets = false;  // runs widgets: a QApplication, offscreen unless a platform is set
};

// The table order is the order of the usage list, and a command is found only by its exact name.
const Command kCommands[] = {
    {"init-db", "create the office database (tables, standard menus, operator, demo notes)", runInitDbCommand},
    {"upgrade-db", "run the schema upgrade steps an existing office database has not had yet", runUpgradeDbCommand},
    {"user", "add, rename, disable operators, set passwords and rights per action", runUserCommand},
    {"log", "archive and remove old records of the change log", runLogCommand},
    {"office", "set or show the office's code in the network of offices", runOfficeCommand},
    {"payout-fee", "set or show the fee an office keeps when it pays collected goods money out", runPayoutFeeCommand},
    {"sync", "import notes of a date range from the central server or upload them to it", runSyncCommand},
    {"map", "export a navigation map document to a file or import one", runMapCommand},
    {"sql", "run one statement through the Database object and print the result", runSqlCommand},
    {"export-report", "run a report and write its rows to a CSV or XLSX file", runExportReportCommand, true},
    {"pack", "pack files into a compressed container", runPackCommand},
    {"unpack", "unpack a compressed container into a folder", runUnpackCommand},
    {"list", "list the entries of a compressed container", runListCommand},
    {"reg", "export a registry key to a REGEDIT4 file or import one", runRegCommand},
    {"register", "register the component libraries of the program folder", runRegisterCommand},
    {"print", "print a consignment note to a PDF file", runPrintCommand, true},
    {"print-report", "print a report (by code or title) to a PDF file", runPrintReportCommand, true},
    {"print-trip", "print the 发车单 of a trip to a PDF file", runPrintTripCommand, true},
    {"track-setup", "store the tracking secret and the tracking service's address in the office", runTrackSetupCommand},
    {"track-url", "print the address of a note's tracking page", runTrackUrlCommand},
};

int usage(int exitCode)
{
    // Help that was asked for (exit code 0) goes to standard output; usage after an error goes to
    // standard error.
    QTextStream& out = exitCode == 0 ? Console::Out() : Console::Err();
    out << "usage: orvel-admin COMMAND [options]   (orvel-admin COMMAND --help for its options)\n\ncommands:\n";
    // Names are padded to 14 columns so that the summaries line up; a longer name would push its
    // summary along rather than be cut.
    for (const Command& c : kCommands)
        out << "  " << QString::fromUtf8(c.name).leftJustified(14) << c.summary << '\n';
    out.flush();
    return exitCode;
}

const Command* findCommand(const char* name)
{
    for (const Command& c : kCommands) {
        // qstrcmp compares case-sensitively, so "Print" is an unknown command.
        if (qstrcmp(name, c.name) == 0)
            return &c;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The command is looked up in the raw argv before any application object exists, because the
    // kind of application to make depends on it.
    const Command* command = argc > 1 ? findCommand(argv[1]) : nullptr;
    // Qt reads QT_QPA_PLATFORM when the QApplication is made, so the variable must be set first. A
    // platform already set in the environment is kept, which lets widget commands use a real
    // display.
    if (command && command->widgets && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widget commands get a QApplication and all others a QCoreApplication without a GUI; the
    // unique_ptr keeps it alive until main returns.
    const std::unique_ptr<QCoreApplication> app(command && command->widgets ? new QApplication(argc, argv)
                                                                           : new QCoreApplication(argc, argv));
    QStringList args = app->arguments().mid(1);
    // Calling with no command at all is a usage error and returns exit code 2.
    if (args.isEmpty())
        return usage(2);
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help"))
        return usage(0);
    // The command's run gets the arguments after its name and decides the exit code itself.
    if (command)
        return command->run(args);
    // Any name that is neither help nor in the table prints the usage list and returns 2.
    Console::Err() << "orvel-admin: unknown command " << name << '\n';
    return usage(2);
}
