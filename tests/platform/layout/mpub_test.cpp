/*
 * Tests mPub, which saves and loads a grid's layout and the state of a form's controls through a
 * SettingsFile. Each MPubTest owns a temporary folder, a layout file path inside it and a FlexGrid
 * named "Vs". The helpers fill the grid with data rows, write raw entries into the file as if
 * saved earlier, and read single keys back. A test usually writes settings with layout(), calls
 * mPub::LoadGridLayout or SaveGridLayout, then checks the grid through rows() or the file through
 * stored(). m_app is declared before m_grid, so the application returned by GuiApplication exists
 * before the grid widget is built.
 */
#include "platform/controls/kvTxt_S.h"
#include "platform/grid/FlexGrid.h"
#include "platform/layout/mPub.h"
#include "platform/settings/SettingsFile.h"
#include "tests/support/GuiApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fore colour that rows() takes as the subtotal mark when it is on a row's last column.
const QColor Red(128, 0, 0);
// Row back colour that rows() takes as the grand total mark.
const QColor GrandTotalBack(128, 255, 255);

class MPubTest : public ::testing::Test {
protected:
    // The name "Vs" gives no section suffix (see SectionSuffixFollowsTheGridNameAndIndex), so
    // entries sit in plain sections such as "VsColWidth". With no fixed columns, column 0 is a
    // data column and is read like the rest.
    void SetUp() override
    {
        m_file = m_dir.filePath(u"RPT.txt"_qs);
        m_grid.setObjectName(u"Vs"_qs);
        m_grid.Grid().SetFixedCols(0);
    }

    GridModel& grid() { return m_grid.Grid(); }

    // Heading row plus one data row per line, cells separated by "|".
    void fill(const QStringList& lines)
    {
        // The column count comes from the first line, so every line is expected to have that many
        // cells.
        grid().SetCols(int(lines.first().split(u'|').size()));
        // One extra row for the heading row 0, which fill leaves empty; for example {"a|1|2",
        // "b|3|4"} gives 3 columns and 3 rows.
        grid().SetRows(int(lines.size()) + 1);
        for (int row = 0; row < lines.size(); ++row) {
            const QStringList cells = lines[row].split(u'|');
            for (int col = 0; col < cells.size(); ++col)
                grid().SetTextMatrix(row + 1, col, cells[col]);
        }
    }

    // Non-fixed rows as "a|b|c"; subtotal rows (fore colour 128) marked "*", grand totals "#".
    QStringList rows()
    {
        QStringList out;
        // Starts after the fixed rows, so the heading row never appears in the result.
        for (int row = grid().FixedRows(); row < grid().Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid().Cols(); ++col)
                cells << grid().TextMatrix(row, col);
            // The subtotal test comes first, so a row with both marks reads as "*"; for example a
            // group subtotal row becomes "*上海小计|||50|1".
            const QString mark = grid().CellForeColor(row, grid().Cols() - 1) == Red ? u"*"_qs
                : grid().RowBackColor(row) == GrandTotalBack                           ? u"#"_qs
                                                                                       : QString();
            out << mark + cells.join(u'|');
        }
        return out;
    }

    // Each call opens the file and writes the entries as given. MPubSubtotalTest relies on a later
    // call for the same key replacing the value its SetUp wrote.
    void layout(const QList<std::tuple<QString, QString, QString>>& entries)
    {
        SettingsFile file;
        file.Open(m_file);
        for (const auto& [section, key, value] : entries)
            file.WriteString(section, key, value);
    }

    QString stored(const QString& section, const QString& key)
    {
        SettingsFile file;
        file.Open(m_file);
        return file.ReadString(section, key, u"<none>"_qs);
    }

    QTemporaryDir m_dir;
    QString m_file;
    QApplication& m_app = GuiApplication();
    FlexGrid m_grid;
};

