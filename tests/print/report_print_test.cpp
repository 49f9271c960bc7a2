/*
 * Tests turning a grid into a printed report. A sheet built from the grid keeps only visible
 * columns, merged headings and total lines, and the printer lays it out into a PDF while also
 * writing a print file with the same content. The PDF is checked through text and page information
 * from external tools: page count, headings repeated on each page, page orientation chosen by
 * width, readable character widths, and wide tables continued on further pages. Most printing
 * tests point the settings folder at a temporary directory. The last test answers modal dialogs
 * from a timer.
 */
#include "platform/grid/GridModel.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/ReportPrinter.h"
#include "platform/print/ReportSheet.h"
#include "platform/settings/UserSettings.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PdfTools.h"

#include <QDialog>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace GridCodes;

namespace {

// Two heading rows ("收入项目" over 运费 and 小计), a hidden key column, rows grouped by 到站 with
// a subtotal per destination and a grand total.
void fillReport(GridModel& grid, int rows)
{
    grid.SetFixedCols(0);
    // The format string names five columns and fills heading row 0, where the equal texts above
    // columns 2 and 3 are what merge into one heading.
    grid.SetFormatString(QStringLiteral("运单号|到站|收入项目|收入项目|key"));
    grid.SetRows(2);
    grid.SetFixedRows(2);
    const QStringList fields{QStringLiteral("运单号"), QStringLiteral("到站"), QStringLiteral("运费"), QStringLiteral("小计"),
                             QStringLiteral("key")};
    for (int col = 0; col < fields.size(); ++col)
        grid.SetTextMatrix(1, col, fields[col]);
    // Merging applies to fixed rows only. Row 0 merges equal neighbours, and columns 0 and 1 merge
    // downward, so 运单号 and 到站 each span both heading rows.
    grid.SetMergeCells(MergeFixedOnly);
    grid.SetMergeRow(0, true);
    for (int col = 0; col < 2; ++col)
        grid.SetMergeCol(col, true);
    // Column 4 holds per-row keys that must never print.
    grid.SetColHidden(4, true);
    grid.SetRows(2 + rows);
    for (int i = 0; i < rows; ++i) {
        // Waybill numbers are padded to five digits, so row 0 gets HZ00001.
        grid.SetTextMatrix(2 + i, 0, QStringLiteral("HZ%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        // The first half of the rows goes to 广州 and the rest to 深圳, keeping rows grouped by column
        // 1 as the subtotals need.
        grid.SetTextMatrix(2 + i, 1, i < rows / 2 ? QStringLiteral("广州") : QStringLiteral("深圳"));
        grid.SetTextMatrix(2 + i, 2, QStringLiteral("10.5"));
        grid.SetTextMatrix(2 + i, 3, QStringLiteral("12"));
        grid.SetTextMatrix(2 + i, 4, QStringLiteral("SECRET%1").arg(i));
    }
    for (int col : {2, 3}) {
        // For each amount column this adds a sum at each change of column 1, labelled with %s
        // replaced by the group text, then a grand total. With 4 rows, each group of 2 gives
        // 2×10.5 = 21 and 2×12 = 24, and the totals are 42 and 48, as the next test expects.
        grid.Subtotal(SubtotalSum, 1, col, {}, {}, {}, true, QStringLiteral("%s小计"), 1, true);
        grid.Subtotal(SubtotalSum, -1, col, {}, {}, {}, true, QStringLiteral("合计"));
    }
}

TEST(ReportPrintTest, SheetKeepsVisibleColumnsMergedHeadingsAndTotals)
{
    GridModel grid;
    fillReport(grid, 4);
    // The hidden key column is dropped, leaving 4 columns.
    const ReportSheet sheet = ReportSheet::FromGrid(grid);
    EXPECT_EQ(sheet.Columns(), 4);
    EXPECT_EQ(sheet.headingRows, 2);
    QStringList headings;
    for (const ReportSheet::Heading& h : sheet.headings)
        headings.append(QStringLiteral("%1@%2,%3 %4x%5").arg(h.text).arg(h.cells.x()).arg(h.cells.y()).arg(h.cells.width()).arg(h.cells.height()));
    QStringList expected{QStringLiteral("运单号@0,0 1x2"), QStringLiteral("到站@1,0 1x2"), QStringLiteral("收入项目@2,0 2x1"),
                         QStringLiteral("运费@2,1 1x1"), QStringLiteral("小计@3,1 1x1")};
    // Both lists are sorted because heading order is not part of what is checked.
    headings.sort();
    expected.sort();
    EXPECT_EQ(headings, expected);
    QStringList lines;
    for (const ReportSheet::Line& line : sheet.lines)
        lines.append((line.total ? QStringLiteral("*") : QString()) + line.cells.join(QLatin1Char('|')));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("HZ00001|广州|10.5|12"), QStringLiteral("HZ00002|广州|10.5|12"),
                                  QStringLiteral("*广州小计||21|24"), QStringLiteral("HZ00003|深圳|10.5|12"),
                                  QStringLiteral("HZ00004|深圳|10.5|12"), QStringLiteral("*深圳小计||21|24"),
                                  QStringLiteral("*合计||42|48")}));

}

