/*
 * Runs the sync subcommand between the office database and the central server. import and upload
 * need --from and --to; they open both databases through openBoth and run NoteImport or NoteUpload
 * with printTenths as progress. run takes no dates and goes to runNightly, which drives
 * NightlySync and also writes its outcome to a log. On success, each path prints a summary of
 * notes, lines and journey records.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"

#include "addins/sync/core/CentralConnection.h"
#include "addins/sync/core/NightlySync.h"
#include "addins/sync/core/NoteImport.h"
#include "addins/sync/core/NoteUpload.h"

#include "platform/controls/BoxFormat.h"
#include "platform/database/Database.h"
#include "platform/log/LogWriter.h"

#include <QFileInfo>

namespace {

// Prints a line whenever the run passes another tenth of its steps.
SyncProgress printTenths()
{
    // Prints when the step crosses a tenth of the maximum, and always at the last step. With
    // maximum 25 it prints at 3, 5, 8, 10, 13, 15, 18, 20, 23 and 25, and with fewer than ten
    // steps every step prints. A maximum of 0 with value 0 is caught by the first test, so no
    // division happens then.
    return [](int value, int maximum) {
        if (value == maximum || (value * 10 / maximum) != ((value - 1) * 10 / maximum))
            Console::Out() << value << '/' << maximum << Qt::endl;
    };
}

// Opens the office database and the central server; false with the reason.
bool openBoth(const QCommandLineParser& parser, Database& local, Database& central, ErrorInfo* error)
{
    if (!AdminDatabase::Open(parser, local, error))
        return false;
    // The central connection is read from the configuration file that AdminDatabase names for
    // these options.
    if (CentralConnection::Open(central, AdminDatabase::ConfigFile(parser), error))
        return true;
    // The prefix tells a failure of the central connection apart from a failure of the office
    // database.
    error->Message = QStringLiteral("ConnData::") + error->Message;
    return false;
}

// The unattended run: its outcome goes to the run log beside the configuration file as well.
int runNightly(const QCommandLineParser& parser)
{
    const QString command = QStringLiteral("sync");
    LogWriter log;
    // The run log lives in a log folder beside the configuration file, under the name orvel-sync.
    log.Open(QFileInfo(AdminDatabase::ConfigFile(parser)).absolutePath() + QStringLiteral("/log"), QStringLiteral("orvel-sync"));
    Database local;
    Database central;
    NightlySync::Outcome outcome;
    ErrorInfo opened;
    // When the connections fail, the outcome carries their message, so it is logged and reported
    // the same way as a failed run.
    if (openBoth(parser, local, central, &opened))
        outcome = NightlySync(local, central).Run(QDate::currentDate(), parser.value(QStringLiteral("user")));
    else
        outcome.error = opened.Message;
    if (!outcome.ok) {
        log.Append({QStringLiteral("数据同步"), 8, outcome.error});
        return Console::Fail(command, outcome.error);
    }
    // The placeholders follow the argument order: %1 and %2 are the uploaded notes and lines, %3
    // and %4 the imported ones, and %5 and %6 the journey records uploaded and imported.
    const QString done = QStringLiteral("数据同步成功：上传%1张单据（%2行货物），导入%3张单据（%4行货物）；运单轨迹记录上传%5条，导入%6条")
                             .arg(outcome.upload.notes)
                             .arg(outcome.upload.lines)
                             .arg(outcome.import.notes)
                             .arg(outcome.import.lines)
                             .arg(outcome.upload.journal)
                             .arg(outcome.import.journal);
    log.Append({QStringLiteral("数据同步"), 2, done});
    Console::Out() << done << Qt::endl;
    return 0;
}

}  // namespace

int runSyncCommand(const QStringList& args)
{
    const QString command = QStringLiteral("sync");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "sync import|upload --from DATE --to DATE | sync run\n"
        "import: copies the notes of the date range with their goods lines from the central server\n"
        "(/configuration/central of the configuration file) into the office database.\n"
        "upload: copies the office's notes of the date range that the central server lacks to it.\n"
        "run (for a nightly job): uploads the office's notes changed since the last successful run\n"
        "with their changes, imports the centre's notes of the last N days (system setting syncdays,\n"
        "default 7) and remembers the run; a failure exits with 1 and is written to the run log\n"
        "(log/orvel-sync-DATE.log beside the configuration file)."));
    AdminDatabase::AddOptions(parser);
    parser.addPositionalArgument(QStringLiteral("direction"), QStringLiteral("import, upload or run"));
    parser.addOption({QStringLiteral("from"), QStringLiteral("First consignment date (yyyy-mm-dd)."), QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("Last consignment date (yyyy-mm-dd)."), QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("Maker written into imported notes."), QStringLiteral("NAME"),
                      QStringLiteral("admin")});
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    const QString direction = parser.positionalArguments().value(0);
    const bool nightly = direction == QLatin1String("run");
    if (parser.positionalArguments().size() != 1 || (direction != QLatin1String("import") && direction != QLatin1String("upload") && !nightly))
        return Console::Fail(command, QStringLiteral("say import, upload or run"));
    // Dates are parsed for every direction but are only required for import and upload; run
    // ignores them.
    const std::optional<QDate> from = BoxFormat::ParseDate(parser.value(QStringLiteral("from")));
    const std::optional<QDate> to = BoxFormat::ParseDate(parser.value(QStringLiteral("to")));
    if (!nightly && (!from || !to))
        return Console::Fail(command, QStringLiteral("--from and --to take dates (yyyy-mm-dd)"));

    if (nightly)
        return runNightly(parser);
    Database local;
    Database central;
    ErrorInfo error;
    if (!openBoth(parser, local, central, &error))
        return Console::Fail(command, error);
    const bool import = direction == QLatin1String("import");
    SyncReport report;
    if (import) {
        // Import reads from central into local and also gets today's date and the --user name,
        // which defaults to admin; upload reverses the order and takes only the range.
        NoteImport run(central, local);
        run.SetProgress(printTenths());
        report = run.Run(*from, *to, parser.value(QStringLiteral("user")), QDate::currentDate());
    } else {
        NoteUpload run(local, central);
        run.SetProgress(printTenths());
        report = run.Run(*from, *to);
    }
    if (!report.ok)
        return Console::Fail(command, (import ? QStringLiteral("导入数据时出错，原因：") : QStringLiteral("上传数据时出错，原因："))
                                          + report.error);
    Console::Out() << (import ? QStringLiteral("数据导入成功！") : QStringLiteral("数据上传成功！")) << ' ' << report.notes
                   << " notes, " << report.lines << " lines, " << report.journal << " journey records" << Qt::endl;
    return 0;
}
