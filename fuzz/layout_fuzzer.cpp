// libFuzzer target: any bytes as a grid layout file (selfbb/*.txt) loaded onto a report grid of
// six columns and ten rows: sorting, column kinds and formats, groups and totals, row heights.
#include "platform/grid/FlexGrid.h"
#include "platform/layout/mPub.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Builds one application for the process and returns the same object on later calls. The offscreen
// platform is set before the first construction, so grids can be made without a display.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "layout_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Gives the grid one fixed heading row and ten data rows over six columns: row numbers, 杭州 on rows
// 3, 6 and 9 and 上海 elsewhere, a date per row, decimals, negatives, and a text left empty on odd
// rows. Formats, sorts and groups in a layout therefore meet numbers, dates, text and empty cells.
void fill(GridModel& grid)
{
    grid.SetCols(6);
    grid.SetRows(11);
    grid.SetFixedRows(1);
    for (int row = 1; row < grid.Rows(); ++row) {
        grid.SetTextMatrix(row, 0, QString::number(row));
        grid.SetTextMatrix(row, 1, row % 3 ? QStringLiteral("上海") : QStringLiteral("杭州"));
        grid.SetTextMatrix(row, 2, QStringLiteral("2026-03-%1").arg(row, 2, 10, QLatin1Char('0')));
        grid.SetTextMatrix(row, 3, QString::number(row * 12.5));
        grid.SetTextMatrix(row, 4, QString::number(-row));
        grid.SetTextMatrix(row, 5, row % 2 ? QString() : QStringLiteral("备注"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("RPT650002_admin.txt"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    out.write(reinterpret_cast<const char*>(data), qint64(size));
    out.close();
    FlexGrid grid;
    grid.setObjectName(QStringLiteral("Vs"));
    fill(grid.Grid());
    // Loads the same file twice onto the same filled grid: once with false and a callback that
    // answers "2" to any number and text, once with true and an empty callback.
    mPub::LoadGridLayout(file, grid, false, [](int, const QString&) { return QStringLiteral("2"); });
    mPub::LoadGridLayout(file, grid, true, {});
    return 0;
}
