/*
 * Holds the grid's cells column by column, along with per-column and per-row settings, and serves
 * them to Qt views as a flat table model. Every change to the rows or columns goes through
 * structural or rowsChange, and every change to the layout or a cell goes through layoutChanged or
 * cellChanged. While redraw is off, these only set pending flags, which SetRedraw later turns into
 * one reset, dataChanged or LayoutChanged. Display text, alignment and colours are computed in
 * data. Sort, Subtotal and the row inserts and removals rebuild the row order with reorderRows.
 */
#include "GridModel.h"

#include "platform/Twips.h"

#include "NumberFormat.h"
#include "NumberText.h"
#include "SubtotalAccumulator.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// Extra pixels added to a heading's text width when SetFormatString sizes the columns.
constexpr int HeadingPaddingPixels = 8;

Qt::Alignment toQt(int code, bool numeric)
{
    // Codes outside the LeftTop to RightBottom range fall back by content: numbers align right,
    // other text left, both vertically centred. Codes inside the range take the horizontal part
    // from code / 3 and the vertical part from code % 3; for example, 5 gives HCenter with Bottom.
    if (code < GridCodes::LeftTop || code > GridCodes::RightBottom)
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

bool isNumericType(int type)
{
    // TypeNone counts as numeric, so a column with no data type still applies its number format.
    return type == GridCodes::TypeNone || (type >= GridCodes::TypeShort && type <= GridCodes::TypeCurrency);
}

} // namespace

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // m_cells and m_columns hold one entry per column, while m_rows and each cell column hold one
    // per row; every resize below keeps these counts equal.
    m_cells.resize(2);
    m_columns.resize(2);
    m_rows.resize(2);
    for (GridTextColumn& column : m_cells)
        column.resize(2);
}

template <typename Change>
void GridModel::structural(Change&& change)
{
    // With redraw off, the first structural change opens one reset that stays open, however many
    // changes follow, until SetRedraw(true) closes it.
    if (!m_redraw) {
        if (!m_resetPending)
            beginResetModel();
        m_resetPending = true;
        change();
        m_layoutPending = true;
        return;
    }
    beginResetModel();
    change();
    endResetModel();
    // Emitted after the reset so that FlexGrid re-applies widths, heights and spans.
    emit LayoutChanged();
}

// One row in or out: the views keep their editors, current cell and selection (a reset would
// drop an editor while it commits, as when typing in a last line adds a new one).
template <typename Change>
void GridModel::rowsChange(int row, bool insert, Change&& change)
{
    // With redraw off, the row change joins the pending reset instead of sending row signals.
    if (!m_redraw) {
        structural(std::forward<Change>(change));
        return;
    }
    if (insert)
        beginInsertRows({}, row, row);
    else
        beginRemoveRows({}, row, row);
    change();
    if (insert)
        endInsertRows();
    else
        endRemoveRows();
    // Inserting or removing a row also shifts heights and merged ranges, so the layout is
    // announced too.
    emit LayoutChanged();
}

void GridModel::layoutChanged()
{
    if (m_redraw)
        emit LayoutChanged();
    else
        m_layoutPending = true;
}

void GridModel::cellChanged(int row, int col)
{
    if (m_redraw)
        emit dataChanged(index(row, col), index(row, col));
    else
        m_dataPending = true;
}

void GridModel::SetRedraw(bool redraw)
{
    m_redraw = redraw;
    if (!redraw)
        return;
    // A pending reset already covers any pending cell changes; otherwise, one dataChanged covers
    // the whole table.
    if (m_resetPending)
        endResetModel();
    else if (m_dataPending && Rows() > 0 && Cols() > 0)
        emit dataChanged(index(0, 0), index(Rows() - 1, Cols() - 1));
    if (m_resetPending || m_layoutPending)
        emit LayoutChanged();
    m_resetPending = m_layoutPending = m_dataPending = false;
}

void GridModel::resizeRows(int rows)
{
    m_rows.resize(rows);
    for (GridTextColumn& column : m_cells)
        column.resize(rows);
}

void GridModel::SetRows(int rows)
{
    // Negative counts become zero; new rows get a default-constructed GridRow and empty texts.
    structural([&] { resizeRows(std::max(rows, 0)); });
}