TEST(ReportPrintTest, ThreeHundredRowsPrintOnSeveralPagesWithHeadingsOnEach)
{
    const QTemporaryDir dir;
    // Settings go to a not-yet-existing folder inside the temporary directory.
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    GridModel grid;
    fillReport(grid, 300);
    ReportPrinter printer(QStringLiteral("test"));
    printer.SetHeader(QStringLiteral("顺达货运"), QStringLiteral("0571-8888"));
    const QString prn = dir.filePath(QStringLiteral("Rpt201.prn"));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // The .prn path receives the print file that is loaded at the end, and the PDF path receives
    // the pages. The sub-title is wrapped in a carriage return and a tab and must still appear on
    // every page.
    ASSERT_TRUE(printer.SavePdf(prn, QStringLiteral("2026-03-05货物交接清单"), QStringLiteral("\r到站：广州\t"), grid,
                                QStringLiteral("*"), pdf))
        << printer.LastError().Message.toStdString();

    const int pages = PdfTools::Pages(pdf);
    EXPECT_GT(pages, 1);
    // The printer's own page count must agree with the PDF.
    EXPECT_EQ(printer.PageCount(), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfTools::Text(pdf, page);
        for (const QString& expected : {QStringLiteral("顺达货运"), QStringLiteral("2026-03-05货物交接清单"), QStringLiteral("到站：广州"),
                                        QStringLiteral("收入项目"), QStringLiteral("运单号"), QStringLiteral("运费"),
                                        QStringLiteral("第%1页共%2页").arg(page).arg(pages)})
            EXPECT_TRUE(PdfTools::Compact(text).contains(expected)) << "page " << page << " lacks " << expected.toStdString();
        // The hidden key column never reaches the PDF.
        EXPECT_FALSE(text.contains(QStringLiteral("SECRET"))) << "page " << page;
        // The grand total prints only on the last page.
        EXPECT_EQ(text.contains(QStringLiteral("合计")), page == pages) << "page " << page;
    }
    const QString all = PdfTools::Text(pdf);
    // Each group has 150 rows, giving subtotals of 150×10.5 = 1575 and 150×12 = 1800 and grand
    // totals of 3150 and 3600.
    for (const QString& expected : {QStringLiteral("HZ00001"), QStringLiteral("HZ00300"), QStringLiteral("广州小计"),
                                    QStringLiteral("深圳小计"), QStringLiteral("3150"), QStringLiteral("3600")})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString();

    PrintDocument file;
    ASSERT_TRUE(file.Load(prn));
    EXPECT_EQ(file.Section(1).FieldValue(QStringLiteral("标题")), QStringLiteral("2026-03-05货物交接清单"));
    // The print file's grid table holds 2 heading rows, 300 data rows and 3 total lines: two
    // subtotals and one grand total.
    EXPECT_EQ(file.Section(1).Table(QStringLiteral("grid"))->RowCount(), 2 + 300 + 3);
}

// A grid of one heading row: columns with the given headings, every row filled with cells.
void fillPlain(GridModel& grid, const QStringList& headings, const QStringList& cells, int rows)
{
    grid.SetFixedCols(0);
    grid.SetFormatString(headings.join(QLatin1Char('|')));
    grid.SetRows(1 + rows);
    // Every column gets width 300 whatever it holds, so in the tests below the content is wider
    // than the grid column.
    for (int col = 0; col < grid.Cols(); ++col) {
        grid.SetColWidth(col, 300);
        for (int row = 1; row <= rows; ++row)
            grid.SetTextMatrix(row, col, cells.value(col));
    }
}

