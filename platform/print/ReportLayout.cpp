#include "ReportLayout.h"

#include "grid/GridCodes.h"
#include "grid/NumberText.h"
#include "print/PrintFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double kRow = 45;
constexpr double kPad = 6;
constexpr double kFooter = 60;
constexpr double kTwipsPerTenthMm = 1440.0 / 254.0;
// The paintable width of portrait A4 with 10 mm margins.
constexpr double kPortraitWidth = 1900;
constexpr int kTextSize = 28;

}  // namespace

ReportLayout::ReportLayout(ReportSheet sheet, Texts texts)
    : m_sheet(std::move(sheet)),
      m_texts(std::move(texts))
{
    for (QString line : m_texts.subtitle.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        line = line.replace(QLatin1Char('\t'), QStringLiteral("    ")).trimmed();
        if (!line.isEmpty())
            m_subtitle.append(line);
    }
}

QPageLayout::Orientation ReportLayout::DefaultOrientation() const
{
    return m_sheet.TotalWidth() / kTwipsPerTenthMm > kPortraitWidth ? QPageLayout::Landscape : QPageLayout::Portrait;
}

double ReportLayout::headerHeight() const
{
    return 45 + 80 + m_subtitle.size() * 45 + 15;
}

int ReportLayout::Paginate(const QSizeF& size)
{
    m_x = {0};
    const double total = std::max(1.0, m_sheet.TotalWidth());
    for (double width : m_sheet.widths)
        m_x.append(m_x.last() + size.width() * width / total);
    const double body = size.height() - headerHeight() - m_sheet.headingRows * kRow - kFooter;
    m_rowsPerPage = std::max(1, int(body / kRow));
    return std::max(1, int((m_sheet.lines.size() + m_rowsPerPage - 1) / m_rowsPerPage));
}

void ReportLayout::PaintPage(QPainter& painter, int page, int pageCount, const QSizeF& size)
{
    painter.setPen(QPen(Qt::black, 2));
    const double top = paintHeader(painter, size.width());
    paintHeadings(painter, top);
    const int first = page * m_rowsPerPage;
    const int last = std::min<int>(first + m_rowsPerPage, m_sheet.lines.size());
    paintLines(painter, first, last, top + m_sheet.headingRows * kRow);

    painter.setFont(PrintFont(kTextSize));
    const QRectF footer(0, size.height() - kFooter + 10, size.width(), kFooter - 10);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount));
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

void ReportLayout::paintHeadings(QPainter& painter, double top) const
{
    painter.setFont(PrintFont(kTextSize, true));
    for (const ReportSheet::Heading& heading : m_sheet.headings) {
        const QRect& c = heading.cells;
        const QRectF cell(m_x[c.left()], top + c.top() * kRow, m_x[c.right() + 1] - m_x[c.left()], c.height() * kRow);
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(kPad, 0, -kPad, 0), Qt::AlignCenter, heading.text.trimmed());
    }
}

void ReportLayout::paintLines(QPainter& painter, int first, int last, double top) const
{
    const QFont plain = PrintFont(kTextSize);
    const QFont bold = PrintFont(kTextSize, true);
    const QFontMetricsF plainMetrics(plain);
    const QFontMetricsF boldMetrics(bold);
    for (int i = first; i < last; ++i) {
        const ReportSheet::Line& line = m_sheet.lines[i];
        const double y = top + (i - first) * kRow;
        if (line.back.isValid())
            painter.fillRect(QRectF(0, y, m_x.last(), kRow), line.back);
        painter.setFont(line.total ? bold : plain);
        for (int col = 0; col < line.cells.size(); ++col) {
            if (!line.cells[col].isEmpty())
                paintCell(painter, line.total ? boldMetrics : plainMetrics,
                          QRectF(m_x[col], y, m_x[col + 1] - m_x[col], kRow), col, line.cells[col]);
        }
        painter.drawLine(QPointF(0, y + kRow), QPointF(m_x.last(), y + kRow));
    }
    const double bottom = top + (last - first) * kRow;
    for (double x : m_x)
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
}

void ReportLayout::paintCell(QPainter& painter, const QFontMetricsF& metrics, const QRectF& cell, int column,
                             const QString& text) const
{
    const QRectF inner = cell.adjusted(kPad, 0, -kPad, 0);
    const int alignment = m_sheet.alignments.value(column, GridCodes::General);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == GridCodes::General)
        horizontal = NumberText::Parse(text) ? Qt::AlignRight : Qt::AlignLeft;
    else if (alignment / 3 == 1)
        horizontal = Qt::AlignHCenter;
    else if (alignment / 3 == 2)
        horizontal = Qt::AlignRight;
    // Only texts that may be too wide are measured; a text wider than its cell is narrowed to fit,
    // so the paper shows every character.
    const double width = text.size() * kTextSize > inner.width() ? metrics.horizontalAdvance(text) : 0;
    if (width <= inner.width()) {
        painter.drawText(inner, horizontal | Qt::AlignVCenter, text);
        return;
    }
    const double squeeze = inner.width() / width;
    painter.save();
    painter.translate(inner.left(), 0);
    painter.scale(squeeze, 1);
    painter.drawText(QRectF(0, inner.top(), width, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}
