/*
 * Lays a ReportSheet out on pages and paints them. The constructor fixes the fonts, the needed
 * column widths and the subtitle lines. Paginate must run for the paintable size before PaintPage,
 * because it fills the bands, the printed x positions and widths, the line heights and the page
 * list that painting reads. Pages are ordered by chunk of lines first and band second, so each
 * chunk is printed once per band before the next chunk starts. Every page repeats the header and
 * its band's headings, and the signatures follow the lines of the last page only.
 */
#include "ReportLayout.h"

#include "PrintFont.h"
#include "ReportColumns.h"
#include "platform/grid/GridCodes.h"
#include "platform/grid/NumberText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

namespace {

// kRow is the minimum line height and the height of each heading row. kFooter is the strip kept at
// the bottom of every page, and kSignatures is the room the signature row needs below the last
// line.
constexpr double kRow = 45;
constexpr double kFooter = 60;
constexpr double kSignatures = 150;
// The paintable width of portrait A4 with 10 mm margins.
constexpr double kPortraitWidth = 1900;
constexpr int kWrap = Qt::TextWordWrap;

}  // namespace

// Members initialise in declaration order, and m_plain and m_bold are declared before m_widths, so
// Widths always receives fonts that are already built.
ReportLayout::ReportLayout(ReportSheet sheet, Texts texts)
    : m_sheet(std::move(sheet)),
      m_texts(std::move(texts)),
      m_plain(PrintFont(kTextSize)),
      m_bold(PrintFont(kTextSize, true)),
      m_widths(ReportColumns::Widths(m_sheet, m_plain, m_bold))
{
    // The text is split on CR or LF alone, so a CRLF pair leaves an empty piece, which is dropped
    // below. Tabs become four spaces, and lines that are blank after trimming are left out, so
    // they add no header height.
    for (QString line : m_texts.subtitle.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        line = line.replace(QLatin1Char('\t'), QStringLiteral("    ")).trimmed();
        if (!line.isEmpty())
            m_subtitle.append(line);
    }
}

QPageLayout::Orientation ReportLayout::DefaultOrientation() const
{
    // Landscape is chosen only when the needed widths add up to more than the portrait width. For
    // example, a total of 2000 turns landscape, while a total of exactly 1900 stays portrait.
    double total = 0;
    for (double width : m_widths)
        total += width;
    return total > kPortraitWidth ? QPageLayout::Landscape : QPageLayout::Portrait;
}

double ReportLayout::headerHeight() const
{
    // This must match paintHeader: a 45-high company line, the 80-high title from y 45, 45 per
    // subtitle line from y 125, then 15 more. Two subtitle lines give 45 + 80 + 90 + 15 = 230.
    return 45 + 80 + m_subtitle.size() * 45 + 15;
}

// A line is as high as its most wrapped cell.
double ReportLayout::lineHeight(const ReportSheet::Line& line) const
{
    const QFontMetricsF metrics(line.total ? m_bold : m_plain);
    double height = kRow;
    // This reads m_cellWidths, so it gives printed heights only after Paginate has set them. A
    // cell is left at one line when its character count times the line height fits the inner
    // width, or when its measured advance fits. Otherwise its wrapped bounding rect, measured over
    // an almost unlimited height plus 10, can raise the line above kRow.
    for (int col = 0; col < line.cells.size() && col < m_cellWidths.size(); ++col) {
        const QString& text = line.cells[col];
        const double inner = m_cellWidths[col] - 2 * ReportColumns::kPad;
        if (text.size() * metrics.height() <= inner || metrics.horizontalAdvance(text) <= inner)
            continue;
        height = std::max(height, metrics.boundingRect(QRectF(0, 0, inner, 1e6), kWrap, text).height() + 10);
    }
    return height;
}

