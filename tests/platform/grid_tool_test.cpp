/*
 * Checks GridTool's find, find-next and filter commands on a FlexGrid with a heading row, four
 * data rows and a hidden key column. The prompt for search text is replaced by a lambda that
 * records the offered text and answers with m_typed and m_accept, and ScriptedDialogs records the
 * message requests that Find raises.
 */
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridTool.h"
#include "tests/support/GuiApplication.h"

#include <gtest/gtest.h>

namespace {

// One heading row; a hidden key column 2.
class GridToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApplication();
        GridModel& grid = m_grid.Grid();
        grid.SetFixedCols(0);
        grid.SetCols(3);
        // Column 2 holds "上海" and "x" so that hits in the hidden column can be told apart from
        // shown ones.
        const QStringList rows[] = {{"站", "货物", "key"},        {"上海", "Cloth", "上海"}, {"广州", "布匹 cloth", "x"},
                                    {"上海", "机械", "y"},       {"北京", "茶叶", "上海"}};
        grid.SetRows(int(std::size(rows)));
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < 3; ++col)
                grid.SetTextMatrix(row, col, rows[row].at(col));
        grid.SetColHidden(2, true);
        GridTool::Setup(m_grid);
        // The asker gets the text by reference: the offered text is recorded, replaced by the
        // typed one, and the return value tells whether the operator accepted.
        m_tool.SetTextAsker([this](QString& text) {
            m_offered << text;
            text = m_typed;
            return m_accept;
        });
    }

    FlexGrid m_grid;
    GridTool m_tool;
    ScriptedDialogs m_dialogs;
    QString m_typed;
    bool m_accept = true;
    QStringList m_offered;
};

TEST_F(GridToolTest, FindAsksForTheTextAndMovesToTheFirstMatch)
{
    const struct {
        const char* typed;
        bool accept;
        int col;
        int found;  // -1: nothing found
    } cases[] = {
        {"cloth", true, 1, 1},  // contains, without regard to case
        {"上海", true, -1, 1},
        {"茶叶", true, 0, -1},  // only the column asked
        {"x", true, -1, -1},    // hidden columns are not searched
        {"北京", false, -1, -1},
        {"", true, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_typed = QString::fromUtf8(c.typed);
        m_accept = c.accept;
        m_dialogs.Clear();
        QString text = QStringLiteral("last");
        int found = 0;
        m_grid.SetRow(0);
        // Arguments are grid, column (-1 for any shown column), start row, text and found row; the
        // result is true only when a row was found, and the prompt is always offered the previous
        // text.
        EXPECT_EQ(m_tool.Find(m_grid, c.col, 1, text, found), c.found > 0);
        EXPECT_EQ(m_offered.takeLast(), QStringLiteral("last"));
        if (c.found > 0) {
            EXPECT_EQ(found, c.found);
            EXPECT_EQ(m_grid.Row(), c.found);
            EXPECT_EQ(text, m_typed);
        }
        // A message is expected only when an accepted, non-empty text finds nothing.
        const bool told = c.accept && !m_typed.isEmpty() && c.found < 0;
        EXPECT_EQ(m_dialogs.Requests().size(), told ? 1 : 0);
    }
}

TEST_F(GridToolTest, FindNextWalksTheShownMatchesAndStopsAtTheLast)
{
    m_typed = QStringLiteral("上海");
    QString text;
    int found = 0;
    ASSERT_TRUE(m_tool.Find(m_grid, 0, 1, text, found));
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(m_tool.FindNext(m_grid, 0, text, found));
    EXPECT_EQ(found, 3);
    // Past the last match the search fails and found stays at 3; an empty text fails too.
    EXPECT_FALSE(m_tool.FindNext(m_grid, 0, text, found));
    EXPECT_EQ(found, 3);
    EXPECT_FALSE(m_tool.FindNext(m_grid, 0, QString(), found));

    // A row hidden by a filter is passed over.
    m_grid.Grid().SetRowHidden(1, true);
    found = 0;
    // Starting from 0 again, hidden row 1 is skipped, so the first hit is row 3.
    EXPECT_TRUE(m_tool.FindNext(m_grid, 0, text, found));
    EXPECT_EQ(found, 3);
}

TEST_F(GridToolTest, FilterShowsTheRowsWithTheCurrentValueAndAHeaderRowShowsAll)
{
    const auto shown = [this] {
        QList<int> rows;
        for (int row = 1; row < m_grid.Grid().Rows(); ++row)
            if (!m_grid.Grid().RowHidden(row))
                rows << row;
        return rows;
    };
    m_grid.SetRow(3);
    // Row 3's column-0 value "上海" leaves rows 1 and 3 shown.
    EXPECT_TRUE(m_tool.Filter(m_grid, 0));
    EXPECT_EQ(shown(), QList<int>({1, 3}));
    m_grid.SetRow(0);
    // On the heading row the filter returns false and shows every row again.
    EXPECT_FALSE(m_tool.Filter(m_grid, 0));
    EXPECT_EQ(shown(), QList<int>({1, 2, 3, 4}));
}

}  // namespace
