/*
 * Saves and restores a FlexGrid's layout in a layout settings file, under sections named by the
 * setting and the grid's LayoutSuffix. Per column it keeps the hidden flag, width, merge flag,
 * data type, format and alignment; per grid it keeps the data and fixed row heights and the frozen
 * columns. LoadGridLayout also reads each column's sort, group and total flags and rebuilds
 * subtotal rows below each group and grand total rows from them, with redraw off until it is done.
 * Each value read defaults to the grid's current state, so a missing key leaves that property as
 * it is, and loading a file that did not exist writes a full layout back.
 */
#include "mPub.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/NumberFormat.h"
#include "platform/settings/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace mPub {
namespace {

// Subtotal rows are recognised only by this fore color: buildSubtotals paints them with it, and
// isSubtotalRow and cleanUpCaptions test for it exactly.
const QColor SubtotalColor(128, 0, 0);
const QColor GrandTotalBackColor(128, 255, 255);
const QString SubtotalCaption = u"小计"_qs;
const QString GrandTotalCaption = u"合计"_qs;
// Setting number of group 12 holding the decimal places of value kinds 1 to 8.
constexpr int DecimalSettings[] = {7, 8, 9, 12, 10, 13, 11, 14};

// Unparsable text gives 0, as do infinities, NaN and magnitudes of 2e9 or more, which keeps the
// rounded value inside int range. Otherwise the value is rounded to the nearest integer with
// halves away from zero, so "12.5" gives 13 and "3e12" gives 0.
int number(const QString& text)
{
    const double value = NumberFormat::Parse(text).value_or(0);
    return std::isfinite(value) && std::fabs(value) < 2e9 ? int(std::lround(value)) : 0;
}

QString colKey(int col)
{
    return u"VsCol"_qs + QString::number(col);
}

// Replaces the decimals of a pattern: ("#,##0", 2) gives "#,##0.##"; zero or negative decimals
// give the integer part alone.
QString withDecimals(const QString& integerPart, int decimals)
{
    return decimals > 0 ? integerPart + u'.' + QString(decimals, u'#') : integerPart;
}

// The column format a layout gives, from the column's type after its type has been loaded.
QString loadedFormat(const SettingsFile& file, const QString& suffix, int col, const QString& current, int type, const SettingLookup& setting)
{
    // The stored format defaults to the current one. Non-numeric column types keep the trimmed
    // text, except that text containing "###" becomes an empty format. The numeric types (none or
    // double) get their decimal places rebuilt below.
    const QString stored = file.ReadString(u"VsColFormat"_qs + suffix, colKey(col), current);
    if (type != GridCodes::TypeNone && type != GridCodes::TypeDouble) {
        const QString trimmed = stored.trimmed();
        return trimmed.contains(u"###"_qs) ? QString() : trimmed;
    }
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Everything before the first dot: "#,##0.00" gives "#,##0".
    const QString integerPart = trimmed.contains(u'.') ? trimmed.left(trimmed.indexOf(u'.')) : trimmed;
    // A per-column VsColFormat_Xs entry fixes the decimals and wins over the value kind; "3" with
    // the pattern above gives "#,##0.###".
    const QString forced = file.ReadString(u"VsColFormat_Xs"_qs + suffix, colKey(col), {}).trimmed();
    if (!forced.isEmpty())
        return withDecimals(integerPart, number(forced));
    const int kind = number(file.ReadString(u"VsColValDataType"_qs + suffix, colKey(col), u"0"_qs));
    // Kinds outside 1 to 8, including 0 when unset, keep the stored text untrimmed with its own
    // decimals.
    if (kind < 1 || kind > 8)
        return stored;
    // Kind k reads key DecimalSettings[k-1] of group 12: kind 3 reads key "9", and a value "4"
    // gives "#,##0.####". Without a lookup the decimals parse as 0 and only the integer part
    // remains.
    const QString decimals = setting ? setting(12, QString::number(DecimalSettings[kind - 1])) : QString();
    return withDecimals(integerPart, number(decimals));
}

// Returns the first column after the fixed ones that is neither hidden nor zero wide. When there
// is none it returns the first non-fixed index, even if that lies past the last column.
int firstVisibleColumn(const GridModel& grid)
{
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        if (!grid.ColHidden(col) && grid.ColWidth(col) > 0)
            return col;
    }
    return grid.FixedCols();
}

// True only when every non-fixed cell of the row has the subtotal fore color; a grid with no
// non-fixed columns counts every row.
bool isSubtotalRow(const GridModel& grid, int row)
{
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        if (grid.CellForeColor(row, col) != SubtotalColor)
            return false;
    }
    return true;
}

