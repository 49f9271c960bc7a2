/*
 * Converts a GridModel into a ReportSheet and a ReportSheet into a PrintTable. FromGrid keeps only
 * columns that are shown, have a positive width and are printable. Every later index (widths,
 * alignments, heading rects, line cells) is a position in that kept list, not a grid column. Fixed
 * rows become headings: merged ranges first, then one heading for each cell no range covers.
 */
#include "ReportSheet.h"

#include "PrintTable.h"
#include "platform/grid/GridModel.h"

namespace {

// Visible columns in [first, last] as a range of visible indexes; empty when none is visible.
std::pair<int, int> visibleRange(const QList<int>& visible, int first, int last)
{
    // Returns positions in the visible list. For example, with visible [0,1,3], grid columns 1..3
    // give {1,2}, and column 2 alone gives {-1,-1}.
    int from = -1;
    int to = -1;
    for (int i = 0; i < visible.size(); ++i) {
        if (visible[i] >= first && visible[i] <= last) {
            if (from < 0)
                from = i;
            to = i;
        }
    }
    return {from, to};
}

}  // namespace

ReportSheet ReportSheet::FromGrid(const GridModel& grid)
{
    ReportSheet sheet;
    QList<int> visible;
    for (int col = 0; col < grid.Cols(); ++col) {
        if (grid.ColHidden(col) || grid.ColWidth(col) <= 0 || !grid.ColPrintable(col))
            continue;
        visible.append(col);
        sheet.widths.append(grid.ColWidth(col));
        sheet.alignments.append(grid.ColAlignment(col));
    }
    // Heading rows are clamped to the row count, so a grid with more fixed rows than rows yields
    // no body lines.
    sheet.headingRows = std::min(grid.FixedRows(), grid.Rows());
    QList<QList<bool>> covered(sheet.headingRows, QList<bool>(visible.size(), false));
    for (const QRect& range : grid.MergedRanges()) {
        if (range.top() >= sheet.headingRows)
            continue;
        const auto [from, to] = visibleRange(visible, range.left(), range.right());
        const int bottom = std::min(range.bottom(), sheet.headingRows - 1);
        // A range is skipped when no kept column falls in it, or when its top-left kept cell was
        // already claimed, so the earlier range in the list wins. Its text comes from the range's
        // grid top-left cell, even when that column is not kept.
        if (from < 0 || covered[range.top()][from])
            continue;
        sheet.headings.append({QRect(from, range.top(), to - from + 1, bottom - range.top() + 1),
                               grid.DisplayText(range.top(), range.left())});
        for (int row = range.top(); row <= bottom; ++row)
            for (int col = from; col <= to; ++col)
                covered[row][col] = true;
    }
    // Heading cells left uncovered by a merged range become single-cell headings.
    for (int row = 0; row < sheet.headingRows; ++row) {
        for (int col = 0; col < visible.size(); ++col) {
            if (!covered[row][col])
                sheet.headings.append({QRect(col, row, 1, 1), grid.DisplayText(row, visible[col])});
        }
    }
    for (int row = sheet.headingRows; row < grid.Rows(); ++row) {
        if (grid.RowHidden(row))
            continue;
        Line line;
        line.cells.reserve(visible.size());
        for (int col : visible)
            line.cells.append(grid.DisplayText(row, col));
        // A line prints bold when the grid marks the row as a subtotal or as bold.
        line.total = grid.IsSubtotal(row) || grid.RowBold(row);
        line.back = grid.RowBackColor(row);
        sheet.lines.append(std::move(line));
    }
    return sheet;
}

double ReportSheet::TotalWidth() const
{
    double total = 0;
    for (double width : widths)
        total += width;
    return total;
}

PrintTable ReportSheet::ToTable(const QString& name) const
{
    // Table rows are the heading rows followed by the lines. A merged heading's text goes only
    // into its top-left cell.
    PrintTable table(name, Columns(), headingRows + int(lines.size()));
    for (const Heading& heading : headings)
        table.SetCell(heading.cells.x(), heading.cells.y(), heading.text);
    for (int row = 0; row < lines.size(); ++row)
        for (int col = 0; col < lines[row].cells.size(); ++col)
            table.SetCell(col, headingRows + row, lines[row].cells[col]);
    return table;
}
