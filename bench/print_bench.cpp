/*
 * Times PDF output with Google Benchmark in two cases. The report case builds its GridModel once,
 * outside the timed loop, so only ReportPrinter::SavePdf is measured. The waybill case fills a
 * PrintDocument once but builds a new WaybillLayout and PrintEngine in every iteration, so their
 * setup is timed along with WritePdf. Each case first points ORVEL_SETTINGS_DIR at its own
 * temporary folder and skips itself with the printer's error message on the first failure.
 */
#include "platform/grid/GridModel.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/ReportPrinter.h"
#include "modules/cnote/print/WaybillLayout.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Printing to PDF: a report of 10 000 rows and 20 visible columns with a subtotal per destination
// and a grand total, and one waybill of three copies with five goods lines.
namespace {

// Columns 0–3 hold text, 4–19 hold numbers that are subtotalled, and 20–21 are hidden, leaving 20
// visible.
constexpr int Columns = 22;

void fillReport(GridModel& grid, int rows)
{
    grid.SetFixedCols(0);
    grid.SetCols(Columns);
    grid.SetRows(1 + rows);
    for (int col = 0; col < Columns; ++col)
        grid.SetTextMatrix(0, col, QStringLiteral("列%1").arg(col));
    const QString destinations[] = {QStringLiteral("上海"), QStringLiteral("广州"), QStringLiteral("深圳"), QStringLiteral("北京")};
    for (int row = 1; row <= rows; ++row) {
        grid.SetTextMatrix(row, 0, QStringLiteral("华联商贸有限公司"));
        grid.SetTextMatrix(row, 1, QStringLiteral("N%1").arg(row, 8, 10, QLatin1Char('0')));
        // Destinations fall into four equal, consecutive blocks. For 10 000 rows, (row-1)*4/rows
        // is 0 for rows 1–2500, 1 for rows 2501–5000, and so on, so each subtotal group is one
        // contiguous run of rows.
        grid.SetTextMatrix(row, 2, destinations[(row - 1) * 4 / rows]);
        grid.SetTextMatrix(row, 3, QStringLiteral("布匹 机械"));
        for (int col = 4; col < 20; ++col)
            grid.SetTextMatrix(row, col, QString::number(row % 97 + col * 0.25));
        grid.SetTextMatrix(row, 20, QString::number(650002));
        grid.SetTextMatrix(row, 21, QString::number(row));
    }
    grid.SetColHidden(20, true);
    grid.SetColHidden(21, true);
    for (int col = 4; col < 20; ++col) {
        grid.Subtotal(2, 2, col, {}, {}, {}, true, QStringLiteral("%s小计"), 2, true);
        grid.Subtotal(2, -1, col, {}, {}, {}, true, QStringLiteral("合计"));
    }
}

void BM_ReportToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    // Set before the printer is constructed, so anything that reads ORVEL_SETTINGS_DIR during the
    // run sees the temporary folder.
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    GridModel grid;
    fillReport(grid, int(state.range(0)));
    ReportPrinter printer(QStringLiteral("bench"));
    printer.SetHeader(QStringLiteral("顺达货运"), QStringLiteral("0571-8888"));
    for (auto _ : state) {
        // The same PDF file is overwritten in every iteration.
        if (!printer.SavePdf(dir.filePath(QStringLiteral("Rpt650002.prn")), QStringLiteral("2026-03-05货物交接清单"),
                             QStringLiteral("\r到站：广州\t"), grid, QStringLiteral("*"), dir.filePath(QStringLiteral("r.pdf"))))
            state.SkipWithError(printer.LastError().Message.toStdString().c_str());
    }
    // Read after the last SavePdf, so it is the page count of the final output.
    state.counters["pages"] = printer.PageCount();
}
BENCHMARK(BM_ReportToPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WaybillToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    PrintDocument note;
    PrintSection& s = note.Section(1);
    s.AddField(QStringLiteral("运单号"), QStringLiteral("HZ202603050017"));
    s.AddField(QStringLiteral("单位"), QStringLiteral("杭州丝绸厂"));
    s.AddField(QStringLiteral("单位"), QStringLiteral("广州百货公司"));
    // Cells are addressed as (column, row): row 0 holds the 8 headings and rows 1–5 the goods
    // lines, where a cell such as (4, 3) holds 12.
    PrintTable& goods = s.AddTable(QStringLiteral("kvGrid"), 8, 6);
    for (int col = 0; col < 8; ++col)
        goods.SetCell(col, 0, QStringLiteral("栏目%1").arg(col));
    for (int row = 1; row < 6; ++row) {
        goods.SetCell(0, row, QString::number(row));
        goods.SetCell(1, row, QStringLiteral("货物%1").arg(row));
        for (int col = 2; col < 8; ++col)
            goods.SetCell(col, row, QString::number(row * col));
    }
    for (auto _ : state) {
        // The three copy captions are split from one string at '/'.
        WaybillLayout layout(note, {QStringLiteral("顺达货运"), QStringLiteral("0571-8888"),
                                    QString::fromUtf8("第一联 存根/第二联 托运人/第三联 收货人").split(QLatin1Char('/'))});
        PrintEngine engine(layout, QStringLiteral("bench"), QStringLiteral("650001.txt"));
        ErrorInfo error;
        if (!engine.WritePdf(dir.filePath(QStringLiteral("w.pdf")), &error))
            state.SkipWithError(error.Message.toStdString().c_str());
    }
}
BENCHMARK(BM_WaybillToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
