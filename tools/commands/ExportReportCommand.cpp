/*
 * Runs a note report without a screen and exports its grid. The command finds the report in
 * ReportCatalog, checks that exactly one of --csv and --xlsx is set and collects the box texts. It
 * then opens the database and initialises an AppSystem with today as operation date. Next it
 * creates the report, loads a layout, fills the boxes and calls Refresh, with ConsoleDialogs
 * installed as the dialog service; the previous service is restored afterwards. exportRows turns
 * the refreshed grid into a sheet and writes it.
 */
#include "ExportReportCommand.h"

#include "AdminDatabase.h"
#include "Console.h"
#include "ConsoleDialogs.h"
#include "ReportCatalog.h"
#include "platform/contracts/ReportHeading.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/export/CsvExport.h"
#include "platform/grid/export/GridExportSheet.h"
#include "platform/grid/export/XlsxExport.h"
#include "platform/system/AppSystem.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

const QString kCommand = QStringLiteral("export-report");

int exportRows(NoteReport& report, const QCommandLineParser& parser)
{
    // Header rows are subtracted from the count printed below; for example, a sheet of 12 rows
    // with 1 header row reports "11 row(s)".
    const GridExportSheet sheet(report.Grid()->Grid());
    ErrorInfo error;
    const bool csv = parser.isSet(QStringLiteral("csv"));
    // Only one of the two options can be set here, since the caller rejects both and neither.
    const QString file = parser.value(csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    // XLSX also receives the report's heading; CSV receives only the sheet.
    const bool written = csv ? CsvExport::Write(sheet, file, &error)
                             : XlsxExport::Write(sheet, ReportHeading::Of(report), file, &error);
    if (!written)
        return Console::Fail(kCommand, error);
    Console::Out() << sheet.RowCount() - sheet.HeaderRows() << " row(s) written to " << file << Qt::endl;
    return 0;
}

}  // namespace

int runExportReportCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs a report as its window does (%1; by code or title) and writes\n"
        "its rows, subtotal and total rows included, to a CSV or XLSX file. Empty dates are the operation\n"
        "date (today). The layout is the report's standard layout in the program folder unless --layout names one.")
                                         .arg(ReportCatalog::Names()));
    AdminDatabase::AddOptions(parser);
    ReportCatalog::AddOptions(parser);
    parser.addOptions({
        {QStringLiteral("layout"), QStringLiteral("The layout file (grouping, totals, widths)."), QStringLiteral("FILE")},
        {QStringLiteral("csv"), QStringLiteral("Write CSV (UTF-8) to FILE."), QStringLiteral("FILE")},
        {QStringLiteral("xlsx"), QStringLiteral("Write an Excel workbook to FILE."), QStringLiteral("FILE")},
    });
    parser.addPositionalArgument(QStringLiteral("report"), QStringLiteral("The report's code or title."));
    int exitCode = 0;
    if (!Console::Parse(parser, kCommand, args, &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    // More or fewer than one positional leaves kind null, so the same message lists the valid
    // names.
    const ReportCatalog::Entry* kind = positional.size() == 1 ? ReportCatalog::Find(positional.constFirst()) : nullptr;
    if (!kind)
        return Console::Fail(kCommand, QStringLiteral("unknown report %1: name one report: %2").arg(positional.join(u' '), ReportCatalog::Names()));
    if (parser.isSet(QStringLiteral("csv")) == parser.isSet(QStringLiteral("xlsx")))
        return Console::Fail(kCommand, QStringLiteral("give either --csv FILE or --xlsx FILE"));
    QMap<int, QString> boxes;
    ErrorInfo refused;
    if (!ReportCatalog::BoxTexts(parser, *kind, &boxes, &refused))
        return Console::Fail(kCommand, refused.Message);
    // Without --layout the path is selfbb/RPT<program>.txt under the program folder. Only an
    // explicit layout must exist; a missing default one is skipped when loading.
    const QString layout = parser.isSet(QStringLiteral("layout"))
                               ? parser.value(QStringLiteral("layout"))
                               : QDir(AdminDatabase::ProgramFolder(parser)).filePath(QStringLiteral("selfbb/RPT%1.txt").arg(kind->program));
    if (parser.isSet(QStringLiteral("layout")) && !QFile::exists(layout))
        return Console::Fail(kCommand, QStringLiteral("no layout file ") + layout);

    Database db;
    ErrorInfo error;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(kCommand, error);
    AppSystem system;
    if (!system.Init(&db, 0))
        return Console::Fail(kCommand, system.LastError().Message);
    system.AppInfo().OperationDate = QDate::currentDate();
    system.AppInfo().AppPath = AdminDatabase::ProgramFolder(parser);

    ConsoleDialogs dialogs;
    // Install returns the previous service so it can be put back after the report is cleared, and
    // no early return lies between the two calls.
    DialogService* previous = DialogService::Install(&dialogs);
    std::unique_ptr<NoteReport> report = kind->make();
    QString failure;
    // Keeps the latest error text the report emits, which becomes the failure message if Refresh
    // returns false.
    QObject::connect(report.get(), &NoteReport::ErrMessage, [&failure](const QString& text) { failure = text; });
    report->Init(&system, kind->program);
    if (QFile::exists(layout))
        report->DoGetFormStatus(layout);
    // Box texts are set after the layout is loaded and before Refresh, so they are the values the
    // refresh sees.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        report->Box(it.key())->SetText(it.value());
    const bool refreshed = report->Refresh();
    exitCode = refreshed ? exportRows(*report, parser) : Console::Fail(kCommand, failure);
    report->Clear();
    DialogService::Install(previous);
    return exitCode;
}