void GridModel::InsertRow(int row)
{
    // Clamped so a row never lands among the fixed rows and, at most, is appended at the end.
    row = std::clamp(row, m_fixedRows, Rows());
    // order lists, for each new position, the old row it takes, with -1 for the blank one. For
    // example, inserting at 2 among 4 rows gives 0, 1, -1, 2, 3.
    QList<int> order(Rows() + 1);
    std::iota(order.begin(), order.end(), 0);
    std::for_each(order.begin() + row + 1, order.end(), [](int& r) { --r; });
    order[row] = -1;
    rowsChange(row, true, [&] { reorderRows(order); });
}

void GridModel::RemoveRow(int row)
{
    // Fixed rows and out-of-range rows are left alone.
    if (row < m_fixedRows || row >= Rows())
        return;
    QList<int> order(Rows());
    std::iota(order.begin(), order.end(), 0);
    // Dropping index row from 0 to n-1 leaves the surviving old rows in order; for example,
    // removing 1 of 4 rows gives 0, 2, 3.
    order.remove(row);
    rowsChange(row, false, [&] { reorderRows(order); });
}

void GridModel::SetCols(int cols)
{
    cols = std::max(cols, 0);
    structural([&] {
        const int rows = Rows();
        // The cells of each new column are sized to the current row count.
        m_columns.resize(cols);
        m_cells.resize(cols);
        for (GridTextColumn& column : m_cells)
            column.resize(rows);
    });
}

void GridModel::SetFixedRows(int rows)
{
    m_fixedRows = std::max(rows, 0);
    // Grows the table so that the fixed rows exist; it never shrinks the table.
    if (Rows() < m_fixedRows)
        SetRows(m_fixedRows);
    layoutChanged();
}

void GridModel::SetFixedCols(int cols)
{
    m_fixedCols = std::max(cols, 0);
    if (Cols() < m_fixedCols)
        SetCols(m_fixedCols);
    layoutChanged();
}

void GridModel::SetFrozenCols(int cols)
{
    m_frozenCols = std::max(cols, 0);
    layoutChanged();
}

QString GridModel::TextMatrix(int row, int col) const
{
    return m_cells[col].text(row).toString();
}

void GridModel::SetTextMatrix(int row, int col, const QString& text)
{
    m_cells[col].setText(row, text);
    cellChanged(row, col);
}

void GridModel::SetColTexts(int col, int firstRow, const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    // The cell column writes the texts from firstRow on, and a single dataChanged covers the
    // block; for example, 3 texts from row 5 mark rows 5 to 7.
    m_cells[col].setTexts(firstRow, texts);
    if (m_redraw)
        emit dataChanged(index(firstRow, col), index(firstRow + int(texts.size()) - 1, col));
    else
        m_dataPending = true;
}

QString GridModel::DisplayText(int row, int col) const
{
    const QStringView text = m_cells[col].text(row);
    const GridColumn& column = m_columns[col];
    // Fixed rows, unformatted columns and non-numeric types show the stored text unchanged.
    if (row < m_fixedRows || column.format.isEmpty() || !isNumericType(column.dataType))
        return text.toString();
    const NumberFormat format(column.format);
    const std::optional<double> value = NumberFormat::Parse(text);
    // A text that does not parse as a number, or a format that is not numeric, also shows the
    // stored text.
    return format.IsNumeric() && value ? format.Apply(*value) : text.toString();
}

void GridModel::SetFormatString(const QString& format)
{
    // Makes one column per '|'-separated part. The trimmed part becomes the heading in row 0, and
    // its pixel width plus padding, in twips, becomes the column width; for example, "Name|Qty"
    // makes 2 columns.
    const QStringList parts = format.split(u'|');
    structural([&] {
        m_columns.resize(parts.size());
        m_cells.resize(parts.size());
        // Keeps at least one row for the headings and resizes the cells of every column, including
        // the new ones.
        resizeRows(std::max(Rows(), 1));
        const QFontMetrics metrics(QGuiApplication::font());
        for (int col = 0; col < parts.size(); ++col) {
            m_cells[col].setText(0, parts[col].trimmed());
            // The width is measured on the untrimmed part, so surrounding spaces widen the column.
            m_columns[col].width = (metrics.horizontalAdvance(parts[col]) + HeadingPaddingPixels) * Twips::PerPixel;
        }
    });
}

void GridModel::SetColWidth(int col, int twips)
{
    m_columns[col].width = std::max(twips, 0);
    layoutChanged();
}

void GridModel::SetColHidden(int col, bool hidden)
{
    m_columns[col].hidden = hidden;
    layoutChanged();
}

void GridModel::SetColDataType(int col, int type)
{
    m_columns[col].dataType = type;
    layoutChanged();
}