// With one group, each subtotal row's caption is copied from the first non-fixed column into the
// first visible one, so it shows when that column is hidden. With several groups, a row that has
// the subtotal color in a group column gets every cell left of that column blanked, fixed columns
// included. The handled set applies only the first matching group, in list order, to each row.
void cleanUpCaptions(GridModel& grid, const QList<int>& groups, int visibleCol)
{
    if (groups.size() == 1) {
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            if (isSubtotalRow(grid, row))
                grid.SetTextMatrix(row, visibleCol, grid.TextMatrix(row, grid.FixedCols()));
        }
        return;
    }
    QSet<int> handled;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        for (int group : groups) {
            if (handled.contains(row) || grid.CellForeColor(row, group) != SubtotalColor)
                continue;
            for (int col = 0; col < group; ++col)
                grid.SetTextMatrix(row, col, {});
            handled.insert(row);
        }
    }
}

// Clears existing subtotals and places new ones below their groups. It then adds a sum row for
// each group and total column, cleans the group captions, and adds one grand total per total
// column. With a single group the group column is passed for the caption and the last flag is
// true; with several groups these are -1 and false.
void buildSubtotals(GridModel& grid, const QList<int>& groups, const QList<int>& totals)
{
    grid.Subtotal(GridCodes::SubtotalClear, -1, 0);
    grid.SetSubtotalPosition(GridCodes::SubtotalBelow);
    const int visibleCol = firstVisibleColumn(grid);
    const bool single = groups.size() == 1;
    for (int group : groups) {
        for (int total : totals)
            grid.Subtotal(GridCodes::SubtotalSum, group, total, {}, {}, SubtotalColor, true, u"%s"_qs + SubtotalCaption, single ? group : -1, single);
    }
    cleanUpCaptions(grid, groups, visibleCol);
    for (int total : totals)
        grid.Subtotal(GridCodes::SubtotalSum, -1, total, {}, GrandTotalBackColor, {}, true, GrandTotalCaption);
    // The grand total caption goes into the last row, where the grand total is taken to sit with
    // totals below, whenever the first visible column is not the first non-fixed one.
    if (visibleCol != grid.FixedCols() && grid.Rows() > 0)
        grid.SetTextMatrix(grid.Rows() - 1, visibleCol, GrandTotalCaption);
}

// Data rows all get VsRowHeight, which defaults to the first data row's height or to 0 when there
// is none. Fixed rows get VsFixedRowHeight, which defaults to row 0's height or, with no fixed
// rows, to the data height just read. Fixed rows are clamped to the row count so indexing never
// passes the end.
void loadRowHeights(const SettingsFile& file, const QString& section, GridModel& grid)
{
    const int fixedRows = std::min(grid.FixedRows(), grid.Rows());
    const int usual = grid.Rows() > fixedRows ? grid.RowHeight(fixedRows) : 0;
    const int height = number(file.ReadString(section, u"VsRowHeight"_qs, QString::number(usual)));
    for (int row = fixedRows; row < grid.Rows(); ++row)
        grid.SetRowHeight(row, height);
    const int fixedUsual = fixedRows > 0 ? grid.RowHeight(0) : height;
    const int fixedHeight = number(file.ReadString(section, u"VsFixedRowHeight"_qs, QString::number(fixedUsual)));
    for (int row = 0; row < fixedRows; ++row)
        grid.SetRowHeight(row, fixedHeight);
}

} // namespace

QString LayoutFilePath(const QString& name, const QString& appPath)
{
    const QString folder = QDir(appPath).filePath(u"selfbb"_qs);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + u".txt"_qs);
}

// Gives -1 when the property is absent, not an integer, negative or above 32767, so the result
// always fits qint16.
qint16 GetControlIndex(const QObject& control)
{
    bool ok = false;
    const int index = control.property(ControlIndexProperty).toInt(&ok);
    return ok && index >= 0 && index <= 32767 ? qint16(index) : qint16(-1);
}

// A grid named "vs" with no index gives "", and one named "gList" with index 2 gives "_gList_2".
QString LayoutSuffix(const QObject& grid)
{
    const int index = GetControlIndex(grid);
    const QString indexPart = index < 0 ? QString() : u'_' + QString::number(index);
    if (grid.objectName().compare(u"Vs"_qs, Qt::CaseInsensitive) == 0)
        return indexPart;
    return u'_' + grid.objectName() + indexPart;
}