int ReportLayout::Paginate(const QSizeF& size)
{
    // Bands are rebuilt for this width, and x restarts at 0 in each band. A band narrower than the
    // page is stretched by spread = width / used. For example, widths 400 and 500 on 1800 give
    // spread 2, printed widths 800 and 1000, and x positions 0 and 800. A band wider than the page
    // keeps spread 1.
    m_bands = ReportColumns::Bands(m_widths, size.width());
    m_x = QList<double>(m_widths.size(), 0);
    m_cellWidths = m_widths;
    for (const auto& [first, last] : m_bands) {
        double used = 0;
        for (int col = first; col <= last; ++col)
            used += m_widths[col];
        const double spread = used > 0 && used < size.width() ? size.width() / used : 1;
        double x = 0;
        for (int col = first; col <= last; ++col) {
            m_x[col] = x;
            m_cellWidths[col] = m_widths[col] * spread;
            x += m_cellWidths[col];
        }
    }
    m_heights.clear();
    for (const ReportSheet::Line& line : m_sheet.lines)
        m_heights.append(lineHeight(line));

    // The room left for lines is the page height minus the header, the heading rows and the
    // footer.
    const double body = size.height() - headerHeight() - m_sheet.headingRows * kRow - kFooter;
    QList<std::pair<int, int>> chunks;
    // Chunks are half-open line ranges. Each chunk takes at least one line even when that line
    // alone exceeds body, so the loop always advances. With no lines, the isEmpty test still makes
    // one empty chunk {0,0}, so one page exists. For example, heights 45, 45 and 90 with body 100
    // give {0,2} and {2,3}.
    for (int first = 0, line = 0; first < m_heights.size() || chunks.isEmpty(); first = line) {
        double used = 0;
        for (line = first; line < m_heights.size() && (line == first || used + m_heights[line] <= body); ++line)
            used += m_heights[line];
        chunks.append({first, line});
    }
    // If the last chunk's lines plus kSignatures exceed body, an empty chunk is added at the end,
    // so the signatures get pages of their own.
    if (!m_texts.signatures.isEmpty()) {
        double used = 0;
        for (int line = chunks.back().first; line < chunks.back().second; ++line)
            used += m_heights[line];
        if (used + kSignatures > body)
            chunks.append({int(m_heights.size()), int(m_heights.size())});
    }
    m_pages.clear();
    // One page is made per chunk and band, counting at least one band even when no column prints,
    // so the page count is chunks times bands.
    for (const auto& [first, last] : chunks)
        for (int band = 0; band < std::max<int>(1, m_bands.size()); ++band)
            m_pages.append({band, first, last});
    return int(m_pages.size());
}

void ReportLayout::PaintPage(QPainter& painter, int page, int pageCount, const QSizeF& size)
{
    painter.setPen(QPen(Qt::black, 2));
    const double top = paintHeader(painter, size.width());
    // Through value() and its defaults, an out-of-range page number paints the header and no lines
    // instead of indexing past the lists.
    const Page& current = m_pages.value(page, Page{0, 0, 0});
    const std::pair<int, int> band = m_bands.value(current.band, {0, -1});
    paintHeadings(painter, band, top);
    const double bottom = paintLines(painter, current, top + m_sheet.headingRows * kRow);
    // Only the last page in the list, which is the last band of the last chunk, gets the
    // signatures, placed under the bottom returned by paintLines.
    if (page == m_pages.size() - 1)
        paintSignatures(painter, bottom, size.width());

    painter.setFont(m_plain);
    const QRectF footer(0, size.height() - kFooter + 10, size.width(), kFooter - 10);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount));
    // The note shares the footer rect with the centred page numbers but is aligned left. A note of
    // "*" is not drawn.
    if (m_texts.note != QLatin1String("*"))
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, m_texts.note);
}

double ReportLayout::paintHeader(QPainter& painter, double width) const
{
    painter.setFont(PrintFont(30));
    painter.drawText(QRectF(0, 0, width, 45), Qt::AlignLeft | Qt::AlignVCenter, m_texts.company);
    painter.drawText(QRectF(0, 0, width, 45), Qt::AlignRight | Qt::AlignVCenter,
                     m_texts.phone.isEmpty() ? QString() : QStringLiteral("电话：") + m_texts.phone);
    painter.setFont(PrintFont(60, true));
    painter.drawText(QRectF(0, 45, width, 80), Qt::AlignCenter, m_texts.title);
    painter.setFont(PrintFont(30));
    for (int i = 0; i < m_subtitle.size(); ++i)
        painter.drawText(QRectF(0, 125 + i * 45, width, 45), Qt::AlignCenter, m_subtitle[i]);
    return headerHeight();
}

