/*
 * Tests the waybill print path. note() builds a sample PrintDocument and hands it to
 * WaybillLayout, which adds a totals row to the goods table. PrintEngine then renders the layout
 * to PDF, using the page setup looked up by print file name. The PDF tests read the file back
 * through PdfTools to check the page count, the text on each page and the barcodes. Tests that
 * depend on page setup first point ORVEL_SETTINGS_DIR into their own temporary folder, so saved
 * setups stay inside the test.
 */
#include "platform/print/PrintEngine.h"
#include "modules/cnote/print/WaybillLayout.h"
#include "platform/settings/UserSettings.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a sample note in section 1 with fourteen fields and a kvGrid goods table. A field whose
// value is empty takes number instead. 单位 and 电话 each appear twice and are added in this order.
PrintDocument note(const QString& number)
{
    PrintDocument doc;
    PrintSection& s = doc.Section(1);
    const char* fields[][2] = {{"运单号", ""}, {"托运日期", "2026-03-05"}, {"发站", "杭州"}, {"到站", "广州"},
                               {"单位", "杭州丝绸厂"}, {"电话", "0571-1234"}, {"单位", "广州百货公司"}, {"电话", "020-5678"},
                               {"运费", "120.5"}, {"小计", "130.5"}, {"现金", "100"}, {"欠款", "30.5"},
                               {"制单人", "王小明"}, {"制单日期", "2026-03-05"}};
    for (const auto& f : fields)
        s.AddField(QString::fromUtf8(f[0]), f[1][0] ? QString::fromUtf8(f[1]) : number);
    // The table is five columns by four rows: one header row plus three goods rows. SetCell takes
    // the column first, then the row.
    PrintTable& goods = s.AddTable(QStringLiteral("kvGrid"), 5, 4);
    // The trailing spaces in the header, the empty 重量 cell and the *** 包装 cell are inputs that
    // GoodsWithTotals must trim or skip.
    const char* cells[][5] = {{"行号", "货物名称   ", "件数", "包装", "重量"},
                              {"1", "丝绸", "3", "木箱", "12.25"},
                              {"2", "茶叶", "2", "纸箱", ""},
                              {"3", "瓷器", "1", "***", "0.5"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            goods.SetCell(col, row, QString::fromUtf8(cells[row][col]));
    return doc;
}

TEST(WaybillPrintTest, GoodsTotalsSumTheNumberColumns)
{
    // The three goods rows under the header, plus the totals row, make five rows.
    const PrintTable table = WaybillLayout::GoodsWithTotals(note(QStringLiteral("X1")).Section(1));
    ASSERT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Row(0)[1], QStringLiteral("货物名称"));
    // 件数 sums 3+2+1 to 6. 重量 sums 12.25+0.5 to 12.75, skipping the empty cell. 行号 reads 合计, and
    // the text columns, including 包装 with its ***, stay empty.
    EXPECT_EQ(table.Row(4), (QStringList{QStringLiteral("合计"), QString(), QStringLiteral("6"), QString(), QStringLiteral("12.75")}));

    // A section without a kvGrid table yields no rows at all, not even a totals row.
    PrintDocument none;
    EXPECT_EQ(WaybillLayout::GoodsWithTotals(none.Section(1)).RowCount(), 0);
}

TEST(WaybillPrintTest, PdfCarriesTheNoteOnEveryCopyAndABarcodeOfTheNumber)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    // Three copy captions give three pages, one per copy. No captions give a single page.
    const struct {
        const char* number;
        QStringList copies;
        int pages;
    } cases[] = {
        {"HZ20260305-017", {QStringLiteral("第一联 存根"), QStringLiteral("第二联 托运人"), QStringLiteral("第三联 收货人")}, 3},
        {"A1", {}, 1},
    };
    for (const auto& c : cases) {
        const QString number = QString::fromLatin1(c.number);
        WaybillLayout layout(note(number), {QStringLiteral("顺达货运"), QStringLiteral("0571-8888"), c.copies});
        // The print file name 101.txt is the key under which page setup is looked up.
        PrintEngine engine(layout, QStringLiteral("test"), QStringLiteral("101.txt"));
        const QString pdf = dir.filePath(number + QStringLiteral(".pdf"));
        ErrorInfo error;
        ASSERT_TRUE(engine.WritePdf(pdf, &error)) << error.Message.toStdString();
        EXPECT_EQ(PdfTools::Pages(pdf), c.pages);
        for (int page = 1; page <= c.pages; ++page) {
            const QString text = PdfTools::Text(pdf, page);
            // Every page repeats the whole note, including the computed totals 12.75 and 小计 130.5.
            for (const QString& expected : {number, QStringLiteral("托运单"), QStringLiteral("顺达货运"), QStringLiteral("杭州丝绸厂"),
                                            QStringLiteral("广州百货公司"), QStringLiteral("丝绸"), QStringLiteral("瓷器"),
                                            QStringLiteral("合计"), QStringLiteral("12.75"), QStringLiteral("130.5"),
                                            QStringLiteral("王小明")})
                EXPECT_TRUE(text.contains(expected)) << c.number << " page " << page << " lacks " << expected.toStdString();
            // Page n must carry the n-th copy caption.
            if (!c.copies.isEmpty())
                EXPECT_TRUE(text.contains(c.copies[page - 1])) << text.toStdString();
        }
        // The barcodes read from the file must form a list holding just the note number.
        EXPECT_EQ(PdfTools::Barcodes(pdf), QStringList{number});
    }
}

