/*
 * Fills a grid from a table model. It fetches every lazily loaded row, sizes the grid to one
 * heading row plus the model rows, and copies headings and display data column by column while
 * drawing is off.
 */
#include "ItemModelGrid.h"

#include "platform/grid/GridModel.h"

#include <QAbstractItemModel>

void ItemModelGrid::Copy(QAbstractItemModel& model, GridModel& grid)
{
    // Without this, rowCount would count only the rows already loaded.
    while (model.canFetchMore({}))
        model.fetchMore({});
    grid.SetRedraw(false);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetCols(model.columnCount());
    // One more row than the model for the fixed heading row, so model row r lands in grid row r +
    // 1.
    grid.SetRows(model.rowCount() + 1);
    for (int col = 0; col < model.columnCount(); ++col) {
        grid.SetTextMatrix(0, col, model.headerData(col, Qt::Horizontal).toString());
        for (int row = 0; row < model.rowCount(); ++row)
            grid.SetTextMatrix(row + 1, col, model.index(row, col).data().toString());
    }
    grid.SetRedraw(true);
}
