/*
 * Searches and filters a FlexGrid's model by shown text. Find gets the search text from the
 * TextAsker, then findRow walks the visible data rows from the start row and matches compares
 * display texts without regard to case; FindNext resumes one row after the last hit. Both make the
 * hit the grid's current row. Filter hides data rows by comparing each with the current row's
 * cell.
 */
#include "GridTool.h"

#include "FlexGrid.h"
#include "platform/dialogs/DialogService.h"

#include <QInputDialog>
#include <QTableView>

#include <algorithm>

namespace {

// The dialog opens with the previous text; text changes only when the operator confirms.
bool askInDialog(QString& text)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(nullptr, QStringLiteral("查找"), QStringLiteral("查找内容："), QLineEdit::Normal, text, &ok);
    if (ok)
        text = typed;
    return ok;
}

}  // namespace

GridTool::GridTool(TextAsker ask)
{
    SetTextAsker(std::move(ask));
}

void GridTool::SetTextAsker(TextAsker ask)
{
    // An empty asker falls back to the dialog, so m_ask can always be called.
    m_ask = ask ? std::move(ask) : TextAsker(askInDialog);
}

void GridTool::Setup(FlexGrid& grid)
{
    grid.Grid().SetEditable(false);
    grid.Body()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.Body()->setSelectionMode(QAbstractItemView::SingleSelection);
}

bool GridTool::Find(FlexGrid& grid, int col, int startRow, QString& text, int& foundRow)
{
    // A cancel or an empty text ends the search without telling the operator.
    if (!m_ask(text) || text.isEmpty())
        return false;
    const int row = findRow(grid, col, startRow, text);
    if (row < 0) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("没有找到：") + text);
        return false;
    }
    foundRow = row;
    grid.SetRow(row);
    return true;
}

bool GridTool::FindNext(FlexGrid& grid, int col, const QString& text, int& foundRow)
{
    if (text.isEmpty())
        return false;
    const int row = findRow(grid, col, foundRow + 1, text);
    if (row < 0)
        return false;
    foundRow = row;
    grid.SetRow(row);
    return true;
}

bool GridTool::Filter(FlexGrid& grid, int col)
{
    GridModel& model = grid.Grid();
    const int current = grid.Row();
    // Any of these conditions turns the call into clearing: every data row is shown again and
    // false is returned.
    const bool clear = current < model.FixedRows() || current >= model.Rows() || model.IsSubtotal(current) || col < 0
                       || col >= model.Cols();
    const QString value = clear ? QString() : model.DisplayText(current, col);
    for (int row = model.FixedRows(); row < model.Rows(); ++row)
        model.SetRowHidden(row, !clear && (model.IsSubtotal(row) || model.DisplayText(row, col) != value));
    return !clear;
}

int GridTool::findRow(const FlexGrid& grid, int col, int startRow, const QString& text)
{
    const GridModel& model = grid.Grid();
    // Clamping skips the fixed rows, so a startRow of 0 or -1 still begins at the first data row.
    for (int row = std::max(startRow, model.FixedRows()); row < model.Rows(); ++row) {
        if (!model.RowHidden(row) && matches(grid, row, col, text))
            return row;
    }
    return -1;
}

bool GridTool::matches(const FlexGrid& grid, int row, int col, const QString& text)
{
    const GridModel& model = grid.Grid();
    if (col >= 0)
        return col < model.Cols() && model.DisplayText(row, col).contains(text, Qt::CaseInsensitive);
    for (int c = 0; c < model.Cols(); ++c) {
        // With col -1, hidden and zero-width columns are skipped, so a row matches only on text
        // the operator can see.
        if (!model.ColHidden(c) && model.ColWidth(c) > 0 && model.DisplayText(row, c).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