// A zero-width column is saved as hidden and its width entry is left as it was, so the width last
// saved survives. With widthsOnly only the hidden flags and widths are written. Row heights are
// written only when such rows exist, and VsFixedCols holds the frozen column count.
void SaveGridLayout(const QString& fileName, const FlexGrid& flexGrid, bool widthsOnly)
{
    const GridModel& grid = flexGrid.Grid();
    SettingsFile file;
    file.Open(fileName);
    const QString suffix = LayoutSuffix(flexGrid);
    for (int col = 0; col < grid.Cols(); ++col) {
        const QString key = colKey(col);
        const int width = grid.ColWidth(col);
        file.WriteString(u"VsIsHidden"_qs + suffix, key, width == 0 ? u"1"_qs : u"0"_qs);
        if (width > 0)
            file.WriteString(u"VsColWidth"_qs + suffix, key, QString::number(width));
        if (widthsOnly)
            continue;
        file.WriteString(u"VsIsColMerge"_qs + suffix, key, grid.MergeCol(col) ? u"1"_qs : u"0"_qs);
        file.WriteString(u"VsColDataType"_qs + suffix, key, QString::number(grid.ColDataType(col)));
        file.WriteString(u"VsColFormat"_qs + suffix, key, grid.ColFormat(col));
        file.WriteString(u"VsColAlignment"_qs + suffix, key, QString::number(grid.ColAlignment(col)));
    }
    if (!widthsOnly) {
        const QString section = u"Vs"_qs + suffix;
        if (grid.Rows() > grid.FixedRows())
            file.WriteString(section, u"VsRowHeight"_qs, QString::number(grid.RowHeight(grid.FixedRows())));
        if (grid.FixedRows() > 0 && grid.Rows() > 0)
            file.WriteString(section, u"VsFixedRowHeight"_qs, QString::number(grid.RowHeight(0)));
        file.WriteString(section, u"VsFixedCols"_qs, QString::number(grid.FrozenCols()));
    }
    file.Flush();
}

void LoadGridLayout(const QString& fileName, FlexGrid& flexGrid, bool widthsOnly, const SettingLookup& setting)
{
    GridModel& grid = flexGrid.Grid();
    // Checked before Open, so the closing save depends only on whether the file existed
    // beforehand.
    const bool existed = QFileInfo::exists(fileName);
    const bool redraw = flexGrid.Redraw();
    // Redraw is restored to its earlier state, not simply turned on, before any closing save.
    flexGrid.SetRedraw(false);
    SettingsFile file;
    file.Open(fileName);
    const QString suffix = LayoutSuffix(flexGrid);
    QList<int> groups;
    QList<int> totals;
    for (int col = 0; col < grid.Cols(); ++col) {
        const QString key = colKey(col);
        const QString currentHidden = grid.ColWidth(col) == 0 ? u"1"_qs : u"0"_qs;
        // A stored hidden flag of 1 zeroes the width; otherwise the stored width applies,
        // defaulting to the current one.
        if (number(file.ReadString(u"VsIsHidden"_qs + suffix, key, currentHidden)) == 1)
            grid.SetColWidth(col, 0);
        else
            grid.SetColWidth(col, number(file.ReadString(u"VsColWidth"_qs + suffix, key, QString::number(grid.ColWidth(col)))));
        if (widthsOnly)
            continue;
        // Each column is sorted with its stored VsIsSort value, which is 0 when unset.
        grid.Sort(number(file.ReadString(u"VsIsSort"_qs + suffix, key, u"0"_qs)), col);
        const QString currentMerge = grid.MergeCol(col) ? u"1"_qs : u"0"_qs;
        grid.SetMergeCol(col, number(file.ReadString(u"VsIsColMerge"_qs + suffix, key, currentMerge)) == 1);
        grid.SetColDataType(col, number(file.ReadString(u"VsColDataType"_qs + suffix, key, QString::number(grid.ColDataType(col)))));
        // The data type is set on the line above so that loadedFormat sees the loaded type.
        grid.SetColFormat(col, loadedFormat(file, suffix, col, grid.ColFormat(col), grid.ColDataType(col), setting));
        grid.SetColAlignment(col, number(file.ReadString(u"VsColAlignment"_qs + suffix, key, QString::number(grid.ColAlignment(col)))));
        if (number(file.ReadString(u"VsIsGroupOn"_qs + suffix, key, u"0"_qs)) == 1)
            groups.append(col);
        if (number(file.ReadString(u"VsIsTotalOn"_qs + suffix, key, u"0"_qs)) == 1)
            totals.append(col);
    }
    if (!widthsOnly) {
        const QString section = u"Vs"_qs + suffix;
        // VsTotalSave set to 1 clears existing subtotals even when no column has totals.
        if (number(file.ReadString(section, u"VsTotalSave"_qs, u"0"_qs)) == 1) {
            grid.Subtotal(GridCodes::SubtotalClear, -1, 0);
            grid.SetSubtotalPosition(GridCodes::SubtotalBelow);
        }
        // Subtotals are built only when some column has totals; with totals but no groups, only
        // grand totals are added.
        if (!totals.isEmpty())
            buildSubtotals(grid, groups, totals);
        loadRowHeights(file, section, grid);
        grid.SetFrozenCols(number(file.ReadString(section, u"VsFixedCols"_qs, QString::number(grid.FrozenCols()))));
    }
    flexGrid.SetRedraw(redraw);
    // A full load of a file that did not exist writes the grid's resulting layout to it.
    if (!widthsOnly && !existed)
        SaveGridLayout(fileName, flexGrid, false);
}

} // namespace mPub
