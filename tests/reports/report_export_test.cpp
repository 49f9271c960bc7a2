/*
 * Exports the standard reports of a new office through the CSV and XLSX writers and checks what
 * comes back. The CSV bytes are compared with golden files, and each workbook is read back through
 * XlsxDump as a JSON object holding the sheet name, freeze cell, merged ranges, bold rows and
 * typed cells. Each test gets its report from refreshed(), which opens it, hands it the layout
 * file for its program number, fills the given boxes and refreshes. The report's grid then goes
 * into one GridExportSheet, which feeds both writers. SetUp writes the standard layouts before any
 * report is opened.
 */
#include "ReportFixture.h"
#include "modules/reports/components/RPT_JLQD.h"
#include "modules/reports/components/RPT_YSKQD.h"
#include "modules/reports/components/RPT_YWQD.h"
#include "platform/contracts/ReportHeading.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/grid/export/CsvExport.h"
#include "platform/grid/export/GridExportSheet.h"
#include "platform/grid/export/XlsxExport.h"
#include "tests/support/XlsxDump.h"
#include "tools/schema/StandardData.h"
#include "tools/schema/StandardLayouts.h"

#include <QJsonArray>

namespace {

// These three bytes are put in front of the expected golden text, so a CSV file that does not
// start with them fails the comparison.
const QByteArray kBom("\xEF\xBB\xBF");
// Quote, comma, line break and Chinese in one shipper name.
const QString kHostileShipper = QStringLiteral("O\"Brien, 贸易\n二部");

}  // namespace

// The reports with the standard layouts of a new office, exported: the rows of the grid with
// their "<到站>小计" and "合计" rows, read back from CSV and from XLSX.
class ReportExportTest : public ReportTest {
protected:
    // The base SetUp runs first so that m_appDir exists. A fatal ASSERT here makes gtest skip the
    // test body, and the failure shows ErrorInfo's message.
    void SetUp() override
    {
        ReportTest::SetUp();
        ErrorInfo error;
        ASSERT_TRUE(StandardLayouts::Write(m_appDir.path(), &error)) << error.Message.toStdString();
    }

    // Opens a Report, passes it selfbb/RPT<program>.txt under the app folder, sets each listed box
    // index to its text, then refreshes. A failed Refresh is only a non-fatal EXPECT, so the
    // report is still returned and the caller's own checks still run.
    template <typename Report>
    std::unique_ptr<Report> refreshed(int program, const QList<QPair<int, QString>>& boxes)
    {
        std::unique_ptr<Report> report = open<Report>();
        report->DoGetFormStatus(m_appDir.filePath(QStringLiteral("selfbb/RPT%1.txt").arg(program)));
        for (const auto& [index, text] : boxes)
            report->Box(index)->SetText(text);
        EXPECT_TRUE(report->Refresh());
        return report;
    }
};

TEST_P(ReportExportTest, CsvOfEachReportMatchesItsGoldenFile)
{
    // Boxes 3 and 4 of the receivables report get the first and last day of one month. The other
    // two reports keep their default boxes.
    const QList<QPair<int, QString>> march{{3, QStringLiteral("2026-03-01")}, {4, QStringLiteral("2026-03-31")}};
    const struct {
        const char* golden;
        std::function<std::unique_ptr<NoteReport>()> make;
    } cases[] = {
        {"jlqd_day_by_destination.csv", [&] { return refreshed<RPT_JLQD>(StandardData::kHandoverReport, {}); }},
        {"yskqd_march_by_destination.csv", [&] { return refreshed<RPT_YSKQD>(StandardData::kReceivablesReport, march); }},
        {"ywqd_day_by_destination.csv", [&] { return refreshed<RPT_YWQD>(StandardData::kBusinessReport, {}); }},
    };
    for (const auto& c : cases) {
        // The three cases share one test, so SCOPED_TRACE tags every failure in this iteration
        // with the golden file name.
        SCOPED_TRACE(c.golden);
        const std::unique_ptr<NoteReport> report = c.make();
        const QString file = m_appDir.filePath(QStringLiteral("export.csv"));
        ErrorInfo error;
        ASSERT_TRUE(CsvExport::Write(GridExportSheet(report->Grid()->Grid()), file, &error)) << error.Message.toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Comparing std::string values makes a mismatch print both byte sequences. The expected
        // bytes are the golden text encoded as UTF-8 behind kBom.
        EXPECT_EQ(written.readAll().toStdString(), (kBom + GoldenCsv(QString::fromLatin1(c.golden)).toUtf8()).toStdString());
    }
}

