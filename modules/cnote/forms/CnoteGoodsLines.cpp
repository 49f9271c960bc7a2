/*
 * Keeps the goods lines of the form's grid in shape while it is editable. A key filter on the grid
 * body turns Insert and Delete into line insertion and removal. A connection to the grid model's
 * CellEdited keeps one empty spare line at the end. Every change renumbers column 0 from 1 below
 * the fixed rows and emits Edited.
 */
#include "CnoteGoodsLines.h"

#include "platform/grid/FlexGrid.h"

#include <QKeyEvent>
#include <QTableView>

namespace {
// Only columns 1 to 7 decide whether a line is empty.
constexpr int kColumns = 8;
}

CnoteGoodsLines::CnoteGoodsLines(FlexGrid* grid) : QObject(grid), m_grid(grid)
{
    m_grid->Body()->installEventFilter(this);
    // The spare line is added before Edited, so listeners already see it.
    connect(&m_grid->Grid(), &GridModel::CellEdited, this, [this] {
        keepSpareLine();
        emit Edited();
    });
}

bool CnoteGoodsLines::Editable() const
{
    return m_grid->Grid().Editable();
}

void CnoteGoodsLines::SetEditable(bool editable)
{
    m_grid->Grid().SetEditable(editable);
    // Locking keeps an existing spare line; only unlocking adds one.
    if (editable)
        keepSpareLine();
}

bool CnoteGoodsLines::isEmptyLine(int row) const
{
    const GridModel& grid = m_grid->Grid();
    // Column 0 is skipped because it holds the line number; cells with only blanks count as empty.
    for (int col = 1; col < std::min(kColumns, grid.Cols()); ++col) {
        if (!grid.TextMatrix(row, col).trimmed().isEmpty())
            return false;
    }
    return true;
}

void CnoteGoodsLines::keepSpareLine()
{
    GridModel& grid = m_grid->Grid();
    // With only fixed rows, the first goods line is appended. Example: 1 fixed row and 1 row gives
    // row 1, numbered "1".
    if (grid.Rows() > grid.FixedRows() && isEmptyLine(grid.Rows() - 1))
        return;
    grid.InsertRow(grid.Rows());
    renumber(grid.Rows() - 1);
}

void CnoteGoodsLines::renumber(int from)
{
    GridModel& grid = m_grid->Grid();
    // Example: with one fixed row, row 3 gets the number "3".
    for (int row = from; row < grid.Rows(); ++row)
        grid.SetTextMatrix(row, 0, QString::number(row - grid.FixedRows() + 1));
}

void CnoteGoodsLines::InsertLine(int row)
{
    GridModel& grid = m_grid->Grid();
    if (!Editable() || row < grid.FixedRows() || row >= grid.Rows())
        return;
    grid.InsertRow(row);
    renumber(row);
    emit Edited();
}

void CnoteGoodsLines::RemoveLine(int row)
{
    GridModel& grid = m_grid->Grid();
    // The trailing empty line is computed first, so Delete on it is ignored.
    const bool spare = row == grid.Rows() - 1 && isEmptyLine(row);
    if (!Editable() || row < grid.FixedRows() || row >= grid.Rows() || spare)
        return;
    grid.RemoveRow(row);
    renumber(row);
    // Removing the last filled line can leave none empty; keepSpareLine appends one.
    keepSpareLine();
    emit Edited();
}

bool CnoteGoodsLines::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && Editable()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            const int row = m_grid->Row();
            // The key is consumed, so the table view never sees it. The current row is then
            // clamped in case the last row was removed.
            key == Qt::Key_Insert ? InsertLine(row) : RemoveLine(row);
            m_grid->SetRow(std::min(row, m_grid->Grid().Rows() - 1));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