// Saves a look, then loads it into a second grid that has more rows and different widths, to show
// which properties travel through the file.
TEST_F(MPubTest, SaveThenLoadRoundTripsTheLook)
{
    fill({u"a|1|2"_qs, u"b|3|4"_qs});
    grid().SetColWidth(0, 2000);
    grid().SetColWidth(1, 0);
    grid().SetMergeCol(2, true);
    grid().SetColDataType(2, GridCodes::TypeDouble);
    grid().SetColFormat(2, u"#,##0.00"_qs);
    grid().SetColAlignment(2, GridCodes::RightCenter);
    grid().SetRowHeight(0, 450);
    grid().SetRowHeight(1, 375);
    grid().SetFrozenCols(1);
    mPub::SaveGridLayout(m_file, m_grid, false);
    EXPECT_EQ(stored(u"VsIsHidden"_qs, u"VsCol1"_qs), u"1"_qs);
    // A zero-width column is saved as hidden, with no width entry at all.
    EXPECT_EQ(stored(u"VsColWidth"_qs, u"VsCol1"_qs), u"<none>"_qs);

    FlexGrid other;
    // The same name in other letter case still finds the "Vs" sections, so name matching ignores
    // case.
    other.setObjectName(u"vS"_qs);
    GridModel& loaded = other.Grid();
    loaded.SetFixedCols(0);
    loaded.SetCols(3);
    loaded.SetRows(4);
    // Preset width that the load must replace with the stored hidden state.
    loaded.SetColWidth(1, 900);
    mPub::LoadGridLayout(m_file, other, false, {});
    EXPECT_EQ(loaded.ColWidth(0), 2000);
    EXPECT_EQ(loaded.ColWidth(1), 0);
    EXPECT_TRUE(loaded.MergeCol(2));
    EXPECT_FALSE(loaded.MergeCol(0));
    EXPECT_EQ(loaded.ColDataType(2), GridCodes::TypeDouble);
    EXPECT_EQ(loaded.ColFormat(2), u"#,##0.00"_qs);
    EXPECT_EQ(loaded.ColAlignment(2), GridCodes::RightCenter);
    EXPECT_EQ(loaded.RowHeight(0), 450);
    // Row 3 had no height saved, yet it gets the data row height, so the stored data row height
    // applies to every data row.
    EXPECT_EQ(loaded.RowHeight(3), 375);
    EXPECT_EQ(loaded.FrozenCols(), 1);
}

// Column 0 is hidden but has a stored width of 1500; column 1 has a width that is not a number.
// Both end at width 0.
TEST_F(MPubTest, AHiddenColumnStaysHiddenWhateverItsStoredWidth)
{
    fill({u"a|b"_qs});
    layout({{u"VsIsHidden"_qs, u"VsCol0"_qs, u"1"_qs}, {u"VsColWidth"_qs, u"VsCol0"_qs, u"1500"_qs},
        {u"VsColWidth"_qs, u"VsCol1"_qs, u"abc"_qs}});
    mPub::LoadGridLayout(m_file, m_grid, true, {});
    EXPECT_EQ(grid().ColWidth(0), 0);
    EXPECT_EQ(grid().ColWidth(1), 0);
}

// Widths-only loading (third argument true). With no file it creates none. With a file that also
// holds sort, format, group, total, row height and fixed-column entries, only the width takes
// effect.
TEST_F(MPubTest, WidthsOnlyLoadingTouchesOnlyWidthsAndCreatesNoFile)
{
    fill({u"b|2"_qs, u"a|1"_qs});
    grid().SetColFormat(1, u"0.0"_qs);
    mPub::LoadGridLayout(m_file, m_grid, true, {});
    EXPECT_FALSE(QFile::exists(m_file));

    layout({{u"VsColWidth"_qs, u"VsCol0"_qs, u"3000"_qs}, {u"VsIsSort"_qs, u"VsCol0"_qs, u"1"_qs},
        {u"VsColFormat"_qs, u"VsCol1"_qs, u"#,##0.00"_qs}, {u"VsIsGroupOn"_qs, u"VsCol0"_qs, u"1"_qs},
        {u"VsIsTotalOn"_qs, u"VsCol1"_qs, u"1"_qs}, {u"Vs"_qs, u"VsRowHeight"_qs, u"600"_qs},
        {u"Vs"_qs, u"VsFixedCols"_qs, u"1"_qs}});
    mPub::LoadGridLayout(m_file, m_grid, true, {});
    EXPECT_EQ(grid().ColWidth(0), 3000);
    // Rows stay unsorted ("b" before "a") and get no subtotal rows, although sort, group and total
    // are on for these columns.
    EXPECT_EQ(rows(), (QStringList{u"b|2"_qs, u"a|1"_qs}));
    EXPECT_EQ(grid().ColFormat(1), u"0.0"_qs);
    EXPECT_EQ(grid().RowHeight(1), grid().DefaultRowHeight());
    // Frozen columns stay 0 even though the file holds VsFixedCols 1.
    EXPECT_EQ(grid().FrozenCols(), 0);
}