void GridModel::SetColFormat(int col, const QString& format)
{
    m_columns[col].format = format;
    layoutChanged();
}

void GridModel::SetColAlignment(int col, int alignment)
{
    m_columns[col].alignment = alignment;
    layoutChanged();
}

void GridModel::SetFixedAlignment(int col, int alignment)
{
    m_columns[col].fixedAlignment = alignment;
    layoutChanged();
}

void GridModel::SetColKind(int col, int kind)
{
    // Kind and printability change no layout, so neither setter emits a signal.
    m_columns[col].kind = kind;
}

void GridModel::SetColPrintable(int col, bool printable)
{
    m_columns[col].printable = printable;
}

void GridModel::ResetColumn(int col)
{
    // Everything but the width returns to the defaults.
    const int width = m_columns[col].width;
    m_columns[col] = GridColumn();
    m_columns[col].width = width;
    layoutChanged();
}

int GridModel::RowHeight(int row) const
{
    // A negative stored height stands for the default height; SetRowHeight stores only values of
    // zero or more.
    return m_rows[row].height < 0 ? m_defaultRowHeight : m_rows[row].height;
}

void GridModel::SetRowHeight(int row, int twips)
{
    m_rows[row].height = std::max(twips, 0);
    layoutChanged();
}

void GridModel::SetDefaultRowHeight(int twips)
{
    m_defaultRowHeight = std::max(twips, 0);
    layoutChanged();
}

void GridModel::SetRowHidden(int row, bool hidden)
{
    m_rows[row].hidden = hidden;
    layoutChanged();
}

void GridModel::SetMergeCells(int mode)
{
    m_mergeCells = mode;
    layoutChanged();
}

void GridModel::SetMergeCol(int col, bool merge)
{
    m_columns[col].merge = merge;
    layoutChanged();
}

void GridModel::SetMergeRow(int row, bool merge)
{
    m_rows[row].merge = merge;
    layoutChanged();
}

QList<QRect> GridModel::MergedRanges() const
{
    QList<QRect> ranges;
    // MergeNever yields no ranges. MergeFree lets merges run through the whole table. Any other
    // mode limits column merges in the scrolling columns to the fixed rows, and row merges in the
    // scrolling rows to the fixed columns.
    if (m_mergeCells == GridCodes::MergeNever)
        return ranges;
    const bool free = m_mergeCells == GridCodes::MergeFree;
    QSet<quint64> covered;
    auto key = [](int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); };
    for (int col = 0; col < Cols(); ++col) {
        if (!m_columns[col].merge)
            continue;
        // For example, with 1 fixed row and a mode other than free, a merged scrolling column can
        // merge only within row 0, while a fixed column merges over all rows.
        const int end = free || col < m_fixedCols ? Rows() : std::min(m_fixedRows, Rows());
        for (int first = 0; first < end;) {
            int last = first;
            // A run grows while the next cell equals the first one and the first is not empty, so
            // empty cells never merge. For example, the texts A, A, A, B give one range over rows
            // 0 to 2.
            while (last + 1 < end && !m_cells[col].text(first).isEmpty() && m_cells[col].text(last + 1) == m_cells[col].text(first))
                ++last;
            if (last > first) {
                ranges.append(QRect(col, first, 1, last - first + 1));
                for (int row = first; row <= last; ++row)
                    covered.insert(key(row, col));
            }
            first = last + 1;
        }
    }
    for (int row = 0; row < Rows(); ++row) {
        if (!m_rows[row].merge)
            continue;
        const int end = free || row < m_fixedRows ? Cols() : std::min(m_fixedCols, Cols());
        for (int first = 0; first < end;) {
            int last = first;
            // Horizontal runs stop at any cell already covered by a vertical range, so ranges
            // never overlap.
            while (last + 1 < end && !covered.contains(key(row, first)) && !covered.contains(key(row, last + 1))
                && !m_cells[first].text(row).isEmpty() && m_cells[last + 1].text(row) == m_cells[first].text(row))
                ++last;
            if (last > first)
                ranges.append(QRect(first, row, last - first + 1, 1));
            first = last + 1;
        }
    }
    return ranges;
}

QColor GridModel::CellForeColor(int row, int col) const
{
    // A colour set for the cell wins over the row's colour.
    return m_rows[row].cellForeColors.value(col, m_rows[row].foreColor);
}

void GridModel::SetCellForeColor(int row, int col, const QColor& color)
{
    m_rows[row].cellForeColors.insert(col, color);
    cellChanged(row, col);
}