// What the consignee pays on delivery, the insured value, 提货方式 and receipt ticks and the places
// to sign are on paper; only the ticked boxes carry a tick.
TEST(WaybillPrintTest, PaperShowsCollectionInsuranceTicksAndSignatures)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    PrintDocument doc = note(QStringLiteral("D4"));
    PrintSection& s = doc.Section(1);
    const char* fields[][2] = {{"向收货人代收货款", "860"}, {"向收货人代收运费", "45.5"}, {"签收人姓名", "赵大海"},
                               {"签收人证件号", "330102199001011234"}, {"自提", ""}, {"直送", "√"}, {"签回单", "√"}, {"打收条", ""}};
    for (const auto& f : fields)
        s.AddField(QString::fromUtf8(f[0]), QString::fromUtf8(f[1]));
    PrintTable& goods = *s.Table(QStringLiteral("kvGrid"));
    // Builds a copy of the goods table with one more column. Its header is 货物保价(元) with trailing
    // spaces, and row r holds r*100, so the three goods rows add up to 600.
    PrintTable insured(goods.Name(), goods.ColumnCount() + 1, goods.RowCount());
    for (int row = 0; row < goods.RowCount(); ++row) {
        for (int col = 0; col < goods.ColumnCount(); ++col)
            insured.SetCell(col, row, goods.Cell(col, row));
        insured.SetCell(goods.ColumnCount(), row, row == 0 ? QStringLiteral("货物保价(元)  ") : QString::number(row * 100));
    }
    // Assigning through the reference replaces the kvGrid table inside the section itself.
    goods = insured;
    WaybillLayout layout(doc, {});
    PrintEngine engine(layout, QStringLiteral("test"), QStringLiteral("101.txt"));
    const QString pdf = dir.filePath(QStringLiteral("d4.pdf"));
    ASSERT_TRUE(engine.WritePdf(pdf));
    // The expectations below are matched against the compacted text of the whole file, not page by
    // page.
    const QString text = PdfTools::Compact(PdfTools::Text(pdf));
    for (const char* expected : {"向收货人代收货款：860", "向收货人代收运费：45.5", "货物保价：600", "提货方式：", "√直送", "√签回单",
                                 "托运人签字：", "收货人签字：", "签收人：赵大海", "证件号：330102199001011234", "日期："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in " << text.toStdString();
    // Only 直送 and 签回单 are ticked, so exactly two ticks may appear. The empty 自提 and 打收条 boxes must
    // print none.
    EXPECT_EQ(text.count(QStringLiteral("√")), 2) << text.toStdString();
}

// Every name below holds an ideograph whose glyph the CJK fonts share with a radical (青 ⻘,
// 示 ⽰, 一 ⼀, 小 ⼩, 长 ⻓, 门 ⻔, 食 ⻝, 见 ⻅, 马 ⻢): the PDF's text must be the text printed.
TEST(WaybillPrintTest, PdfTextIsTheTextPrintedNotTheRadicalsOfTheSameGlyphs)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    PrintDocument doc;
    PrintSection& s = doc.Section(1);
    const QStringList names{QStringLiteral("青岛"), QStringLiteral("长春"), QStringLiteral("青岛示范一号物流"),
                            QStringLiteral("厦门见马食品"), QStringLiteral("小麦一级")};
    s.AddField(QStringLiteral("运单号"), QStringLiteral("QD-1"));
    s.AddField(QStringLiteral("发站"), names[0]);
    s.AddField(QStringLiteral("到站"), names[1]);
    s.AddField(QStringLiteral("单位"), names[2]);
    s.AddField(QStringLiteral("单位"), names[3]);
    PrintTable& goods = s.AddTable(QStringLiteral("kvGrid"), 2, 2);
    goods.SetCell(0, 0, QStringLiteral("行号"));
    goods.SetCell(1, 0, QStringLiteral("货物名称"));
    goods.SetCell(0, 1, QStringLiteral("1"));
    goods.SetCell(1, 1, names[4]);
    // names[2] is also passed as the layout's company, so that name reaches the page through the
    // layout options as well.
    WaybillLayout layout(doc, {names[2], QString(), {}});
    PrintEngine engine(layout, QStringLiteral("test"), QStringLiteral("101.txt"));
    const QString pdf = dir.filePath(QStringLiteral("qd.pdf"));
    ASSERT_TRUE(engine.WritePdf(pdf));
    const QString text = PdfTools::Compact(PdfTools::Text(pdf));
    for (const QString& name : names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << " not in " << text.toStdString();
}

TEST(WaybillPrintTest, PageSetUpOfThePrintFileDecidesThePaper)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    WaybillLayout layout(note(QStringLiteral("B2")), {});
    PageSetup setup;
    setup.paper = QPageSize::A4;
    setup.orientation = QPageLayout::Portrait;
    setup.offsetX = 5;
    // The setup is saved under a full path but looked up below by the bare name 102.txt, so only
    // the file name selects it.
    setup.Save(QStringLiteral("test"), QStringLiteral("/any/folder/102.txt"));

    // 101.txt has no saved setup here, so the engine falls back to its default of A5 landscape.
    const PrintEngine a5(layout, QStringLiteral("test"), QStringLiteral("101.txt"));
    EXPECT_EQ(a5.PageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(a5.PageLayout().orientation(), QPageLayout::Landscape);
    PrintEngine a4(layout, QStringLiteral("test"), QStringLiteral("102.txt"));
    EXPECT_EQ(a4.PageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(a4.PageLayout().orientation(), QPageLayout::Portrait);
    // The loaded setup must equal the saved one in full, offsetX included.
    EXPECT_EQ(a4.Setup(), setup);

    const QString pdf = dir.filePath(QStringLiteral("a4.pdf"));
    ASSERT_TRUE(a4.WritePdf(pdf));
    // pdfinfo's output must name A4 as the page size.
    EXPECT_TRUE(PdfTools::run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("(A4)")));
}

TEST(WaybillPrintTest, UnreadablePageSetUpValuesKeepTheDefaults)
{
    const QTemporaryDir dir;
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    const QString section = PageSetup::Section(QStringLiteral("101.txt"));
    // Each key gets a value stored as text. Loading must still equal a default PageSetup, so none
    // of these values may be taken.
    const char* values[][2] = {{"paper", "A99"}, {"orientation", "sideways"}, {"margins", "1,2,x,4"}, {"offset", "3"}};
    for (const auto& v : values)
        UserSettings::Save(QStringLiteral("test"), section, QString::fromLatin1(v[0]), QString::fromLatin1(v[1]));
    EXPECT_EQ(PageSetup::Load(QStringLiteral("test"), QStringLiteral("101.txt")), PageSetup());
}

TEST(WaybillPrintTest, UnwritablePdfFailsAndKeepsNoPartialFile)
{
    const QTemporaryDir dir;
    WaybillLayout layout(note(QStringLiteral("C3")), {});
    PrintEngine engine(layout, QStringLiteral("test"), QStringLiteral("101.txt"));
    // The folder missing does not exist, so the write must fail and report the file name.
    const QString pdf = dir.filePath(QStringLiteral("missing/x.pdf"));
    ErrorInfo error;
    EXPECT_FALSE(engine.WritePdf(pdf, &error));
    EXPECT_TRUE(error.Message.contains(QStringLiteral("x.pdf"))) << error.Message.toStdString();
    // A failed write must leave no .part file beside the target.
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
}

}  // namespace