// Heading cells of the band's columns; a merged heading that crosses the band's edge shows in
// each band it reaches.
void ReportLayout::paintHeadings(QPainter& painter, const std::pair<int, int>& band, double top) const
{
    painter.setFont(m_bold);
    for (const ReportSheet::Heading& heading : m_sheet.headings) {
        // The heading's span is clipped to the band. For example, a heading over columns 2 to 5 is
        // drawn over columns 2 and 3 in band 0..3, and over columns 4 and 5 in band 4..7.
        const int left = std::max(heading.cells.left(), band.first);
        const int right = std::min(heading.cells.right(), band.second);
        if (left > right)
            continue;
        const QRectF cell(m_x[left], top + heading.cells.top() * kRow, m_x[right] + m_cellWidths[right] - m_x[left],
                          heading.cells.height() * kRow);
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(ReportColumns::kPad, 0, -ReportColumns::kPad, 0), Qt::AlignCenter | kWrap,
                         heading.text.trimmed());
    }
}

double ReportLayout::paintLines(QPainter& painter, const Page& page, double top) const
{
    // A page with no columns gets the empty band {0,-1}, paints nothing and returns top, so any
    // signatures then start right under the headings.
    const auto [firstCol, lastCol] = m_bands.value(page.band, {0, -1});
    if (lastCol < firstCol)
        return top;
    const double right = m_x[lastCol] + m_cellWidths[lastCol];
    double y = top;
    for (int i = page.first; i < page.last; ++i) {
        const ReportSheet::Line& line = m_sheet.lines[i];
        const double height = m_heights[i];
        // The background runs from x 0 to the band's right edge and is filled before the cell
        // text, so the text lands on top of it.
        if (line.back.isValid())
            painter.fillRect(QRectF(0, y, right, height), line.back);
        painter.setFont(line.total ? m_bold : m_plain);
        for (int col = firstCol; col <= lastCol && col < line.cells.size(); ++col) {
            if (!line.cells[col].isEmpty())
                paintCell(painter, QRectF(m_x[col], y, m_cellWidths[col], height), col, line.cells[col]);
        }
        y += height;
        // A rule is drawn under each line. The vertical rules are drawn after the loop, once the
        // final y is known, from top down to that y.
        painter.drawLine(QPointF(0, y), QPointF(right, y));
    }
    for (int col = firstCol; col <= lastCol; ++col)
        painter.drawLine(QPointF(m_x[col], top), QPointF(m_x[col], y));
    painter.drawLine(QPointF(right, top), QPointF(right, y));
    return y;
}

// Each caption with a line to sign on, the places sharing the width.
void ReportLayout::paintSignatures(QPainter& painter, double top, double width) const
{
    painter.setFont(m_plain);
    // Each caption gets an equal share of the width. Its sign line starts 10 past the caption text
    // and stops 60 short of the share's right end, kSignatures - 40 below top.
    const double place = width / m_texts.signatures.size();
    const double y = top + kSignatures - 40;
    for (int i = 0; i < m_texts.signatures.size(); ++i) {
        const QRectF caption(i * place, y - kRow, place, kRow);
        const QString text = m_texts.signatures[i] + QStringLiteral("：");
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignBottom, text);
        const double start = i * place + QFontMetricsF(m_plain).horizontalAdvance(text) + 10;
        painter.drawLine(QPointF(start, y), QPointF((i + 1) * place - 60, y));
    }
}

void ReportLayout::paintCell(QPainter& painter, const QRectF& cell, int column, const QString& text) const
{
    // A column without a code counts as General. General right-aligns text that NumberText parses
    // as a number and left-aligns the rest. Other codes centre when code / 3 is 1, right-align
    // when it is 2, and left-align otherwise.
    const int alignment = m_sheet.alignments.value(column, GridCodes::General);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == GridCodes::General)
        horizontal = NumberText::Parse(text) ? Qt::AlignRight : Qt::AlignLeft;
    else if (alignment / 3 == 1)
        horizontal = Qt::AlignHCenter;
    else if (alignment / 3 == 2)
        horizontal = Qt::AlignRight;
    painter.drawText(cell.adjusted(ReportColumns::kPad, 0, -ReportColumns::kPad, 0), horizontal | Qt::AlignVCenter | kWrap, text);
}