TEST_P(ReportExportTest, AShipperWithQuoteCommaAndLineBreakSurvivesCsvAndXlsx)
{
    // The shipper name goes in as a bound parameter, so its quote, comma and line break reach
    // A002's row unchanged.
    bound(QStringLiteral("update cnote set fromName=? where cnoteNumber='A002'"), {kHostileShipper});
    const auto report = refreshed<RPT_JLQD>(StandardData::kHandoverReport, {});
    const GridExportSheet sheet(report->Grid()->Grid());
    const QString csv = QString::fromUtf8(CsvExport::Text(sheet));
    // In the CSV the field is wrapped in double quotes, its inner quote is doubled, and its comma
    // and line break stay inside the quotes. The leading \n shows that the field begins a row.
    EXPECT_TRUE(csv.contains(QStringLiteral("\n\"O\"\"Brien, 贸易\n二部\",A002,上海,")));

    const QString file = m_appDir.filePath(QStringLiteral("export.xlsx"));
    ErrorInfo error;
    ASSERT_TRUE(XlsxExport::Write(sheet, ReportHeading::Of(*report), file, &error)) << error.Message.toStdString();
    // Each row is a JSON array of cells, and each cell is an array that starts with a type tag.
    const QJsonArray rows = XlsxDump(file).value(QStringLiteral("rows")).toArray();
    // Title, subtitle, two header rows, then A001 and A002 to 上海.
    ASSERT_GT(rows.size(), 5);
    // Index 5 is the sixth row, the one for A002. Its first cell must be a string cell tagged "s"
    // holding the name exactly, line break included.
    EXPECT_EQ(rows.at(5).toArray().at(0), QJsonValue(QJsonArray{QStringLiteral("s"), kHostileShipper}));
}

// The handover list as a workbook: title rows, merged headings, numbers as numbers, bold
// subtotal and total rows, the title and header rows frozen.
TEST_P(ReportExportTest, HandoverListAsWorkbook)
{
    const auto report = refreshed<RPT_JLQD>(StandardData::kHandoverReport, {});
    const QString file = m_appDir.filePath(QStringLiteral("export.xlsx"));
    ErrorInfo error;
    ASSERT_TRUE(XlsxExport::Write(GridExportSheet(report->Grid()->Grid()), ReportHeading::Of(*report), file, &error))
        << error.Message.toStdString();
    const QJsonObject book = XlsxDump(file);
    ASSERT_FALSE(book.contains(QStringLiteral("error"))) << book.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_EQ(book.value(QStringLiteral("sheet")).toString(), QStringLiteral("货物交接清单"));
    // A5 freezes rows 1 to 4: the title, the subtitle and the two header rows.
    EXPECT_EQ(book.value(QStringLiteral("freeze")).toString(), QStringLiteral("A5"));
    // I3:K3 and L3:N3 are headings grouped across row 3. The loop adds the other 14 columns from A
    // to T, each merged down rows 3 and 4.
    QStringList merged{QStringLiteral("A1:T1"), QStringLiteral("A2:T2"), QStringLiteral("I3:K3"), QStringLiteral("L3:N3")};
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G", "H", "O", "P", "Q", "R", "S", "T"})
        merged << QString::fromLatin1(col) + QStringLiteral("3:") + QString::fromLatin1(col) + QStringLiteral("4");
    // Sorting as strings puts A1:T1 before A2:T2 before A3:A4, and both sides are joined with
    // spaces, so the expected list must be in that order.
    merged.sort();
    EXPECT_EQ(book.value(QStringLiteral("merged")).toVariant().toStringList().join(u' ').toStdString(), merged.join(u' ').toStdString());
    // Bold rows are 1-based: the title row 1, header rows 3 and 4, the 上海小计 row 8, row 12, and the
    // 合计 row 13. The subtitle row 2 is not bold.
    EXPECT_EQ(book.value(QStringLiteral("bold")).toVariant().toList(), QVariantList({1, 3, 4, 8, 12, 13}));

    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    // The 13 rows are four heading rows plus nine rows of data, subtotals and the total.
    ASSERT_EQ(rows.size(), 13);
    // The row is 1-based, as in the spreadsheet, and the column is 0-based, so {5, 17} means row
    // 5, column R.
    auto cell = [&](int row, int col) { return rows.at(row - 1).toArray().at(col); };
    // A numeric cell must come back tagged "n" with the General format, not as text.
    auto number = [](double value) { return QJsonValue(QJsonArray{QStringLiteral("n"), value, QStringLiteral("General")}); };
    auto text = [](const char* value) { return QJsonValue(QJsonArray{QStringLiteral("s"), QString::fromUtf8(value)}); };
    // The figures agree with each other: in column E the total of 19 is row 8's 10 plus row 12's
    // 9, and in column G 1777.68 minus row 12's 1734.43 leaves 43.25.
    const struct {
        int row;
        int col;
        QJsonValue expected;
    } cells[] = {
        {1, 0, text("货物交接清单")},
        {2, 0, text("日期：2026-03-15")},
        {3, 8, text("收入项目")},
        {4, 8, text("运费")},
        {5, 1, text("A001")},
        {5, 4, number(4)},
        {5, 6, number(30.75)},
        {5, 8, number(100.1)},
        {5, 17, number(138)},
        {8, 0, text("上海小计")},
        {8, 4, number(10)},
        {8, 8, number(180.3)},
        {10, 1, text("A004")},
        {10, 4, number(0)},
        {12, 4, number(9)},
        {12, 6, number(1734.43)},
        {13, 0, text("合计")},
        {13, 4, number(19)},
        {13, 6, number(1777.68)},
        {13, 8, number(275.9)},
    };
    // All cells share one EXPECT, so the row and column are streamed on failure.
    for (const auto& c : cells)
        EXPECT_EQ(cell(c.row, c.col), c.expected) << "row " << c.row << " col " << c.col;
}

ORVEL_OFFICE_ENGINES(ReportExportTest);