// A full load with no file first writes the grid's current layout into a new file and leaves the
// data rows as they are.
TEST_F(MPubTest, AFirstFullLoadCreatesTheFileFromTheGrid)
{
    fill({u"a|1"_qs});
    grid().SetColWidth(1, 2400);
    mPub::LoadGridLayout(m_file, m_grid, false, {});
    EXPECT_EQ(stored(u"VsColWidth"_qs, u"VsCol1"_qs), u"2400"_qs);
    EXPECT_EQ(stored(u"Vs"_qs, u"VsFixedCols"_qs), u"0"_qs);
    EXPECT_EQ(rows(), QStringList{u"a|1"_qs});
}

// One grid column per case. type is the stored column data type, stored is the saved format,
// forced is an optional digit count and kind is an optional code that may go through the setting
// lookup. expected is the format the column ends with.
struct FormatCase {
    int type;
    QString stored;
    QString forced;   // VsColFormat_Xs, "" = none
    QString kind;     // VsColValDataType, "" = none
    QString expected;
};

TEST_F(MPubTest, ColumnFormatRule)
{
    using namespace GridCodes;
    // From the cases: a forced count n keeps "#,##0" and adds n optional "#" places (3 gives
    // "#,##0.###", 0 gives "#,##0"), even on a stored format that had fixed places. A blank stored
    // format and a string column end empty. A long column keeps its trimmed format ("0.00").
    // Without a forced count, columns 6 and 7 take their place count from the lookup, while kind
    // "0", kind "9" and the long column keep the stored format.
    const QList<FormatCase> cases{
        {TypeDouble, u"#,##0.00"_qs, u"3"_qs, {}, u"#,##0.###"_qs},
        {TypeDouble, u"#,##0.00"_qs, u"0"_qs, {}, u"#,##0"_qs},
        {TypeDouble, u"#,##0.00"_qs, {}, u"0"_qs, u"#,##0.00"_qs},
        {TypeDouble, u"#,##0.00"_qs, {}, {}, u"#,##0.00"_qs},
        {TypeNone, u" #,##0 "_qs, u"2"_qs, {}, u"#,##0.##"_qs},
        {TypeNone, u"#,##0.00"_qs, {}, u"3"_qs, u"#,##0.####"_qs},
        {TypeNone, u"#,##0.00"_qs, {}, u"1"_qs, u"#,##0"_qs},
        {TypeNone, u"#,##0.00"_qs, {}, u"9"_qs, u"#,##0.00"_qs},
        {TypeDouble, u"  "_qs, u"2"_qs, {}, QString()},
        {TypeString, u"###,##0"_qs, u"2"_qs, {}, QString()},
        {TypeLong, u" 0.00 "_qs, {}, u"3"_qs, u"0.00"_qs},
    };
    // One data row of "1" in as many columns as there are cases.
    fill({QStringList(cases.size(), u"1"_qs).join(u'|')});
    QList<std::tuple<QString, QString, QString>> entries;
    for (int col = 0; col < cases.size(); ++col) {
        const QString key = u"VsCol"_qs + QString::number(col);
        entries.append({u"VsColDataType"_qs, key, QString::number(cases[col].type)});
        entries.append({u"VsColFormat"_qs, key, cases[col].stored});
        if (!cases[col].forced.isEmpty())
            entries.append({u"VsColFormat_Xs"_qs, key, cases[col].forced});
        if (!cases[col].kind.isEmpty())
            entries.append({u"VsColValDataType"_qs, key, cases[col].kind});
    }
    layout(entries);
    QList<std::pair<int, QString>> asked;
    // The lookup records each call and answers "4" for key "9", "0" for key "7" and "x" for
    // anything else; "4" gives column 5 four "#" places and "0" gives column 6 none.
    const mPub::SettingLookup setting = [&](int group, const QString& key) {
        asked.append({group, key});
        return key == u"9" ? u"4"_qs : key == u"7" ? u"0"_qs : u"x"_qs;
    };
    mPub::LoadGridLayout(m_file, m_grid, false, setting);
    for (int col = 0; col < cases.size(); ++col)
        EXPECT_EQ(grid().ColFormat(col), cases[col].expected) << "column " << col;
    // The lookup is asked exactly twice, both times under group 12, in column order; no other
    // column consults it.
    EXPECT_EQ(asked, (QList<std::pair<int, QString>>{{12, u"9"_qs}, {12, u"7"_qs}}));
}