void GridModel::reorderRows(const QList<int>& order)
{
    // order[i] is the old row placed at i, or -1 for a new blank row. Texts and row settings are
    // moved with the same list so they stay paired, and old rows left out of order are dropped.
    for (GridTextColumn& column : m_cells)
        column.reorder(order);
    QList<GridRow> rows(order.size());
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Positions marked -1 keep a default-constructed GridRow.
        if (order[i] >= 0)
            rows[i] = std::move(m_rows[order[i]]);
    }
    m_rows = std::move(rows);
}

QList<int> GridModel::dataRowsInOrder() const
{
    QList<int> rows;
    rows.reserve(Rows());
    for (int row = m_fixedRows; row < Rows(); ++row) {
        // Collects the rows that subtotals count: scrolling rows that are not subtotal rows, in
        // display order.
        if (!m_rows[row].IsSubtotal())
            rows.append(row);
    }
    return rows;
}

void GridModel::clearSubtotals()
{
    QList<int> order;
    order.reserve(Rows());
    for (int row = 0; row < Rows(); ++row) {
        // Fixed rows always stay; only scrolling subtotal rows are taken out.
        if (row < m_fixedRows || !m_rows[row].IsSubtotal())
            order.append(row);
    }
    // There is nothing to reorder when no subtotal row was found.
    if (order.size() != Rows())
        reorderRows(order);
}

int GridModel::firstDataColumn() const
{
    // Falls back to the last column when all columns are fixed, and gives -1 when there are no
    // columns.
    return std::min(m_fixedCols, Cols() - 1);
}

void GridModel::Sort(int code, int col)
{
    // Codes outside the sort range and out-of-range columns are ignored.
    if (code <= GridCodes::SortNone || code > GridCodes::SortTextDescending || col < 0 || col >= Cols())
        return;
    structural([&] {
        // Subtotal rows are removed first so they are not sorted among the data rows.
        clearSubtotals();
        const GridTextColumn& cells = m_cells[col];
        // For example, code 3 gives kind 1 ascending, and code 4 gives kind 1 descending.
        const bool descending = code % 2 == 0;
        const int kind = (code - 1) / 2; // 0 generic, 1 numeric, 2 text without case, 3 text
        QList<std::optional<double>> numbers(Rows());
        // Only the lists a kind needs are filled; fixed rows keep empty entries because they are
        // never compared.
        QList<QString> folded(kind == 1 ? 0 : Rows());
        for (int row = m_fixedRows; row < Rows(); ++row) {
            if (kind <= 1)
                numbers[row] = NumberFormat::Parse(cells.text(row));
            if (kind != 1)
                folded[row] = kind == 3 ? cells.text(row).toString() : cells.text(row).toString().toCaseFolded();
        }
        auto less = [&](int a, int b) {
            if (kind == 1)
                return numbers[a].value_or(0) < numbers[b].value_or(0);
            // In a generic sort, numbers come before texts, two numbers compare by value and two
            // texts by their case-folded form; for example, 10, b, 2 sort ascending as 2, 10, b.
            if (kind == 0 && (numbers[a] || numbers[b]))
                return numbers[a] && numbers[b] ? *numbers[a] < *numbers[b] : bool(numbers[a]);
            return folded[a] < folded[b];
        };
        QList<int> order(Rows());
        std::iota(order.begin(), order.end(), 0);
        // stable_sort keeps the original order among equal keys, and starting past the fixed rows
        // leaves them in place.
        std::stable_sort(order.begin() + std::min(m_fixedRows, Rows()), order.end(),
            [&](int a, int b) { return descending ? less(b, a) : less(a, b); });
        reorderRows(order);
    });
}

int GridModel::FindRow(const QString& text, int startRow, int col, bool caseSensitive, bool fullMatch) const
{
    if (col < 0 || col >= Cols())
        return -1;
    const auto sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Searches down from startRow, treating a negative start as 0, and returns -1 when nothing
    // matches; fullMatch compares the whole text, otherwise a substring is enough.
    for (int row = std::max(startRow, 0); row < Rows(); ++row) {
        const QStringView cell = m_cells[col].text(row);
        if (fullMatch ? cell.compare(text, sensitivity) == 0 : cell.contains(text, sensitivity))
            return row;
    }
    return -1;
}

