#include "commands/AdminDatabase.h"
#include "commands/Console.h"
#include "commands/DatabaseCommands.h"

#include "CentralConnection.h"
#include "NoteImport.h"
#include "NoteUpload.h"

#include "controls/BoxFormat.h"
#include "database/Database.h"

namespace {

// Prints a line whenever the run passes another tenth of its steps.
SyncProgress printTenths()
{
    return [](int value, int maximum) {
        if (value == maximum || (value * 10 / maximum) != ((value - 1) * 10 / maximum))
            Console::Out() << value << '/' << maximum << Qt::endl;
    };
}

}  // namespace

int runSyncCommand(const QStringList& args)
{
    const QString command = QStringLiteral("sync");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "sync import|upload --from DATE --to DATE\n"
        "import: copies the notes of the date range with their goods lines from the central server\n"
        "(/configuration/central of the configuration file) into the office database.\n"
        "upload: copies the office's notes of the date range that the central server lacks to it."));
    AdminDatabase::AddOptions(parser);
    parser.addPositionalArgument(QStringLiteral("direction"), QStringLiteral("import or upload"));
    parser.addOption({QStringLiteral("from"), QStringLiteral("First consignment date (yyyy-mm-dd)."), QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("Last consignment date (yyyy-mm-dd)."), QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("Maker written into imported notes."), QStringLiteral("NAME"),
                      QStringLiteral("admin")});
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    const QString direction = parser.positionalArguments().value(0);
    if (parser.positionalArguments().size() != 1 || (direction != QLatin1String("import") && direction != QLatin1String("upload")))
        return Console::Fail(command, QStringLiteral("say import or upload"));
    const std::optional<QDate> from = BoxFormat::ParseDate(parser.value(QStringLiteral("from")));
    const std::optional<QDate> to = BoxFormat::ParseDate(parser.value(QStringLiteral("to")));
    if (!from || !to)
        return Console::Fail(command, QStringLiteral("--from and --to take dates (yyyy-mm-dd)"));

    Database local;
    Database central;
    QString error;
    if (!AdminDatabase::Open(parser, local, &error))
        return Console::Fail(command, error);
    if (!CentralConnection::Open(central, AdminDatabase::ConfigFile(parser), &error))
        return Console::Fail(command, QStringLiteral("ConnData::") + error);
    const bool import = direction == QLatin1String("import");
    SyncReport report;
    if (import) {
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
                   << " notes, " << report.lines << " lines" << Qt::endl;
    return 0;
}