// Three data rows. Column 2 is sorted and grouped, and columns 3 and 4 are totalled; tests below
// override single entries through layout().
class MPubSubtotalTest : public MPubTest {
protected:
    void SetUp() override
    {
        MPubTest::SetUp();
        fill({u"甲|001|北京|100|2"_qs, u"乙|002|上海|50|1"_qs, u"丙|003|北京|30.5|3"_qs});
        layout({{u"VsIsSort"_qs, u"VsCol2"_qs, u"1"_qs}, {u"VsIsGroupOn"_qs, u"VsCol2"_qs, u"1"_qs},
            {u"VsIsTotalOn"_qs, u"VsCol3"_qs, u"1"_qs}, {u"VsIsTotalOn"_qs, u"VsCol4"_qs, u"1"_qs}});
    }
};

// Sorting on column 2 puts the 上海 row first, and 甲 keeps its place before 丙 inside the 北京 group.
// Each group is followed by a subtotal row, with its caption in column 0 and the sums 50/1 and
// 130.5/5 (100+30.5, 2+3). The grand total 180.5/6 comes last and is bold.
TEST_F(MPubSubtotalTest, OneGroupColumnGivesSubtotalsAndAGrandTotal)
{
    mPub::LoadGridLayout(m_file, m_grid, false, {});
    EXPECT_EQ(rows(), (QStringList{u"乙|002|上海|50|1"_qs, u"*上海小计|||50|1"_qs, u"甲|001|北京|100|2"_qs,
                          u"丙|003|北京|30.5|3"_qs, u"*北京小计|||130.5|5"_qs, u"#合计|||180.5|6"_qs}));
    EXPECT_TRUE(grid().RowBold(grid().Rows() - 1));
}

// With columns 0 and 1 hidden, the caption is also written into the group column 2 so that it
// stays visible; column 0 still carries it.
TEST_F(MPubSubtotalTest, HiddenFirstColumnsStillShowTheCaptions)
{
    layout({{u"VsIsHidden"_qs, u"VsCol0"_qs, u"1"_qs}, {u"VsIsHidden"_qs, u"VsCol1"_qs, u"1"_qs}});
    mPub::LoadGridLayout(m_file, m_grid, false, {});
    EXPECT_EQ(rows(), (QStringList{u"乙|002|上海|50|1"_qs, u"*上海小计||上海小计|50|1"_qs, u"甲|001|北京|100|2"_qs,
                          u"丙|003|北京|30.5|3"_qs, u"*北京小计||北京小计|130.5|5"_qs, u"#合计||合计|180.5|6"_qs}));
}