void GridModel::SetEditable(bool editable)
{
    m_editable = editable;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : Rows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int col = index.column();
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(row, col);
    case Qt::EditRole:
        return TextMatrix(row, col);
    case Qt::TextAlignmentRole:
        if (row < m_fixedRows)
            return QVariant::fromValue(toQt(m_columns[col].fixedAlignment, false));
        // Alignment codes out of range fall back by content, so a cell whose text parses as a
        // number aligns right.
        return QVariant::fromValue(toQt(m_columns[col].alignment, NumberFormat::Parse(m_cells[col].text(row)).has_value()));
    case Qt::ForegroundRole: {
        const QColor color = CellForeColor(row, col);
        // An invalid colour means no override, so the view's palette applies.
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::BackgroundRole:
        if (m_rows[row].backColor.isValid())
            return QBrush(m_rows[row].backColor);
        // A row back colour overrides everything; otherwise, fixed cells use the palette's button
        // brush.
        return fixed ? QVariant(QGuiApplication::palette().button()) : QVariant();
    case Qt::FontRole:
        if (!m_rows[row].bold)
            return {};
        {
            QFont font;
            font.setBold(true);
            return font;
        }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only edit-role writes to cells that flags marks editable are accepted.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QString text = value.toString();
    if (m_columns[index.column()].kind == GridCodes::KindNumber) {
        text = text.trimmed();
        // In number columns, the text is trimmed and must be empty or parse as a number;
        // otherwise, the edit is rejected.
        if (!text.isEmpty() && !NumberText::Parse(text))
            return false;
    }
    // An unchanged text counts as success without signals, so CellEdited fires only on a real
    // change.
    if (text == TextMatrix(index.row(), index.column()))
        return true;
    SetTextMatrix(index.row(), index.column(), text);
    emit CellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = index.row();
    const int col = index.column();
    // A cell is editable only when the model switch is on, the cell is a scrolling cell, the
    // column kind is not read-only and the row is not a subtotal.
    if (m_editable && row >= m_fixedRows && col >= m_fixedCols && m_columns[col].kind != GridCodes::KindReadOnly
        && !m_rows[row].IsSubtotal())
        flags |= Qt::ItemIsEditable;
    return flags;
}

void GridModel::Subtotal(int function, int groupOn, int totalOn, const QString& format, const QColor& backColor,
    const QColor& foreColor, bool bold, const QString& caption, int matchFrom, bool totalOnly)
{
    if (function == GridCodes::SubtotalClear) {
        // SubtotalClear removes every subtotal row, whatever the other arguments are.
        structural([&] { clearSubtotals(); });
        return;
    }
    // groupOn -1 asks for one grand total over all data rows; totalOn must name an existing
    // column.
    if (totalOn < 0 || totalOn >= Cols() || groupOn < -1 || groupOn >= Cols())
        return;
    structural([&] {
        const bool below = m_subtotalPosition != GridCodes::SubtotalAbove;
        const bool exists = std::any_of(m_rows.begin(), m_rows.end(), [&](const GridRow& r) { return r.subtotalGroupOn == groupOn; });
        // When rows for this groupOn already exist, only their totals are recomputed in place, and
        // no rows are added.
        if (exists) {
            fillSubtotals(function, groupOn, totalOn, format, below);
            return;
        }
        // The group key is the columns from keyFrom to groupOn, starting at matchFrom when given
        // and otherwise at the first scrolling column, clamped into 0 to groupOn. For example,
        // with 1 fixed column, groupOn 3 and matchFrom -1, the key is columns 1 to 3.
        const int keyFrom = std::clamp(matchFrom >= 0 ? matchFrom : m_fixedCols, 0, std::max(groupOn, 0));
        const QList<int> data = dataRowsInOrder();
        // Consecutive data rows belong to one group when all key columns match; with groupOn -1
        // the loop is empty, so all rows form one group.
        auto sameGroup = [&](int a, int b) {
            for (int col = keyFrom; col <= groupOn; ++col) {
                if (m_cells[col].text(a) != m_cells[col].text(b))
                    return false;
            }
            return true;
        };
        // Marks subtotal rows of a finer grouping, meaning a higher groupOn, or any level when
        // making a grand total, that a new subtotal row must be placed beyond.
        auto inner = [&](int row) {
            const int level = m_rows[row].subtotalGroupOn;
            return groupOn < 0 ? level >= 0 : level > groupOn;
        };
        struct NewRow {
            int after; // insert after this row (before it when above)
            int first; // the group's first data row
            QString total;
        };
        QList<NewRow> added;
        SubtotalAccumulator accumulator(function);
        int first = data.isEmpty() ? -1 : data.first();
        for (qsizetype i = 0; i < data.size(); ++i) {
            // Each data row's text in the total column is added; at a group's last row, the result
            // is taken and the accumulator is reset.
            accumulator.Add(m_cells[totalOn].text(data[i]));
            if (i + 1 < data.size() && sameGroup(data[i], data[i + 1]))
                continue;
            // Below: the anchor is the group's last data row, moved past any finer subtotals under
            // it. Above: it is the group's first row, moved before any finer subtotals above it.
            int at = below ? data[i] : first;
            if (below) {
                while (at + 1 < Rows() && m_rows[at + 1].IsSubtotal() && inner(at + 1))
                    ++at;
            } else {
                while (at - 1 >= m_fixedRows && m_rows[at - 1].IsSubtotal() && inner(at - 1))
                    --at;
            }
            added.append({at, first, accumulator.Result(format)});
            accumulator.Reset();
            if (i + 1 < data.size())
                first = data[i + 1];
        }
        QList<int> order;
        order.reserve(Rows() + added.size());
        QList<int> addedRows;
        qsizetype next = 0;
        // Builds order with -1 for each new row next to its anchor row, taking entries of added in
        // turn; addedRows records where each new row lands.
        for (int row = 0; row < Rows(); ++row) {
            const bool insertHere = next < added.size() && added[next].after == row;
            if (insertHere && !below) {
                addedRows.append(int(order.size()));
                order.append(-1);
            }
            order.append(row);
            if (insertHere && below) {
                addedRows.append(int(order.size()));
                order.append(-1);
            }
            next += insertHere;
        }
        // Captions and copied key texts are read before reorderRows, while added[i].first still
        // indexes the old rows.
        QList<QList<QString>> copied(added.size());
        QList<QString> captions(added.size());
        // The caption goes into the groupOn column, or into the first scrolling column for a grand
        // total or when totalOnly is set.
        const int captionCol = totalOnly || groupOn < 0 ? firstDataColumn() : groupOn;
        for (qsizetype i = 0; i < added.size(); ++i) {
            QString text = caption;
            // Each %s in the caption becomes the group's value in the groupOn column; a grand
            // total replaces it with nothing.
            captions[i] = text.replace(u"%s"_qs, groupOn < 0 ? QString() : TextMatrix(added[i].first, groupOn));
            // Unless totalOnly is set, the new row repeats the group's texts in the scrolling
            // columns left of groupOn.
            for (int col = m_fixedCols; !totalOnly && col < groupOn; ++col)
                copied[i].append(TextMatrix(added[i].first, col));
        }
        reorderRows(order);
        for (qsizetype i = 0; i < added.size(); ++i) {
            const int row = addedRows[i];
            GridRow& info = m_rows[row];
            // Records the level, so a later call with the same groupOn refills these rows and
            // inner can rank them.
            info.subtotalGroupOn = groupOn;
            info.foreColor = foreColor;
            info.backColor = backColor;
            info.bold = bold;
            for (qsizetype c = 0; c < copied[i].size(); ++c)
                m_cells[m_fixedCols + c].setText(row, copied[i][c]);
            if (captionCol >= 0)
                m_cells[captionCol].setText(row, captions[i]);
            // The total is written last, so it overwrites a caption or copied text in the same
            // column.
            m_cells[totalOn].setText(row, added[i].total);
        }
    });
}

// Walks the scrolling rows once, summing data rows; subtotal rows of other levels are skipped
// without resetting the sum. Below: each matching subtotal row receives the sum of the data rows
// since the previous matching one. Above: the sum is written to the previous matching row when the
// next one or the end is reached.
void GridModel::fillSubtotals(int function, int groupOn, int totalOn, const QString& format, bool below)
{
    SubtotalAccumulator accumulator(function);
    int target = -1;
    // The extra step at row == Rows() flushes the last group when subtotals sit above.
    for (int row = m_fixedRows; row <= Rows(); ++row) {
        const bool end = row == Rows();
        if (!end && !m_rows[row].IsSubtotal()) {
            accumulator.Add(m_cells[totalOn].text(row));
            continue;
        }
        if (!end && m_rows[row].subtotalGroupOn != groupOn)
            continue;
        if (below && !end)
            m_cells[totalOn].setText(row, accumulator.Result(format));
        if (!below && target >= 0)
            m_cells[totalOn].setText(target, accumulator.Result(format));
        target = row;
        accumulator.Reset();
    }
}
