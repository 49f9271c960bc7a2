/*
 * Maps a grid onto an export sheet. The constructor lists the shown rows, then the visible,
 * printable columns of nonzero width, with their kinds and numeric patterns. Rows must come first,
 * since columnKind scans m_rows. Accessors turn sheet coordinates into grid ones through m_rows
 * and m_columns. Body cells of number or date columns read the raw text, and every other cell
 * reads the display text. HeaderMerges projects the grid's merged ranges onto the shown header
 * cells.
 */
#include "GridExportSheet.h"

#include "platform/grid/GridCodes.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/NumberText.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A number as a program writes it: optional minus, digits, optional point and digits; no leading
// zero before other digits, no group separator, and at most 10 digits before the point; longer
// ones are identifiers (waybill or telephone numbers) that a spreadsheet would show rounded.
bool isPlainNumber(QStringView text)
{
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    const qsizetype integer = i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    const qsizetype digits = i - integer;
    // Examples: "0571" fails on the leading zero, and an 11-digit telephone number fails on its
    // length. "0.5" passes, since its single integer digit may be 0.
    if (digits == 0 || digits > 10 || (digits > 1 && text[integer] == u'0'))
        return false;
    if (i == text.size())
        return true;
    if (text[i] != u'.')
        return false;
    const qsizetype fraction = ++i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    // "5." fails: a point needs at least one digit after it.
    return i == text.size() && i > fraction;
}

// A plain number that NumberText::Plain would write unchanged.
bool isShortestText(QStringView text)
{
    const bool point = text.contains(u'.');
    // Rejects "-0" and "1.50", which Plain would write as "0" and "1.5". The length less point and
    // minus counts digits, so "-1734.13" has 6.
    return isPlainNumber(text) && text != u"-0" && !(point && text.endsWith(u'0')) && text.size() - point - text.startsWith(u'-') <= 15;
}

std::optional<QDate> isoDate(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // Only the ten-character yyyy-MM-dd form counts as a date.
    return text.size() == 10 && date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

}  // namespace

GridExportSheet::GridExportSheet(const GridModel& grid) : m_grid(grid)
{
    for (int row = 0; row < grid.Rows(); ++row) {
        if (grid.RowHidden(row))
            continue;
        m_rows.append(row);
        // Fixed rows are the lowest grid rows, so the shown ones open m_rows and form its header
        // block.
        m_headerRows += row < grid.FixedRows();
    }
    for (int col = 0; col < grid.Cols(); ++col) {
        if (!grid.ColHidden(col) && grid.ColWidth(col) > 0 && grid.ColPrintable(col)) {
            m_columns.append(col);
            m_kinds.append(columnKind(col));
            const QString format = grid.ColFormat(col);
            // A pattern without digit places is kept as empty, so exports treat the column as
            // having no pattern.
            m_formats.append(NumberFormat(format).IsNumeric() ? format : QString());
        }
    }
}

GridExportSheet::ColumnKind GridExportSheet::columnKind(int gridCol) const
{
    // Typed columns decide at once. Only a column of no type falls through to scanning its cells.
    switch (m_grid.ColDataType(gridCol)) {
    case GridCodes::TypeShort:
    case GridCodes::TypeLong:
    case GridCodes::TypeSingle:
    case GridCodes::TypeDouble:
    case GridCodes::TypeCurrency:
        return ColumnKind::Number;
    case GridCodes::TypeDate:
        return ColumnKind::Date;
    case GridCodes::TypeNone:
        break;
    default:
        return ColumnKind::Text;
    }
    bool numbers = true;
    bool dates = true;
    bool filled = false;
    for (int row : m_rows) {
        // Header and subtotal rows are skipped, so a caption such as a total label does not turn a
        // number column into text.
        if (row < m_grid.FixedRows() || m_grid.IsSubtotal(row))
            continue;
        const QString text = m_grid.TextMatrix(row, gridCol).trimmed();
        if (text.isEmpty())
            continue;
        filled = true;
        numbers = numbers && isPlainNumber(text);
        dates = dates && isoDate(text).has_value();
        // Once neither kind fits, no further cell can change the result.
        if (!numbers && !dates)
            return ColumnKind::Text;
    }
    if (!filled)
        return ColumnKind::Text;
    // No text is both a plain number and an ISO date, whose inner '-' fails isPlainNumber. So here
    // exactly one of the two flags is still true.
    return numbers ? ColumnKind::Number : ColumnKind::Date;
}

bool GridExportSheet::IsTotal(int row) const
{
    return !IsHeader(row) && m_grid.IsSubtotal(m_rows[row]);
}

int GridExportSheet::Width(int col) const
{
    return m_grid.ColWidth(m_columns[col]);
}

QString GridExportSheet::Format(int col) const
{
    return m_formats[col];
}

QString GridExportSheet::raw(int row, int col) const
{
    return m_grid.TextMatrix(m_rows[row], m_columns[col]);
}

QString GridExportSheet::Text(int row, int col) const
{
    if (IsHeader(row) || m_kinds[col] != ColumnKind::Number)
        return m_grid.DisplayText(m_rows[row], m_columns[col]);
    const QString text = raw(row, col);
    // Text that is already shortest is returned as it is. Text such as 1734.1299999999999 is
    // parsed and rewritten by Plain as 1734.13. Unparsable text keeps its display form.
    if (isShortestText(text))
        return text;
    const std::optional<double> number = NumberFormat::Parse(text);
    return number ? NumberText::Plain(*number) : m_grid.DisplayText(m_rows[row], m_columns[col]);
}

std::optional<double> GridExportSheet::Number(int row, int col) const
{
    if (IsHeader(row) || m_kinds[col] != ColumnKind::Number)
        return std::nullopt;
    // NumberFormat::Parse also reads grouped text such as "1,234.5".
    return NumberFormat::Parse(raw(row, col));
}

std::optional<QDate> GridExportSheet::Date(int row, int col) const
{
    if (IsHeader(row) || m_kinds[col] != ColumnKind::Date)
        return std::nullopt;
    return isoDate(raw(row, col).trimmed());
}

QList<QRect> GridExportSheet::HeaderMerges() const
{
    QList<QRect> merges;
    for (const QRect& range : m_grid.MergedRanges()) {
        // The shown rows and columns of the range; hidden ones drop out of the merge.
        int top = -1, bottom = -1, left = -1, right = -1;
        for (int row = 0; row < m_headerRows; ++row) {
            if (m_rows[row] >= range.top() && m_rows[row] <= range.bottom()) {
                top = top < 0 ? row : top;
                bottom = row;
            }
        }
        for (int col = 0; col < ColumnCount(); ++col) {
            if (m_columns[col] >= range.left() && m_columns[col] <= range.right()) {
                left = left < 0 ? col : left;
                right = col;
            }
        }
        // A range needs at least two shown cells. One lying wholly outside the header rows or the
        // shown columns keeps -1 and drops out.
        if (top >= 0 && left >= 0 && (bottom > top || right > left))
            merges.append(QRect(QPoint(left, top), QPoint(right, bottom)));
    }
    return merges;
}