// Turning both totals off leaves grouping without any added rows, but the sort on column 2 still
// reorders the data.
TEST_F(MPubSubtotalTest, GroupColumnsWithoutTotalColumnsGiveNoSubtotalRows)
{
    layout({{u"VsIsTotalOn"_qs, u"VsCol3"_qs, u"0"_qs}, {u"VsIsTotalOn"_qs, u"VsCol4"_qs, u"0"_qs}});
    mPub::LoadGridLayout(m_file, m_grid, false, {});
    EXPECT_EQ(rows(), (QStringList{u"乙|002|上海|50|1"_qs, u"甲|001|北京|100|2"_qs, u"丙|003|北京|30.5|3"_qs}));
}

// A second load, with VsTotalSave set in between, again ends with six rows and the same grand
// total. The first load's subtotal rows neither pile up nor enter the sums.
TEST_F(MPubSubtotalTest, ALoadAfterALoadRebuildsTheSubtotals)
{
    mPub::LoadGridLayout(m_file, m_grid, false, {});
    layout({{u"Vs"_qs, u"VsTotalSave"_qs, u"1"_qs}});
    mPub::LoadGridLayout(m_file, m_grid, false, {});
    EXPECT_EQ(rows().size(), 6);
    EXPECT_EQ(rows().last(), u"#合计|||180.5|6"_qs);
}

// Two group columns and no sort entry. Inner subtotals per column 2 value sit inside the outer
// subtotals per column 1 value: 30+5 = 35 for 北京, and a grand total of 35+7 = 42. Subtotal rows
// have column 0 cleared and the caption in their own group column, and the outer group value
// repeats in column 1.
TEST_F(MPubTest, TwoGroupColumnsNestAndClearTheLeadingCells)
{
    fill({u"本|北京|自提|10"_qs, u"本|北京|自提|20"_qs, u"本|北京|送货|5"_qs, u"本|上海|自提|7"_qs});
    layout({{u"VsIsGroupOn"_qs, u"VsCol1"_qs, u"1"_qs}, {u"VsIsGroupOn"_qs, u"VsCol2"_qs, u"1"_qs},
        {u"VsIsTotalOn"_qs, u"VsCol3"_qs, u"1"_qs}});
    mPub::LoadGridLayout(m_file, m_grid, false, {});
    EXPECT_EQ(rows(), (QStringList{u"本|北京|自提|10"_qs, u"本|北京|自提|20"_qs, u"*|北京|自提小计|30"_qs,
                          u"本|北京|送货|5"_qs, u"*|北京|送货小计|5"_qs, u"*|北京小计||35"_qs, u"本|上海|自提|7"_qs,
                          u"*|上海|自提小计|7"_qs, u"*|上海小计||7"_qs, u"#合计|||42"_qs}));
}

// The suffix rule from the cases: the name "Vs" in any letter case adds nothing by itself, an
// index adds "_" and the index, and any other name adds "_" and the name first. GetControlIndex
// gives -1 when the index property is unset.
TEST_F(MPubTest, SectionSuffixFollowsTheGridNameAndIndex)
{
    struct Case {
        QString name;
        int index;
        QString suffix;
    };
    const Case cases[] = {{u"Vs"_qs, -1, QString()}, {u"VS"_qs, -1, QString()}, {u"vs"_qs, 3, u"_3"_qs},
        {u"VsMx"_qs, 2, u"_VsMx_2"_qs}, {u"kvGrid"_qs, -1, u"_kvGrid"_qs}};
    for (const Case& c : cases) {
        QObject control;
        control.setObjectName(c.name);
        if (c.index >= 0)
            control.setProperty(mPub::ControlIndexProperty, c.index);
        EXPECT_EQ(mPub::LayoutSuffix(control), c.suffix) << c.name.toStdString();
        EXPECT_EQ(mPub::GetControlIndex(control), c.index);
    }
    fill({u"a"_qs});
    m_grid.setObjectName(u"VsMx"_qs);
    m_grid.setProperty(mPub::ControlIndexProperty, 2);
    mPub::SaveGridLayout(m_file, m_grid, true);
    // The widths-only save writes only under the suffixed section and still records the hidden
    // state.
    EXPECT_EQ(stored(u"VsIsHidden_VsMx_2"_qs, u"VsCol0"_qs), u"0"_qs);
    EXPECT_EQ(stored(u"VsIsHidden"_qs, u"VsCol0"_qs), u"<none>"_qs);
}

