/*
 * Tests how FlexGrid turns GridModel settings into the state of its child QTableViews: where the
 * body sits beside the fixed and frozen columns and below the fixed rows, which rows and columns
 * it hides, the row heights it converts from twips at 15 per pixel, merged heading cells, top-row
 * scrolling and the current cell with its DblClick signal. The fixture fills a 1001-row, 6-column
 * grid with columns 1500 twips (100 px) wide, numbers the first column of the body rows, and shows
 * the grid at 400 × 300 pixels.
 */
#include "platform/grid/FlexGrid.h"
#include "tests/support/GuiApplication.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GridModel& grid = m_grid.Grid();
        grid.SetRows(1001);
        grid.SetCols(6);
        for (int col = 0; col < 6; ++col)
            grid.SetColWidth(col, 1500);
        for (int row = 1; row < grid.Rows(); ++row)
            grid.SetTextMatrix(row, 0, QString::number(row));
        m_grid.resize(400, 300);
        m_grid.show();
    }

    // Only direct children are returned, which are the views the grid lays out itself.
    QList<QTableView*> views() { return m_grid.findChildren<QTableView*>(Qt::FindDirectChildrenOnly); }

    // Declared before m_grid, so the application object exists before the widget is constructed.
    QApplication& m_app = GuiApplication();
    FlexGrid m_grid;
};

TEST_F(FlexGridTest, TopRowScrollsToTheLastRow)
{
    // The first row below the fixed row 0 starts at the top.
    EXPECT_EQ(m_grid.TopRow(), 1);
    m_grid.SetTopRow(m_grid.Grid().Rows() - 1);
    // Asking for the last row gives a top row a little above it, because a 300-pixel-high view
    // cannot scroll the last row to the top.
    EXPECT_GT(m_grid.TopRow(), 980);
    m_grid.SetTopRow(400);
    EXPECT_EQ(m_grid.TopRow(), 400);
}

TEST_F(FlexGridTest, FixedAndFrozenColumnsStayAtTheLeft)
{
    GridModel& grid = m_grid.Grid();
    grid.SetFrozenCols(1);
    grid.SetColWidth(3, 0);
    QTableView* body = m_grid.Body();
    // Fixed column 0 and frozen column 1, 1500 twips (100 px) each, lie left of the body. The row
    // 0 default height of 20 px puts the body's top at 20.
    EXPECT_EQ(body->geometry().left(), 2 * 100);
    EXPECT_EQ(body->geometry().top(), 20);
    // Columns that other views draw, and the zero-width column 3, are hidden in the body.
    EXPECT_TRUE(body->isColumnHidden(0));
    EXPECT_TRUE(body->isColumnHidden(3));
    EXPECT_FALSE(body->isColumnHidden(2));
    EXPECT_EQ(body->columnWidth(2), 100);
    EXPECT_TRUE(body->isRowHidden(0));
    grid.SetRowHeight(0, 600);
    // 600 twips / 15 = 40 px, so a taller fixed row moves the body down.
    EXPECT_EQ(body->geometry().top(), 40);
}

TEST_F(FlexGridTest, TheHeadingRowSpansTheBodyOnceAHiddenGridIsShown)
{
    QWidget page;
    FlexGrid grid(&page);
    grid.Grid().SetRows(3);
    grid.Grid().SetCols(8);
    // Sizing the grid before its page is shown checks that the heading view's width is set again
    // when the widget first appears.
    grid.setGeometry(0, 0, 900, 200);  // sized while hidden
    page.resize(1000, 300);
    page.show();
    QTableView* heading = nullptr;
    for (QTableView* view : grid.findChildren<QTableView*>(Qt::FindDirectChildrenOnly)) {
        // The heading is the view at the top edge whose left edge lines up with the body.
        if (view != grid.Body() && view->geometry().top() == 0 && view->geometry().left() == grid.Body()->x())
            heading = view;
    }
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->width(), grid.Body()->viewport()->width());
    // Wider than 800 px shows it took the 900-pixel geometry set while the grid was hidden, not a
    // size from before it was shown.
    EXPECT_GT(heading->width(), 800);
}

TEST_F(FlexGridTest, RowHeightsAndHiddenRowsReachTheView)
{
    GridModel& grid = m_grid.Grid();
    // With redraw off, the heights and the hidden row are applied in one pass only once
    // SetRedraw(true) is called.
    grid.SetRedraw(false);
    for (int row = 1; row < grid.Rows(); ++row)
        grid.SetRowHeight(row, 450);
    grid.SetRowHeight(5, 900);
    grid.SetRowHidden(7, true);
    grid.SetRedraw(true);
    QTableView* body = m_grid.Body();
    // 450 twips / 15 = 30 px and 900 / 15 = 60 px.
    EXPECT_EQ(body->rowHeight(2), 30);
    EXPECT_EQ(body->rowHeight(5), 60);
    EXPECT_TRUE(body->isRowHidden(7));
    grid.SetRowHidden(7, false);
    EXPECT_FALSE(body->isRowHidden(7));
}

TEST_F(FlexGridTest, MergedFixedCellsSpanInTheHeadingView)
{
    GridModel& grid = m_grid.Grid();
    // With no fixed columns, column 1 of row 0 belongs to the heading view and not to a
    // fixed-column view.
    grid.SetFixedCols(0);
    grid.SetTextMatrix(0, 1, u"收入项目"_qs);
    grid.SetTextMatrix(0, 2, u"收入项目"_qs);
    grid.SetMergeRow(0, true);
    // Cells 1 and 2 of row 0 hold equal text, and MergeFixedOnly merges only in fixed rows and
    // columns.
    grid.SetMergeCells(GridCodes::MergeFixedOnly);
    int spanning = 0;
    for (QTableView* view : views())
        spanning += view->columnSpan(0, 1) == 2 && view->isVisible();
    EXPECT_EQ(spanning, 1);
    EXPECT_EQ(m_grid.Body()->columnSpan(0, 1), 1);
}

TEST_F(FlexGridTest, CurrentCellAndDoubleClick)
{
    m_grid.SetRow(10);
    m_grid.SetCol(2);
    EXPECT_EQ(m_grid.Row(), 10);
    EXPECT_EQ(m_grid.Col(), 2);
    int clicks = 0;
    QObject::connect(&m_grid, &FlexGrid::DblClick, [&] { ++clicks; });
    // Emitting the body view's own signal with a model index stands in for a real double click and
    // must reach DblClick once.
    emit m_grid.Body()->doubleClicked(m_grid.Grid().index(10, 2));
    EXPECT_EQ(clicks, 1);
}

} // namespace
