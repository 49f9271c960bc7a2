/*
 * Builds one grid report before any benchmark and times writing it as CSV and as XLSX.
 * ExportedReport fills 100 002 rows of 22 columns with deterministic text, applies a layout file
 * that sorts and groups by destination with totals on ten amount columns, then hides the two key
 * columns and merges the fixed header cells. Each benchmark rewrites the same file every iteration
 * and reports the grid's rows, the file size and memory read from /proc/self/status.
 */
#include "platform/grid/FlexGrid.h"
#include "platform/grid/export/CsvExport.h"
#include "platform/grid/export/ExportHeading.h"
#include "platform/grid/export/GridExportSheet.h"
#include "platform/grid/export/XlsxExport.h"
#include "platform/layout/mPub.h"
#include "platform/settings/SettingsFile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Export of a report of 100 000 notes in 20 shown columns (two header rows, two hidden key
// columns) with a subtotal row per destination and a grand total, as the report's layout makes them.
namespace {

constexpr int kNotes = 100000;
constexpr int kColumns = 22;
constexpr int kDestinationColumn = 2;
// The ten columns that get numeric text and a total in the layout.
constexpr int kAmountColumns[] = {4, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// Reads the first number after field in /proc/self/status, given in kB: "VmHWM:  204800 kB" yields
// 200. Returns 0 when the file cannot be opened or the field is absent.
double residentMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The same note and column always give the same text; the moduli bound the distinct values, so
// column 2 holds 150 destinations and the layout makes 150 groups.
QString cellText(int note, int col)
{
    switch (col) {
    case 0: return QStringLiteral("托运单位%1").arg(note % 3000);
    case 1: return QStringLiteral("2026%1").arg(note, 8, 10, QLatin1Char('0'));
    case kDestinationColumn: return QStringLiteral("到站%1").arg(note % 150);
    case 3: return QStringLiteral("货物%1 货物%2").arg(note % 97).arg(note % 89);
    case 15: return note % 2 ? QStringLiteral("是") : QString();
    case 17: return QStringLiteral("13%1").arg(note % 1000000000, 9, 10, QLatin1Char('0'));
    case 20: return QStringLiteral("650002");
    case 21: return QString::number(note + 1);
    default: break;
    }
    if (std::find(std::begin(kAmountColumns), std::end(kAmountColumns), col) != std::end(kAmountColumns))
        return QString::number((note * 37 + col * 11) % 100000 / 100.0);
    return QStringLiteral("文本%1").arg(note % 500);
}

// The grid as a refresh leaves it, with the layout applied.
class ExportedReport {
public:
    ExportedReport()
    {
        GridModel& grid = m_grid.Grid();
        m_grid.setObjectName(QStringLiteral("Vs"));
        // Redraw stays off while the 2 200 044 cells are set and comes back on before the layout
        // is applied.
        m_grid.SetRedraw(false);
        grid.SetFixedCols(0);
        grid.SetFixedRows(2);
        grid.SetCols(kColumns);
        grid.SetRows(2 + kNotes);
        for (int col = 0; col < kColumns; ++col) {
            // Columns 8 to 10 share one text in row 0, so merging that fixed row joins them into
            // one heading over their own row-1 captions.
            grid.SetTextMatrix(0, col, col >= 8 && col <= 10 ? QStringLiteral("收入项目") : QStringLiteral("列%1").arg(col));
            grid.SetTextMatrix(1, col, QStringLiteral("列%1").arg(col));
            for (int note = 0; note < kNotes; ++note)
                grid.SetTextMatrix(2 + note, col, cellText(note, col));
        }
        m_grid.SetRedraw(true);
        mPub::LoadGridLayout(writeLayout(), m_grid, false, {});
        // The two key columns are hidden after the layout is applied.
        grid.SetColHidden(20, true);
        grid.SetColHidden(21, true);
        grid.SetMergeCells(GridCodes::MergeFixedOnly);
        grid.SetMergeRow(0, true);
    }

    const GridModel& Grid() const { return m_grid.Grid(); }
    QString File(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private:
    QString writeLayout() const
    {
        const QString name = File("layout.txt");
        SettingsFile layout;
        layout.Open(name);
        // Entries are keyed VsCol<n>, with the same Vs prefix as the grid's object name; only
        // column 8 gets a number format.
        const QString destination = QStringLiteral("VsCol%1").arg(kDestinationColumn);
        layout.WriteString(QStringLiteral("VsIsSort"), destination, QStringLiteral("1"));
        layout.WriteString(QStringLiteral("VsIsGroupOn"), destination, QStringLiteral("1"));
        for (int col : kAmountColumns)
            layout.WriteString(QStringLiteral("VsIsTotalOn"), QStringLiteral("VsCol%1").arg(col), QStringLiteral("1"));
        layout.WriteString(QStringLiteral("VsColFormat"), QStringLiteral("VsCol8"), QStringLiteral("#,##0.00"));
        layout.Flush();
        return name;
    }

    QTemporaryDir m_dir;
    FlexGrid m_grid;
};

const ExportedReport& report()
{
    // Built with new and never deleted, so the widget is not destroyed at static teardown, after
    // main's QApplication is gone.
    static const ExportedReport* built = new ExportedReport;
    return *built;
}

void finish(benchmark::State& state, const QString& file, double residentBefore)
{
    state.counters["rows"] = report().Grid().Rows();
    state.counters["file_mb"] = QFileInfo(file).size() / 1048576.0;
    // VmHWM is the process's peak, so it includes building the report; rss_before_mb is VmRSS just
    // before the benchmark.
    state.counters["peak_rss_mb"] = residentMb("VmHWM:");
    state.counters["rss_before_mb"] = residentBefore;
}

void BM_ExportCsv(benchmark::State& state)
{
    const double before = residentMb("VmRSS:");
    const QString file = report().File("report.csv");
    ErrorInfo error;
    for (auto _ : state) {
        // A fresh GridExportSheet over the same grid each iteration; the file is overwritten each
        // time.
        if (!CsvExport::Write(GridExportSheet(report().Grid()), file, &error))
            state.SkipWithError(error.Message.toUtf8().constData());
    }
    finish(state, file, before);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportXlsx(benchmark::State& state)
{
    const double before = residentMb("VmRSS:");
    const QString file = report().File("report.xlsx");
    const ExportHeading heading{QStringLiteral("货物交接清单"), QStringLiteral("日期：2026-03-15"), {}};
    ErrorInfo error;
    for (auto _ : state) {
        if (!XlsxExport::Write(GridExportSheet(report().Grid()), heading, file, &error))
            state.SkipWithError(error.Message.toUtf8().constData());
    }
    finish(state, file, before);
}
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Building the report here keeps its cost out of every timing and inside rss_before_mb.
    report();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