// The path is the base folder, then "selfbb", then the name plus ".txt", and the call also creates
// the "selfbb" folder.
TEST_F(MPubTest, LayoutFilePathCreatesTheFolder)
{
    const QString path = mPub::LayoutFilePath(u"CNOTE_S101"_qs, m_dir.path());
    EXPECT_EQ(path, m_dir.path() + u"/selfbb/CNOTE_S101.txt"_qs);
    EXPECT_TRUE(QFileInfo(m_dir.path() + u"/selfbb"_qs).isDir());
}

// Saves one control of each kind, checks the stored keys, changes every control, then loads and
// checks each control is back.
TEST_F(MPubTest, FormStateRoundTripsEveryControlKind)
{
    QWidget form;
    auto* box = new kvTxt_S(&form);
    box->setObjectName(u"kvTxt"_qs);
    box->setProperty(mPub::ControlIndexProperty, 3);
    box->SetKindSetting(0);
    box->SetText(u" 北京 "_qs);
    box->SetValue(u" 101 "_qs);
    auto* check = new QCheckBox(&form);
    check->setObjectName(u"chkTH"_qs);
    check->setChecked(true);
    auto* line = new QLineEdit(u" abc "_qs, &form);
    line->setObjectName(u"Text1"_qs);
    auto* combo = new QComboBox(&form);
    combo->setObjectName(u"Combo1"_qs);
    combo->setEditable(true);
    combo->setCurrentText(u"x"_qs);
    auto* option = new QRadioButton(&form);
    option->setObjectName(u"Opt"_qs);
    option->setChecked(true);
    auto* date = new QDateEdit(QDate(2024, 2, 29), &form);
    date->setObjectName(u"DTP"_qs);
    auto* list = new QListWidget(&form);
    list->setObjectName(u"List"_qs);
    list->addItems({u"a"_qs, u"b"_qs});
    list->setCurrentRow(1);
    auto* goods = new FlexGrid(&form);
    goods->setObjectName(u"kvGrid"_qs);
    goods->setProperty(mPub::ControlTypeProperty, u"kvGrid"_qs);
    goods->Grid().SetColWidth(1, 1800);
    m_grid.Grid().SetColWidth(0, 2100);
    const QList<QObject*> controls{box, check, line, combo, option, date, list, goods, &m_grid};
    // Each control's state goes to section "Form" under its kind and name, with the index added
    // for kvTxt_S. The text is trimmed, a checked box is stored as "2" and a list as its current
    // row. A grid whose type property says kvGrid stores its column widths as Form keys, while a
    // plain grid saves its layout to its own Vs sections.
    mPub::SaveFormState(m_file, controls, false);

    EXPECT_EQ(stored(u"Form"_qs, u"KVTXT_S_kvTxt_3_Value"_qs), u"101"_qs);
    EXPECT_EQ(stored(u"Form"_qs, u"KVTXT_S_kvTxt_3_Text"_qs), u"北京"_qs);
    EXPECT_EQ(stored(u"Form"_qs, u"CHECKBOX_chkTH"_qs), u"2"_qs);
    EXPECT_EQ(stored(u"Form"_qs, u"TEXTBOX_Text1"_qs), u"abc"_qs);
    EXPECT_EQ(stored(u"Form"_qs, u"DTPICKER_DTP"_qs), u"2024-02-29"_qs);
    EXPECT_EQ(stored(u"Form"_qs, u"LISTVIEW_List"_qs), u"1"_qs);
    EXPECT_EQ(stored(u"Form"_qs, u"KVGRID_kvGrid_Col1"_qs), u"1800"_qs);
    EXPECT_EQ(stored(u"VsColWidth"_qs, u"VsCol0"_qs), u"2100"_qs);
    EXPECT_EQ(stored(u"Vs"_qs, u"VsFixedCols"_qs), u"0"_qs);

    box->Clear();
    check->setChecked(false);
    line->clear();
    combo->setCurrentText({});
    option->setChecked(false);
    date->setDate(QDate(2000, 1, 1));
    goods->Grid().SetColWidth(1, 100);
    m_grid.Grid().SetColWidth(0, 100);
    mPub::LoadFormState(m_file, controls, true, {});
    // The trimmed value and text come back, not the padded ones that were set.
    EXPECT_EQ(box->Value(), QVariant(u"101"_qs));
    EXPECT_EQ(box->Text(), u"北京"_qs);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(line->text(), u"abc"_qs);
    EXPECT_EQ(combo->currentText(), u"x"_qs);
    EXPECT_TRUE(option->isChecked());
    EXPECT_EQ(date->date(), QDate(2024, 2, 29));
    EXPECT_EQ(goods->Grid().ColWidth(1), 1800);
    EXPECT_EQ(m_grid.Grid().ColWidth(0), 2100);
}

