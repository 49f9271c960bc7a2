#include "ExportReportCommand.h"

#include "AdminDatabase.h"
#include "Console.h"
#include "ConsoleDialogs.h"
#include "modules/reports/components/RPT_JLQD.h"
#include "modules/reports/components/RPT_YSKQD.h"
#include "modules/reports/components/RPT_YWQD.h"
#include "platform/contracts/ReportHeading.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/export/CsvExport.h"
#include "platform/grid/export/GridExportSheet.h"
#include "platform/grid/export/XlsxExport.h"
#include "platform/system/AppSystem.h"
#include "tools/schema/StandardData.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace {

const QString kCommand = QStringLiteral("export-report");

struct ReportKind {
    const char* name;
    int program;
    std::function<std::unique_ptr<NoteReport>()> make;
    int dateBox;  // one day; -1: a date range in the boxes fromBox and toBox
    int fromBox;
    int toBox;
};

template <typename Report>
std::unique_ptr<NoteReport> make()
{
    return std::make_unique<Report>();
}

const ReportKind kReports[] = {
    {"JLQD", StandardData::kHandoverReport, make<RPT_JLQD>, 1, -1, -1},
    {"YSKQD", StandardData::kReceivablesReport, make<RPT_YSKQD>, -1, 3, 4},
    {"YWQD", StandardData::kBusinessReport, make<RPT_YWQD>, 1, -1, -1},
};

const ReportKind* findReport(const QString& name)
{
    for (const ReportKind& kind : kReports)
        if (name.compare(QLatin1String(kind.name), Qt::CaseInsensitive) == 0)
            return &kind;
    return nullptr;
}

// The box texts the options give, by box index; false with a message when they do not fit the report.
bool boxTexts(const QCommandLineParser& parser, const ReportKind& kind, QMap<int, QString>* boxes, ErrorInfo* error)
{
    const QString date = parser.value(QStringLiteral("date"));
    const QString from = parser.value(QStringLiteral("from"));
    const QString to = parser.value(QStringLiteral("to"));
    for (const QString& text : {date, from, to}) {
        if (!text.isEmpty() && !QDate::fromString(text, Qt::ISODate).isValid()) {
            error->Message = QStringLiteral("not a date (yyyy-mm-dd): ") + text;
            return false;
        }
    }
    if (!date.isEmpty() && (!from.isEmpty() || !to.isEmpty())) {
        error->Message = QStringLiteral("--date excludes --from and --to");
        return false;
    }
    if (kind.dateBox >= 0) {
        if (!from.isEmpty() || !to.isEmpty()) {
            error->Message = QStringLiteral("%1 lists one day: use --date").arg(QLatin1String(kind.name));
            return false;
        }
        boxes->insert(kind.dateBox, date);
        return true;
    }
    boxes->insert(kind.fromBox, date.isEmpty() ? from : date);
    boxes->insert(kind.toBox, date.isEmpty() ? to : date);
    return true;
}

int exportRows(NoteReport& report, const QCommandLineParser& parser)
{
    const GridExportSheet sheet(report.Grid()->Grid());
    ErrorInfo error;
    const bool csv = parser.isSet(QStringLiteral("csv"));
    const QString file = parser.value(csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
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
        "Runs a report as its window does (JLQD 货物交接清单, YSKQD 应收款清单, YWQD 营业报表) and writes its\n"
        "rows, subtotal and total rows included, to a CSV or XLSX file. Empty dates are the operation date\n"
        "(today). The layout is the report's standard layout in the program folder unless --layout names one."));
    AdminDatabase::AddOptions(parser);
    parser.addOptions({
        {QStringLiteral("date"), QStringLiteral("The day (yyyy-mm-dd)."), QStringLiteral("D")},
        {QStringLiteral("from"), QStringLiteral("YSKQD: the first day."), QStringLiteral("D")},
        {QStringLiteral("to"), QStringLiteral("YSKQD: the last day."), QStringLiteral("D")},
        {QStringLiteral("layout"), QStringLiteral("The layout file (grouping, totals, widths)."), QStringLiteral("FILE")},
        {QStringLiteral("csv"), QStringLiteral("Write CSV (UTF-8) to FILE."), QStringLiteral("FILE")},
        {QStringLiteral("xlsx"), QStringLiteral("Write an Excel workbook to FILE."), QStringLiteral("FILE")},
    });
    parser.addPositionalArgument(QStringLiteral("report"), QStringLiteral("JLQD, YSKQD or YWQD."));
    int exitCode = 0;
    if (!Console::Parse(parser, kCommand, args, &exitCode))
        return exitCode;
    const ReportKind* kind = parser.positionalArguments().size() == 1 ? findReport(parser.positionalArguments().constFirst()) : nullptr;
    if (!kind)
        return Console::Fail(kCommand, QStringLiteral("name one report: JLQD, YSKQD or YWQD"));
    if (parser.isSet(QStringLiteral("csv")) == parser.isSet(QStringLiteral("xlsx")))
        return Console::Fail(kCommand, QStringLiteral("give either --csv FILE or --xlsx FILE"));
    QMap<int, QString> boxes;
    ErrorInfo error;
    if (!boxTexts(parser, *kind, &boxes, &error))
        return Console::Fail(kCommand, error);
    const QString layout = parser.isSet(QStringLiteral("layout"))
                               ? parser.value(QStringLiteral("layout"))
                               : QDir(AdminDatabase::ProgramFolder(parser)).filePath(QStringLiteral("selfbb/RPT%1.txt").arg(kind->program));
    if (parser.isSet(QStringLiteral("layout")) && !QFile::exists(layout))
        return Console::Fail(kCommand, QStringLiteral("no layout file ") + layout);

    Database db;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(kCommand, error);
    AppSystem system;
    if (!system.Init(&db, 0))
        return Console::Fail(kCommand, system.LastError().Message);
    system.AppInfo().OperationDate = QDate::currentDate();
    system.AppInfo().AppPath = AdminDatabase::ProgramFolder(parser);

    ConsoleDialogs dialogs;
    DialogService* previous = DialogService::Install(&dialogs);
    std::unique_ptr<NoteReport> report = kind->make();
    QString failure;
    QObject::connect(report.get(), &NoteReport::ErrMessage, [&failure](const QString& text) { failure = text; });
    report->Init(&system, kind->program);
    if (QFile::exists(layout))
        report->DoGetFormStatus(layout);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        report->Box(it.key())->SetText(it.value());
    const bool refreshed = report->Refresh();
    exitCode = refreshed ? exportRows(*report, parser) : Console::Fail(kCommand, failure);
    report->Clear();
    DialogService::Install(previous);
    return exitCode;
}
