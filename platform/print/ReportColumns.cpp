/*
 * Sizes report columns to their text and groups them into bands that fit a page width. Widths
 * measures body cells, single-column headings and a minimum width, then widens the columns under
 * merged headings. Bands splits the widths greedily from the left.
 */
#include "ReportColumns.h"

#include "ReportSheet.h"

#include <QFont>
#include <QFontMetricsF>

#include <limits>

namespace ReportColumns {

namespace {

bool isWord(const QString& text)
{
    for (QChar c : text) {
        // ASCII text without spaces cannot wrap, so it is never capped at the wrap width.
        if (c.unicode() > 0x7F || c.isSpace())
            return false;
    }
    return true;
}

// Keeps in widest the width that text needs; texts that cannot be wider are not measured (a
// character is at most as wide as the pixel size), so a long report is measured quickly.
void need(double& widest, const QString& text, const QFontMetricsF& metrics, double wrapWidth)
{
    // The bound assumes each character is at most as wide as the line height. Text whose limit
    // does not exceed the current widest is skipped without being measured.
    const double bound = text.size() * metrics.height();
    const double limit = isWord(text) ? bound : std::min(bound, wrapWidth);
    if (limit > widest)
        widest = std::max(widest, std::min(limit, metrics.horizontalAdvance(text)));
}

}  // namespace

QList<double> Widths(const ReportSheet& sheet, const QFont& plain, const QFont& bold)
{
    const QFontMetricsF plainMetrics(plain);
    const QFontMetricsF boldMetrics(bold);
    const double wrapWidth = kWrapAt * plainMetrics.horizontalAdvance(QStringLiteral("中"));
    const double unbounded = std::numeric_limits<double>::max();
    QList<double> widths(sheet.Columns(), 0);
    for (const ReportSheet::Line& line : sheet.lines) {
        // Total lines are measured in the bold font. Cells beyond the sheet's columns are ignored.
        for (int col = 0; col < line.cells.size() && col < widths.size(); ++col)
            need(widths[col], line.cells[col], line.total ? boldMetrics : plainMetrics, wrapWidth);
    }
    for (const ReportSheet::Heading& heading : sheet.headings) {
        if (heading.cells.width() == 1)
            need(widths[heading.cells.x()], heading.text.trimmed(), boldMetrics, unbounded);
    }
    for (double& width : widths)
        width = std::max(width, plainMetrics.horizontalAdvance(QStringLiteral("中中"))) + 2 * kPad;
    // A merged heading wider than its columns widens them evenly.
    for (const ReportSheet::Heading& heading : sheet.headings) {
        const QRect& cells = heading.cells;
        if (cells.width() < 2)
            continue;
        double spanned = 0;
        for (int col = cells.left(); col <= cells.right(); ++col)
            spanned += widths[col];
        // A heading 300 wide over two columns of 100 and 120 misses by 80, so each column gains
        // 40.
        const double missing = boldMetrics.horizontalAdvance(heading.text.trimmed()) + 2 * kPad - spanned;
        for (int col = cells.left(); missing > 0 && col <= cells.right(); ++col)
            widths[col] += missing / cells.width();
    }
    return widths;
}

QList<std::pair<int, int>> Bands(const QList<double>& widths, double width)
{
    QList<std::pair<int, int>> bands;
    double used = 0;
    for (int col = 0; col < widths.size(); ++col) {
        // A column wider than the page still gets a band of its own. With widths 50, 60 and 40 and
        // a page width of 100, the bands are (0, 0) and (1, 2).
        if (bands.isEmpty() || used + widths[col] > width) {
            bands.append({col, col});
            used = widths[col];
        } else {
            bands.last().second = col;
            used += widths[col];
        }
    }
    return bands;
}

}  // namespace ReportColumns
