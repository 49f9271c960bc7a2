/*
 * Checks GridModel as a table model: the fixture loads whole tables from "|"-separated lines and
 * reads the non-fixed rows back the same way, so most checks compare complete tables as string
 * lists. Subtotal rows read back with a leading "*", which lets one list show both the data and
 * the inserted totals. The checks cover resizing, bulk column writes and their change signals,
 * format strings and display formatting, sort codes, subtotals at several levels and positions,
 * row search, merged ranges, editing rules per column kind, row insertion and removal, and
 * notifications held while redraw is off.
 */
#include "platform/grid/GridModel.h"
#include "tests/support/GuiApplication.h"

#include <QBrush>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace GridCodes;

// A fixed colour to tell cells given a colour apart from untouched ones, whose colour reads back
// as an invalid QColor.
const QColor Red(128, 0, 0);

class GridModelTest : public ::testing::Test {
protected:
    // Runs before each test body; gtest builds a fresh fixture per test, so every grid starts from
    // its default settings.
    void SetUp() override { GuiApplication(); }

    // Heading row plus one data row per line, cells separated by "|".
    void fill(const QStringList& lines)
    {
        // Column 0 is made a data column, while the heading row 0 stays fixed; the column count
        // comes from the first line alone and the row count adds one for the heading, so
        // fill({"A|x|1", "B|y|8"}) gives 3 columns and 3 rows with data in rows 1 and 2.
        m_grid.SetFixedCols(0);
        m_grid.SetCols(int(lines.first().split(u'|').size()));
        m_grid.SetRows(int(lines.size()) + 1);
        for (int row = 0; row < lines.size(); ++row) {
            const QStringList cells = lines[row].split(u'|');
            for (int col = 0; col < cells.size(); ++col)
                m_grid.SetTextMatrix(row + 1, col, cells[col]);
        }
    }

    // Non-fixed rows as "a|b|c", subtotal rows marked with a leading "*".
    QStringList rows() const
    {
        QStringList out;
        // Starts at FixedRows(), so after SetFixedRows(2) the first data row is left out as well.
        for (int row = m_grid.FixedRows(); row < m_grid.Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < m_grid.Cols(); ++col)
                cells << m_grid.TextMatrix(row, col);
            // A subtotal row comes back as, for example, "*A|x小计|3".
            out << (m_grid.IsSubtotal(row) ? u"*"_qs : QString()) + cells.join(u'|');
        }
        return out;
    }

    GridModel m_grid;
};

// Shrinking to 3 rows drops row 3, so growing back to 5 leaves (3, 2) empty instead of restoring
// "c"; (1, 1) was still covered and keeps "b". rowCount and columnCount must agree with Rows and
// Cols.
TEST_F(GridModelTest, RowsAndColsKeepTheCellsTheyStillCover)
{
    m_grid.SetCols(3);
    m_grid.SetRows(4);
    m_grid.SetTextMatrix(3, 2, u"c"_qs);
    m_grid.SetTextMatrix(1, 1, u"b"_qs);
    m_grid.SetRows(3);
    m_grid.SetRows(5);
    m_grid.SetCols(5);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), u"b"_qs);
    EXPECT_EQ(m_grid.TextMatrix(3, 2), QString());
    EXPECT_EQ(m_grid.TextMatrix(4, 4), QString());
    EXPECT_EQ(m_grid.rowCount(), 5);
    EXPECT_EQ(m_grid.columnCount(), 5);
}

// After 50 rounds the last one, round 49, wins: row 199 holds 199 * 1000 + 49 = 199049, and
// copying row 7's text into row 5 gives 7049 without changing row 7.
TEST_F(GridModelTest, ManyOverwritesKeepEveryCell)
{
    m_grid.SetCols(2);
    m_grid.SetRows(200);
    for (int round = 0; round < 50; ++round) {
        for (int row = 0; row < 200; ++row)
            m_grid.SetTextMatrix(row, 1, QString::number(row * 1000 + round));
    }
    m_grid.SetTextMatrix(5, 1, m_grid.TextMatrix(7, 1));
    EXPECT_EQ(m_grid.TextMatrix(199, 1), u"199049"_qs);
    EXPECT_EQ(m_grid.TextMatrix(5, 1), u"7049"_qs);
}