// Words of a PDF as pdftotext -bbox gives them: text and width in points.
QList<std::pair<QString, double>> words(const QString& pdf)
{
    // A word's width is xMax minus xMin, and its y position is not captured.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QList<std::pair<QString, double>> result;
    for (auto it = word.globalMatch(PdfTools::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
         it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result.append({m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble()});
    }
    return result;
}

// Checks that every word of two or more Chinese characters is at least 7 pt wide per character
// and every long number at least half that (nothing squeezed or shrunk); returns how many words
// it measured.
int readableWords(const QString& pdf)
{
    constexpr double kReadable = 7.0;  // points per full-width character
    int measured = 0;
    for (const auto& [word, width] : words(pdf)) {
        // Only characters in U+4E00..U+9FFF count as Chinese, so a word mixing in digits or
        // punctuation is not measured.
        const bool cjk = std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
        const bool digits = std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); });
        if (cjk && word.size() >= 2) {
            EXPECT_GE(width / word.size(), kReadable) << word.toStdString();
            ++measured;
        } else if (digits && word.size() >= 11) {
            EXPECT_GE(width / word.size(), kReadable / 2) << word.toStdString();
            ++measured;
        }
    }
    return measured;
}

TEST(ReportPrintTest, NarrowReportsArePortraitWideOnesLandscape)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    const struct {
        int columns;
        const char* pageSize;
    } cases[] = {{4, "595 x 842 pts"}, {12, "842 x 595 pts"}};
    for (const auto& c : cases) {
        GridModel grid;
        fillPlain(grid, QStringList(c.columns, QStringLiteral("收货人地址")), QStringList(c.columns, QStringLiteral("杭州市西湖区")), 3);
        ReportPrinter printer(QStringLiteral("test"));
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        // Each case overwrites the same PDF before pdfinfo reads it.
        ASSERT_TRUE(printer.SavePdf(dir.filePath(QStringLiteral("Rpt1.prn")), QStringLiteral("t"), {}, grid, {}, pdf));
        const QString info = PdfTools::run(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.pageSize))) << info.toStdString();
    }
}

// Columns far narrower in the grid than their content: every number prints whole on one line,
// every character at least 7 pt wide (nothing squeezed or shrunk), long names wrap.
TEST(ReportPrintTest, NarrowColumnsPrintTheirWholeTextAtAReadableSize)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    GridModel grid;
    const QStringList cells{QStringLiteral("20261015000123"), QStringLiteral("冷冻水产品及调味品一批"), QStringLiteral("泡沫箱"),
                            QStringLiteral("12"), QStringLiteral("13905710001")};
    fillPlain(grid, {QStringLiteral("运单号"), QStringLiteral("货物名称"), QStringLiteral("包装"), QStringLiteral("件数"),
                     QStringLiteral("收货人电话")},
              cells, 5);
    ReportPrinter printer(QStringLiteral("test"));
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(printer.SavePdf(dir.filePath(QStringLiteral("Rpt1.prn")), QStringLiteral("t"), {}, grid, {}, pdf));
    EXPECT_EQ(PdfTools::Pages(pdf), 1);

    const QString text = PdfTools::Text(pdf);
    // The long number, the packaging text and the 11-digit number must appear whole once on each
    // of the 5 rows, never broken across lines.
    for (const QString& whole : {cells[0], cells[2], cells[4]})
        EXPECT_EQ(text.count(whole), 5) << whole.toStdString();
    // The goods name may wrap, so only its first five characters are counted, once per row.
    EXPECT_EQ(PdfTools::Compact(text).count(QStringLiteral("冷冻水产品")), 5);
    // More than 20 measured words shows that the width checks ran over real text.
    EXPECT_GT(readableWords(pdf), 20);
}