// One kvTxt_S of each kind saved, checked in the file, cleared and loaded again.
TEST_F(MPubTest, EntryBoxesOfEveryKindRoundTripTheirValueAndText)
{
    using Kind = kvTxt_S::Kind;
    const struct {
        Kind kind;
        QVariant value;
        QString text;  // set after the value; empty: the text the value gives
        const char* storedValue;
        const char* storedText;
    } cases[] = {
        {Kind::Text, u"备注"_qs, {}, "备注", "备注"},
        {Kind::Number, 1734.1299999999999, {}, "1734.13", "1734.13"},
        {Kind::Number, QVariant(), {}, "", ""},
        {Kind::Date, QDate(2024, 2, 29), {}, "2024-02-29", "2024-02-29"},
        {Kind::Lookup, u"BJ"_qs, u"北京"_qs, "BJ", "北京"},
        {Kind::Picker, u"C01"_qs, u"华联商贸"_qs, "C01", "华联商贸"},
    };
    QWidget form;
    QList<kvTxt_S*> boxes;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        auto* box = new kvTxt_S(&form);
        box->setObjectName(u"kvTxt"_qs);
        box->setProperty(mPub::ControlIndexProperty, i);
        box->SetBoxKind(cases[i].kind);
        box->SetValue(cases[i].value);
        if (!cases[i].text.isEmpty())
            box->SetText(cases[i].text);
        boxes << box;
    }
    // The save and load functions take plain QObject pointers.
    const QList<QObject*> controls(boxes.begin(), boxes.end());
    mPub::SaveFormState(m_file, controls, false);
    QList<std::pair<QVariant, QString>> shown;
    for (int i = 0; i < boxes.size(); ++i) {
        const QString key = u"KVTXT_S_kvTxt_"_qs + QString::number(i);
        EXPECT_EQ(stored(u"Form"_qs, key + u"_Value"_qs), QString::fromUtf8(cases[i].storedValue)) << i;
        EXPECT_EQ(stored(u"Form"_qs, key + u"_Text"_qs), QString::fromUtf8(cases[i].storedText)) << i;
        // Keeps what each box showed before clearing, since after the load the box must match that
        // rather than the input value.
        shown.append({boxes[i]->Value(), boxes[i]->Text()});
        boxes[i]->Clear();
    }
    mPub::LoadFormState(m_file, controls, true, {});
    for (int i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->Value(), shown[i].first) << i;
        EXPECT_EQ(boxes[i]->Text(), shown[i].second) << i;
    }
}

// Loading from a file that does not exist leaves the line edit's text alone. A list with no items,
// and so no current row, writes no key when saved.
TEST_F(MPubTest, FormStateFromAMissingFileKeepsTheControls)
{
    QLineEdit line(u"kept"_qs);
    line.setObjectName(u"Text1"_qs);
    QListWidget list;
    list.setObjectName(u"List"_qs);
    mPub::LoadFormState(m_file, {&line, &list}, true, {});
    EXPECT_EQ(line.text(), u"kept"_qs);
    mPub::SaveFormState(m_file, {&list}, false);
    EXPECT_EQ(stored(u"Form"_qs, u"LISTVIEW_List"_qs), u"<none>"_qs);
}

} // namespace

#include "mpub_test.moc"