// A column written in one step over cells written one by one, then overwritten cell by cell and
// again in one step: every cell shows its last text and one step announces one change.
TEST_F(GridModelTest, ColumnTextsInOneStepKeepEveryCell)
{
    m_grid.SetCols(2);
    m_grid.SetRows(3000);
    for (int row = 0; row < 3000; ++row)
        m_grid.SetTextMatrix(row, 1, u"old"_qs);
    QStringList texts;
    // 2999 texts for rows 1 to 2999; row 0 is never written and must keep "old".
    for (int row = 1; row < 3000; ++row)
        texts << QString::number(row) + u"号"_qs;
    QSignalSpy cells(&m_grid, &QAbstractItemModel::dataChanged);
    // Column 1 from row 1 onward; the single dataChanged must span (1, 1) to (2999, 1).
    m_grid.SetColTexts(1, 1, texts);
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toModelIndex(), m_grid.index(1, 1));
    EXPECT_EQ(cells.at(0).at(1).toModelIndex(), m_grid.index(2999, 1));
    // Row 2 takes row 2999's text, then row 2999 is overwritten with an empty text below; row 2
    // must still read "2999号" afterwards.
    m_grid.SetTextMatrix(2, 1, m_grid.TextMatrix(2999, 1));
    // Two texts from row 2998: "甲" lands in 2998 and the empty text clears 2999.
    m_grid.SetColTexts(1, 2998, {u"甲"_qs, QString()});
    const struct {
        int row;
        const char* text;
    } cases[] = {{0, "old"}, {1, "1号"}, {2, "2999号"}, {1500, "1500号"}, {2997, "2997号"}, {2998, "甲"}, {2999, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(m_grid.TextMatrix(c.row, 1), QString::fromUtf8(c.text)) << c.row;
}

// Rows are set to 0 first so the format string alone decides the columns.
TEST_F(GridModelTest, FormatStringSetsColumnsHeadingsAndPaddedWidths)
{
    m_grid.SetRows(0);
    // Three "|"-separated headings give three columns; the spaces after the second heading are
    // dropped from its text but make its column wider than the first.
    m_grid.SetFormatString(u"行号|货物名称           |件数"_qs);
    ASSERT_EQ(m_grid.Cols(), 3);
    EXPECT_EQ(m_grid.TextMatrix(0, 1), u"货物名称"_qs);
    EXPECT_GT(m_grid.ColWidth(1), m_grid.ColWidth(0));
    EXPECT_GT(m_grid.ColWidth(2), 0);
}

// The same number format goes on every column, yet only column 0 shows it: column 1 is declared a
// string column, column 2 holds text that is no number, and the heading cell "5" in row 0 stays
// raw.
TEST_F(GridModelTest, DisplayTextFormatsNumbersOfNumericColumnsOnly)
{
    fill({u"1234.5|1234.5|abc"_qs});
    for (int col = 0; col < 3; ++col)
        m_grid.SetColFormat(col, u"#,##0.00"_qs);
    m_grid.SetColDataType(1, TypeString);
    m_grid.SetTextMatrix(0, 0, u"5"_qs);
    EXPECT_EQ(m_grid.DisplayText(1, 0), u"1,234.50"_qs);
    EXPECT_EQ(m_grid.DisplayText(1, 1), u"1234.5"_qs);
    EXPECT_EQ(m_grid.DisplayText(1, 2), u"abc"_qs);
    EXPECT_EQ(m_grid.DisplayText(0, 0), u"5"_qs);
    // Formatting changes only DisplayText; the stored text stays as written.
    EXPECT_EQ(m_grid.TextMatrix(1, 0), u"1234.5"_qs);
}

// A sort code with the column-0 order expected after sorting by it.
struct SortCase {
    int code;
    QStringList expected;
};

TEST_F(GridModelTest, SortCodes)
{
    // Numbers, both cases of the same letter and an empty text, so each code's treatment of
    // digits, case and empties shows in the result.
    const QStringList data{u"b"_qs, u"10"_qs, u"B"_qs, u"9"_qs, u"a"_qs, u""_qs};
    // As the expectations read: generic puts numbers first in numeric order (9 before 10) and
    // keeps "b" before "B" as they came; numeric leaves non-numbers in input order ahead of the
    // numbers going up, or after them going down; the text codes compare as strings, so "10"
    // precedes "9", and the case-sensitive one puts "B" before "a".
    const SortCase cases[] = {
        {SortNone, data},
        {SortGenericAscending, {u"9"_qs, u"10"_qs, u""_qs, u"a"_qs, u"b"_qs, u"B"_qs}},
        {SortGenericDescending, {u"b"_qs, u"B"_qs, u"a"_qs, u""_qs, u"10"_qs, u"9"_qs}},
        {SortNumericAscending, {u"b"_qs, u"B"_qs, u"a"_qs, u""_qs, u"9"_qs, u"10"_qs}},
        {SortNumericDescending, {u"10"_qs, u"9"_qs, u"b"_qs, u"B"_qs, u"a"_qs, u""_qs}},
        {SortTextNoCaseAscending, {u""_qs, u"10"_qs, u"9"_qs, u"a"_qs, u"b"_qs, u"B"_qs}},
        {SortTextAscending, {u""_qs, u"10"_qs, u"9"_qs, u"B"_qs, u"a"_qs, u"b"_qs}},
    };
    for (const SortCase& c : cases) {
        // Refilled each round because Sort reorders the rows in place.
        fill(data);
        m_grid.Sort(c.code, 0);
        EXPECT_EQ(rows(), c.expected) << "code " << c.code;
    }
}

TEST_F(GridModelTest, SuccessiveSortsRefineAndCarryRowSettings)
{
    fill({u"x|2"_qs, u"y|1"_qs, u"x|1"_qs});
    m_grid.SetCellForeColor(1, 1, Red);
    // Sorting by column 1 and then by column 0 keeps the column-1 order inside equal column-0
    // values, so "x|1" precedes "x|2".
    m_grid.Sort(SortGenericAscending, 1);
    m_grid.Sort(SortGenericAscending, 0);
    EXPECT_EQ(rows(), (QStringList{u"x|1"_qs, u"x|2"_qs, u"y|1"_qs}));
    // The colour set on row 1 ("x|2") travels with its row to row 2; the row now at 1 has none.
    EXPECT_EQ(m_grid.CellForeColor(2, 1), Red);
    EXPECT_FALSE(m_grid.CellForeColor(1, 1).isValid());
}

TEST_F(GridModelTest, SubtotalsPerGroupWithCopiedKeysAndCaptions)
{
    fill({u"A|x|1"_qs, u"A|x|2"_qs, u"A|y|4"_qs, u"B|y|8"_qs});
    // Arguments as used here: function, group column, total column, number format, back colour,
    // fore colour, bold, caption; "%s" takes the group's value in the group column.
    m_grid.Subtotal(SubtotalSum, 1, 2, {}, {}, Red, true, u"%s小计"_qs);
    // Groups break on any change in columns 0 through 1, so A|x, A|y and B|y each get a row;
    // column 0 is copied into it and A|x sums 1 + 2 = 3.
    EXPECT_EQ(rows(), (QStringList{u"A|x|1"_qs, u"A|x|2"_qs, u"*A|x小计|3"_qs, u"A|y|4"_qs, u"*A|y小计|4"_qs,
                          u"B|y|8"_qs, u"*B|y小计|8"_qs}));
    EXPECT_EQ(m_grid.CellForeColor(3, 0), Red);
    EXPECT_TRUE(m_grid.RowBold(3));
    EXPECT_FALSE(m_grid.CellForeColor(1, 0).isValid());
}

TEST_F(GridModelTest, TotalsOnlyMatchFromOneColumnAndFurtherTotalColumns)
{
    fill({u"A|x|1|10"_qs, u"B|x|2|20"_qs, u"A|y|4|40"_qs});
    // With the trailing 1 and true, rows group on column 1 alone, so A|x and B|x share one group
    // (1 + 2 = 3), the caption sits in column 0 and column 1 stays empty.
    m_grid.Subtotal(SubtotalSum, 1, 2, {}, {}, Red, true, u"%s小计"_qs, 1, true);
    // A second total column fills the same subtotal rows rather than adding new ones: 10 + 20
    // shows as 30.00 in the given format.
    m_grid.Subtotal(SubtotalSum, 1, 3, u"#,##0.00"_qs, {}, Red, true, u"%s小计"_qs, 1, true);
    // Group column -1 makes one grand total over data rows only: 1 + 2 + 4 = 7 and 10 + 20 + 40 =
    // 70, not counting the subtotal rows; with no format the 70 stays plain.
    m_grid.Subtotal(SubtotalSum, -1, 2, {}, QColor(128, 255, 255), {}, true, u"合计"_qs);
    m_grid.Subtotal(SubtotalSum, -1, 3, {}, QColor(128, 255, 255), {}, true, u"合计"_qs);
    EXPECT_EQ(rows(), (QStringList{u"A|x|1|10"_qs, u"B|x|2|20"_qs, u"*x小计||3|30.00"_qs, u"A|y|4|40"_qs,
                          u"*y小计||4|40.00"_qs, u"*合计||7|70"_qs}));
    // The fifth argument is the back colour, here given to the last row.
    EXPECT_EQ(m_grid.RowBackColor(m_grid.Rows() - 1), QColor(128, 255, 255));
}

TEST_F(GridModelTest, NestedLevelsStackBelowTheirGroups)
{
    fill({u"A|x|1"_qs, u"A|y|2"_qs, u"B|y|4"_qs});
    // Level by column 0 first, then by column 1: each inner row lands above its outer row, the
    // outer A row sums only the data rows (1 + 2 = 3), and T sums 1 + 2 + 4 = 7.
    m_grid.Subtotal(SubtotalSum, 0, 2, {}, {}, {}, false, u"%s"_qs);
    m_grid.Subtotal(SubtotalSum, 1, 2, {}, {}, {}, false, u"%s+"_qs);
    m_grid.Subtotal(SubtotalSum, -1, 2, {}, {}, {}, false, u"T"_qs);
    EXPECT_EQ(rows(), (QStringList{u"A|x|1"_qs, u"*A|x+|1"_qs, u"A|y|2"_qs, u"*A|y+|2"_qs, u"*A||3"_qs, u"B|y|4"_qs,
                          u"*B|y+|4"_qs, u"*B||4"_qs, u"*T||7"_qs}));
}

TEST_F(GridModelTest, SubtotalsAboveAndOtherFunctions)
{
    fill({u"A|1"_qs, u"A|3"_qs, u"B|x"_qs});
    // With SubtotalAbove each subtotal row precedes its group.
    m_grid.SetSubtotalPosition(SubtotalAbove);
    m_grid.Subtotal(SubtotalAverage, 0, 1, {}, {}, {}, false, u"%s"_qs);
    // A averages (1 + 3) / 2 = 2; group B holds only "x", which gives no number, so its cell stays
    // empty.
    EXPECT_EQ(rows(), (QStringList{u"*A|2"_qs, u"A|1"_qs, u"A|3"_qs, u"*B|"_qs, u"B|x"_qs}));
    m_grid.Subtotal(SubtotalClear, 0, 0);
    m_grid.SetSubtotalPosition(SubtotalBelow);
    // The count takes all three data rows, "x" included, and its row stays last even after the
    // group rows are added below.
    m_grid.Subtotal(SubtotalCount, -1, 1, {}, {}, {}, false, u"n"_qs);
    m_grid.Subtotal(SubtotalMax, 0, 1, {}, {}, {}, false, u"%s"_qs);
    EXPECT_EQ(rows(), (QStringList{u"A|1"_qs, u"A|3"_qs, u"*A|3"_qs, u"B|x"_qs, u"*B|"_qs, u"*n|3"_qs}));
}

TEST_F(GridModelTest, ClearingSubtotalsAndSortingRemoveSubtotalRowsOnly)
{
    fill({u"A|0.1"_qs, u"A|0.2"_qs});
    m_grid.Subtotal(SubtotalSum, -1, 1, {}, {}, {}, false, u"T"_qs);
    // 0.1 + 0.2 is shown as 0.3.
    EXPECT_EQ(rows().last(), u"*T|0.3"_qs);
    // Sorting removes the subtotal rows, leaving the two data rows in descending order.
    m_grid.Sort(SortGenericDescending, 1);
    EXPECT_EQ(rows(), (QStringList{u"A|0.2"_qs, u"A|0.1"_qs}));
    m_grid.Subtotal(SubtotalSum, 0, 1, {}, {}, {}, false, u"%s"_qs);
    // Group -1 with SubtotalClear removes the group subtotal rows too.
    m_grid.Subtotal(SubtotalClear, -1, 0);
    EXPECT_EQ(rows(), (QStringList{u"A|0.2"_qs, u"A|0.1"_qs}));
}

TEST_F(GridModelTest, SubtotalsOfAnEmptyGridAddNoRows)
{
    fill({u"A|1"_qs});
    // Only the heading row remains, so there is nothing to total.
    m_grid.SetRows(1);
    m_grid.Subtotal(SubtotalSum, -1, 1, {}, {}, {}, false, u"T"_qs);
    EXPECT_EQ(m_grid.Rows(), 1);
}

TEST_F(GridModelTest, FindRow)
{
    fill({u"Apple"_qs, u"pear"_qs, u"apple pie"_qs});
    // Arguments are text, start row and column. The defaults find row 1's "Apple" but not row 3's
    // "apple pie", so by default the whole text must match, case aside.
    EXPECT_EQ(m_grid.FindRow(u"apple"_qs, 1, 0), 1);
    EXPECT_EQ(m_grid.FindRow(u"apple"_qs, 2, 0), -1);
    // With both flags false the partial "apple pie" in row 3 is found; with both true the
    // different case of row 1 stops the match.
    EXPECT_EQ(m_grid.FindRow(u"apple"_qs, 2, 0, false, false), 3);
    EXPECT_EQ(m_grid.FindRow(u"apple"_qs, 1, 0, true, true), -1);
    // Column 5 lies outside the single column, so nothing is found.
    EXPECT_EQ(m_grid.FindRow(u"pear"_qs, 0, 5), -1);
}

TEST_F(GridModelTest, MergingLimitedToFixedCells)
{
    fill({u"收入项目|收入项目|运单号"_qs, u"same|same|same"_qs, u"same|same|same"_qs});
    // Rows 0 and 1 become fixed; row 0, column 2 then matches row 1's "运单号" below it.
    m_grid.SetFixedRows(2);
    m_grid.SetTextMatrix(0, 2, u"运单号"_qs);
    m_grid.SetMergeCol(2, true);
    m_grid.SetMergeRow(0, true);
    m_grid.SetMergeRow(2, true);
    // Merge flags alone produce no ranges until a merge mode is chosen.
    EXPECT_TRUE(m_grid.MergedRanges().isEmpty());
    m_grid.SetMergeCells(MergeFixedOnly);
    // QRect is (column, row, width, height): column 2 over rows 0 to 1. Row 0's two empty cells
    // form no range.
    EXPECT_EQ(m_grid.MergedRanges(), (QList<QRect>{QRect(2, 0, 1, 2)}));
    m_grid.SetMergeRow(1, true);
    // Row 1's two equal "收入项目" cells join; its column-2 cell is already in the column range.
    EXPECT_EQ(m_grid.MergedRanges(), (QList<QRect>{QRect(2, 0, 1, 2), QRect(0, 1, 2, 1)}));
    m_grid.SetMergeCells(MergeFree);
    // Free merging adds data cells: column 2 over rows 2 to 3, and row 2's columns 0 to 1 only,
    // since its column-2 cell already belongs to the column range. Row 3 has no row merge.
    EXPECT_EQ(m_grid.MergedRanges(), (QList<QRect>{QRect(2, 0, 1, 2), QRect(2, 2, 1, 2), QRect(0, 1, 2, 1), QRect(0, 2, 2, 1)}));
}

TEST_F(GridModelTest, EditableModeFollowsColumnKinds)
{
    fill({u"1|a|2"_qs});
    m_grid.SetFixedCols(1);
    m_grid.SetColKind(1, KindText);
    m_grid.SetColKind(2, KindNumber);
    const QModelIndex text = m_grid.index(1, 1);
    const QModelIndex number = m_grid.index(1, 2);
    // Editing is refused until the grid is made editable.
    EXPECT_FALSE(m_grid.setData(text, u"b"_qs, Qt::EditRole));
    m_grid.SetEditable(true);
    // The fixed column and the heading row stay read-only even then.
    EXPECT_FALSE(m_grid.flags(m_grid.index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_grid.flags(m_grid.index(0, 1)) & Qt::ItemIsEditable);
    // A text column keeps the typed text with its spaces; a number column rejects "12kg" and
    // stores " 12.5 " trimmed.
    EXPECT_TRUE(m_grid.setData(text, u" b "_qs, Qt::EditRole));
    EXPECT_FALSE(m_grid.setData(number, u"12kg"_qs, Qt::EditRole));
    EXPECT_TRUE(m_grid.setData(number, u" 12.5 "_qs, Qt::EditRole));
    EXPECT_EQ(rows(), (QStringList{u"1| b |12.5"_qs}));
    m_grid.SetColKind(2, KindReadOnly);
    EXPECT_FALSE(m_grid.setData(number, u"3"_qs, Qt::EditRole));
    // ResetColumn lifts the read-only kind, so edits pass again and the column is printable.
    m_grid.ResetColumn(2);
    EXPECT_TRUE(m_grid.setData(number, u"3"_qs, Qt::EditRole));
    EXPECT_TRUE(m_grid.ColPrintable(2));
}

TEST_F(GridModelTest, NumberCellsTakePlainDecimalsOnlyAndOperatorEditsAreAnnounced)
{
    fill({u"a|0"_qs});
    m_grid.SetColKind(1, KindNumber);
    m_grid.SetEditable(true);
    QSignalSpy edited(&m_grid, &GridModel::CellEdited);
    const struct {
        const char* typed;
        bool accepted;
        const char* stored;
    } cases[] = {
        {"1,5", false, "0"}, {"1,234.5", false, "0"}, {"1e3", false, "0"}, {"12kg", false, "0"},
        {" 1.5 ", true, "1.5"}, {"-0.25", true, "-0.25"}, {"", true, ""}, {"1734.13", true, "1734.13"},
    };
    for (const auto& c : cases) {
        // Each case starts from "0"; the program's own write must not count as an edit.
        m_grid.SetTextMatrix(1, 1, u"0"_qs);
        edited.clear();
        EXPECT_EQ(m_grid.setData(m_grid.index(1, 1), QString::fromUtf8(c.typed), Qt::EditRole), c.accepted) << c.typed;
        EXPECT_EQ(m_grid.TextMatrix(1, 1), QString::fromUtf8(c.stored)) << c.typed;
        // CellEdited fires once for each accepted edit and never for a refused one.
        EXPECT_EQ(edited.count(), c.accepted ? 1 : 0) << c.typed;
    }
    edited.clear();
    m_grid.SetTextMatrix(1, 0, u"b"_qs);
    EXPECT_TRUE(m_grid.setData(m_grid.index(1, 0), u"b"_qs, Qt::EditRole));
    EXPECT_EQ(edited.count(), 0);  // neither the program's text nor an unchanged text is an edit
}

TEST_F(GridModelTest, InsertedAndRemovedRowsKeepTheOtherRowsInOrder)
{
    fill({u"a"_qs, u"b"_qs, u"c"_qs});
    m_grid.SetTextMatrix(0, 0, u"h"_qs);
    // The empty row goes in at position 2, pushing "b" and "c" down; inserting at Rows() appends.
    m_grid.InsertRow(2);
    EXPECT_EQ(rows(), (QStringList{u"a"_qs, QString(), u"b"_qs, u"c"_qs}));
    m_grid.InsertRow(m_grid.Rows());
    EXPECT_EQ(rows(), (QStringList{u"a"_qs, QString(), u"b"_qs, u"c"_qs, QString()}));
    // Six rows before this; removing "a" leaves five, the fixed heading cannot be removed, and a
    // row number past the end changes nothing, so five remain.
    m_grid.RemoveRow(1);
    m_grid.RemoveRow(0);  // the heading stays
    EXPECT_EQ(rows(), (QStringList{QString(), u"b"_qs, u"c"_qs, QString()}));
    EXPECT_EQ(m_grid.TextMatrix(0, 0), u"h"_qs);
    m_grid.RemoveRow(m_grid.Rows());
    EXPECT_EQ(m_grid.Rows(), 5);
}

TEST_F(GridModelTest, RedrawOffHoldsNotificationsUntilSwitchedOn)
{
    fill({u"a"_qs});
    QSignalSpy resets(&m_grid, &QAbstractItemModel::modelReset);
    QSignalSpy cells(&m_grid, &QAbstractItemModel::dataChanged);
    QSignalSpy layouts(&m_grid, &GridModel::LayoutChanged);
    // While redraw is off, neither resizing, writing a cell nor a width change notifies.
    m_grid.SetRedraw(false);
    m_grid.SetRows(100);
    m_grid.SetTextMatrix(50, 0, u"x"_qs);
    m_grid.SetColWidth(0, 300);
    EXPECT_EQ(resets.count() + cells.count() + layouts.count(), 0);
    // Switching redraw on sends one reset and one layout change; no dataChanged comes with it, as
    // the single one counted later proves.
    m_grid.SetRedraw(true);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(layouts.count(), 1);
    m_grid.SetTextMatrix(50, 0, u"y"_qs);
    EXPECT_EQ(cells.count(), 1);
}

TEST_F(GridModelTest, ModelRolesShowFormatsColoursAndAlignment)
{
    fill({u"12|abc"_qs});
    m_grid.SetColFormat(0, u"0.0"_qs);
    m_grid.SetColAlignment(1, RightBottom);
    m_grid.SetFixedAlignment(1, CenterCenter);
    m_grid.SetCellForeColor(1, 1, Red);
    EXPECT_EQ(m_grid.data(m_grid.index(1, 0), Qt::DisplayRole).toString(), u"12.0"_qs);
    // No alignment was set on column 0, yet its formatted number comes back right and vertically
    // centred.
    EXPECT_EQ(m_grid.data(m_grid.index(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m_grid.data(m_grid.index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignBottom);
    // The fixed alignment of column 1 applies to the heading cell, while the column alignment
    // applies to the data cell below it.
    EXPECT_EQ(m_grid.data(m_grid.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(m_grid.data(m_grid.index(1, 1), Qt::ForegroundRole).value<QBrush>().color(), Red);
}

} // namespace