// Columns that do not fit across landscape A4 continue on a further page with the same rows;
// texts longer than a column wrap at the readable size.
TEST(ReportPrintTest, ColumnsWiderThanThePaperContinueOnFurtherPages)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    QStringList headings;
    QStringList cells;
    // Sixteen columns with numbered headings, each cell ending in its column number so every cell
    // is distinct.
    for (int col = 0; col < 16; ++col) {
        headings.append(QStringLiteral("项目%1").arg(col + 1));
        cells.append(QStringLiteral("浙江省杭州市第%1号").arg(col + 1));
    }
    GridModel grid;
    fillPlain(grid, headings, cells, 3);
    ReportPrinter printer(QStringLiteral("test"));
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(printer.SavePdf(dir.filePath(QStringLiteral("Rpt1.prn")), QStringLiteral("t"), {}, grid, {}, pdf));
    // Exactly two pages: the three rows fit on one page, so the second page holds only the columns
    // that overflow.
    ASSERT_EQ(PdfTools::Pages(pdf), 2);
    const QString first = PdfTools::Compact(PdfTools::Text(pdf, 1));
    const QString second = PdfTools::Compact(PdfTools::Text(pdf, 2));
    EXPECT_TRUE(first.contains(QStringLiteral("项目1"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("项目16"))) << second.toStdString();
    for (int col = 1; col <= 16; ++col) {
        const QString heading = QStringLiteral("项目%1").arg(col);
        // The lookahead keeps 项目1 from matching 项目10 to 项目16. Each heading must be on one page and
        // not the other.
        EXPECT_NE(QRegularExpression(heading + QStringLiteral("(?!\\d)")).match(first).hasMatch(),
                  QRegularExpression(heading + QStringLiteral("(?!\\d)")).match(second).hasMatch())
            << heading.toStdString() << " on exactly one page";
    }
    // All 16 cells of the 3 rows print once across the two pages.
    EXPECT_EQ(PdfTools::Compact(first + second).count(QStringLiteral("浙江省杭州市第")), 3 * 16);
    // No whole copy of the first column's cell text remains even after compacting, showing that
    // the cell wrapped.
    EXPECT_EQ(PdfTools::Compact(first + second).count(QStringLiteral("浙江省杭州市第1号")), 0) << "long cells wrap";
    EXPECT_GT(readableWords(pdf), 16);
}

TEST(ReportPrintTest, UnwritablePrintFileStopsThePrint)
{
    const QTemporaryDir dir;
    GridModel grid;
    fillReport(grid, 3);
    ReportPrinter printer(QStringLiteral("test"));
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    // The print file's folder does not exist, so printing stops before any PDF is made and the
    // error names the file.
    EXPECT_FALSE(printer.SavePdf(dir.filePath(QStringLiteral("no/folder/Rpt1.prn")), QStringLiteral("t"), {}, grid, {}, pdf));
    EXPECT_TRUE(printer.LastError().Message.contains(QStringLiteral("Rpt1.prn"))) << printer.LastError().Message.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// 打印设置 is the page set-up and then the print dialog: never the preview, whose own buttons
// would print and save PDF files. Each modal window is answered as it opens: the set-up is
// confirmed, any other is cancelled.
TEST(ReportPrintTest, SetUpLeadsToThePrintDialogNotThePreview)
{
    const QTemporaryDir dir;
    GridModel grid;
    fillReport(grid, 3);
    QStringList opened;
    // The timer also fires inside each modal dialog's event loop, which lets it answer dialogs
    // while SetupPrint is blocked.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&opened] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Any dialog that is neither a preview nor a print dialog is taken to be the page set-up.
        opened << QString::fromLatin1(qobject_cast<QPrintPreviewDialog*>(dialog) ? "preview"
                                      : qobject_cast<QPrintDialog*>(dialog)    ? "print"
                                                                               : "set-up");
        if (opened.last() == QLatin1String("set-up"))
            dialog->accept();
        else
            dialog->reject();
    });
    // Polls every 20 ms, and each tick without an active modal dialog does nothing.
    answer.start(20);
    // A separate application name keeps this test's saved settings in a file of its own, removed
    // at the end.
    ReportPrinter printer(QStringLiteral("orvel-test-setup"));
    const bool done = printer.SetupPrint(dir.filePath(QStringLiteral("Rpt1.prn")), QStringLiteral("t"), {}, grid, {});
    answer.stop();
    // Which dialogs appear depends on whether the machine has a printer installed.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // Without a printer the print dialog is not shown: the set-up ends with the reason.
        EXPECT_EQ(opened, QStringList{"set-up"});
        EXPECT_FALSE(done);
        EXPECT_EQ(printer.LastError().Message, QStringLiteral("没有可用的打印机"));
    } else {
        EXPECT_EQ(opened, QStringList({"set-up", "print"}));
        EXPECT_TRUE(done);
    }
    // This test does not redirect the settings folder, so the file SetupPrint saved is deleted by
    // hand.
    QFile::remove(UserSettings::FileName(QStringLiteral("orvel-test-setup")));
}

}  // namespace
