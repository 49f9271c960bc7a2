/*
 * Checks the printing side of the note reports. It covers the title and subtitle each report
 * builds from its boxes, where the print file lives, how preview, print and setup reach a
 * RecordingPrintPresenter, the PDF of a handover list with subtotals, and the one error raised
 * when the print folder is blocked. openReport initialises a report with m_system and kNoteProgram
 * and then fills its boxes. Titles can therefore be read without refreshing, and tests that need
 * data call Refresh themselves. After a print command, PrintDocument can load the print file from
 * selfPrn/Rpt<program>.prn under the app folder.
 */
#include "ReportFixture.h"
#include "modules/reports/components/RPT_JLQD.h"
#include "modules/reports/components/RPT_YSKQD.h"
#include "modules/reports/components/RPT_YWQD.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/print/PrintDocument.h"
#include "tests/support/PdfTools.h"
#include "tests/support/RecordingPrintPresenter.h"

namespace {

class ReportPrintingTest : public ReportTest {
protected:
    // Init runs before any Box access. Each pair then sets the box at that index to its text.
    std::unique_ptr<NoteReport> openReport(const ReportFactory& make, const QList<QPair<int, QString>>& boxes = {})
    {
        std::unique_ptr<NoteReport> report = make();
        report->Init(&m_system, kNoteProgram);
        for (const auto& [index, text] : boxes)
            report->Box(index)->SetText(text);
        return report;
    }

    // Builds the same selfPrn/Rpt<program>.prn path that PrintFileName is expected to give for
    // kNoteProgram.
    QString printFile() const { return m_appDir.filePath(QStringLiteral("selfPrn/Rpt%1.prn").arg(kNoteProgram)); }
};

TEST_P(ReportPrintingTest, TitlesAndSubtitlesComeFromTheBoxes)
{
    const QString d1 = QStringLiteral("2026-03-01");
    const QString d2 = QStringLiteral("2026-03-31");
    // Every subtitle starts with \r. The handover list puts its box 1 date before its title. It
    // writes 到站 followed by a tab, and drops the 发站 part when box 3 is empty. The business report
    // puts box 3 before box 1 in its title. The receivables report gives its date range a tab-led
    // line of its own and puts 托运单位 after it.
    const struct {
        const char* name;
        ReportFactory make;
        QList<QPair<int, QString>> boxes;
        QString title;
        QString subtitle;
    } cases[] = {
        {"jlqd empty", factory<RPT_JLQD>(), {}, QStringLiteral("货物交接清单"), QStringLiteral("\r")},
        {"jlqd destination", factory<RPT_JLQD>(), {{1, d1}, {4, QStringLiteral("广州")}}, d1 + QStringLiteral("货物交接清单"),
         QStringLiteral("\r到站：广州\t")},
        {"jlqd both", factory<RPT_JLQD>(), {{1, d1}, {3, QStringLiteral("北京")}, {4, QStringLiteral("广州")}},
         d1 + QStringLiteral("货物交接清单"), QStringLiteral("\r到站：广州\t发站：北京")},
        {"jlqd start", factory<RPT_JLQD>(), {{3, QStringLiteral("北京")}}, QStringLiteral("货物交接清单"), QStringLiteral("\r发站：北京")},
        {"ywqd empty", factory<RPT_YWQD>(), {}, QStringLiteral("营业报表"), QStringLiteral("\r")},
        {"ywqd both", factory<RPT_YWQD>(), {{1, d1}, {3, QStringLiteral("天津")}}, QStringLiteral("天津") + d1 + QStringLiteral("营业报表"),
         QStringLiteral("\r")},
        {"yskqd empty", factory<RPT_YSKQD>(), {}, QStringLiteral("应收款清单"), QStringLiteral("\r")},
        {"yskqd range", factory<RPT_YSKQD>(), {{3, d1}, {4, d2}}, QStringLiteral("应收款清单"),
         QStringLiteral("\r\t托运日期：从 2026-03-01 到 2026-03-31\r")},
        {"yskqd from", factory<RPT_YSKQD>(), {{3, d1}}, QStringLiteral("应收款清单"), QStringLiteral("\r\t托运日期：从 2026-03-01 开始\r")},
        {"yskqd to", factory<RPT_YSKQD>(), {{4, d2}, {1, QStringLiteral("O'Brien 贸易")}}, QStringLiteral("应收款清单"),
         QStringLiteral("\r\t托运日期：到 2026-03-31 结束\r托运单位：O'Brien 贸易")},
        {"yskqd shipper", factory<RPT_YSKQD>(), {{1, QStringLiteral("华联商贸")}}, QStringLiteral("应收款清单"),
         QStringLiteral("\r托运单位：华联商贸")},
    };
    for (const auto& c : cases) {
        // The titles are read straight after openReport, with no Refresh, so they depend only on
        // the boxes.
        const ReportTitles titles = openReport(c.make, c.boxes)->PrintTitles();
        EXPECT_EQ(titles.title, c.title) << c.name;
        EXPECT_EQ(titles.subtitle, c.subtitle) << c.name;
    }
}

TEST_P(ReportPrintingTest, PrintFileLiesInSelfPrnWithOneSeparator)
{
    // With or without a trailing slash on the app path, exactly one separator must come before
    // selfPrn.
    for (const QString& appPath : {m_appDir.path(), m_appDir.path() + QStringLiteral("/")})
        EXPECT_EQ(NoteReport::PrintFileName(appPath, 650002), m_appDir.filePath(QStringLiteral("selfPrn/Rpt650002.prn")));
    EXPECT_TRUE(QDir(m_appDir.filePath(QStringLiteral("selfPrn"))).exists());
}

TEST_P(ReportPrintingTest, EachCommandRunsItsModeAndReturnsFalse)
{
    RecordingPrintPresenter presenter;
    // The company name and phone set in UserInfo must show up in the printed PDF.
    m_system.UserInfo().SetValue(QStringLiteral("zt_coname"), QStringLiteral("顺达货运"));
    m_system.UserInfo().SetValue(QStringLiteral("zt_phone"), QStringLiteral("0571-8888"));
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_YWQD>(), {{3, QStringLiteral("天津")}});
    ASSERT_TRUE(report->Refresh());
    // The spy is attached after Refresh, so it counts only errors raised by the print commands.
    QSignalSpy errors(report.get(), &ComponentBase::ErrMessage);
    const struct {
        bool (NoteReport::*command)();
        PrintMode mode;
    } cases[] = {{&NoteReport::PrintPreview, PrintMode::Preview}, {&NoteReport::DoPrint, PrintMode::Print},
                 {&NoteReport::PrintSetup, PrintMode::Setup}};
    for (const auto& c : cases) {
        presenter.modes.clear();
        // Calls the command through its member pointer. Each command must return false and record
        // exactly its own mode, because modes is cleared first.
        EXPECT_FALSE((report.get()->*c.command)());
        EXPECT_EQ(presenter.modes, QList<PrintMode>{c.mode});
    }
    EXPECT_EQ(errors.count(), 0);
    const QString text = PdfTools::Text(presenter.LastPdf());
    // The PDF must hold the title built from box 3, the two UserInfo values, and text from the
    // refreshed rows.
    for (const QString& expected : {QStringLiteral("天津2026-03-15营业报表"), QStringLiteral("顺达货运"), QStringLiteral("0571-8888"),
                                    QStringLiteral("A011"), QStringLiteral("远东物流")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    PrintDocument file;
    ASSERT_TRUE(file.Load(printFile()));
    // Section 1 of the written print file carries the same title in its 标题 field.
    EXPECT_EQ(file.Section(1).FieldValue(QStringLiteral("标题")), QStringLiteral("天津2026-03-15营业报表"));
}

TEST_P(ReportPrintingTest, HandoverListWithSubtotalsPrintsAsShown)
{
    writeLayout(2, {4, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_JLQD>());
    // The layout written by writeLayout is applied before Refresh, so the PDF uses its columns.
    report->DoGetFormStatus(layoutFile());
    ASSERT_TRUE(report->Refresh());
    const QString pdf = m_appDir.filePath(QStringLiteral("jlqd.pdf"));
    ASSERT_TRUE(report->SavePdf(pdf));
    EXPECT_EQ(PdfTools::Pages(pdf), 1);
    const QString text = PdfTools::Text(pdf);
    for (const QString& expected : {QStringLiteral("2026-03-15货物交接清单"), QStringLiteral("收入项目"), QStringLiteral("付款方式"),
                                    QStringLiteral("收货联系人"), QStringLiteral("O'Brien 贸易"), QStringLiteral("布匹 机械"),
                                    QStringLiteral("上海小计"), QStringLiteral("广州小计"), QStringLiteral("合计"),
                                    QStringLiteral("1777.68"), QStringLiteral("281.9")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The page footer is matched against PdfTools::Compact of the text, not the raw extracted
    // text.
    EXPECT_TRUE(PdfTools::Compact(text).contains(QStringLiteral("第1页共1页")));
    // 650001 must not appear: the key columns are hidden and must stay off the page.
    EXPECT_FALSE(text.contains(QStringLiteral("650001"))) << "the hidden key columns print";
}

TEST_P(ReportPrintingTest, AnUnwritablePrintFolderIsReportedOnceAndNothingPrints)
{
    RecordingPrintPresenter presenter;
    // A plain file named selfPrn sits where the folder would go, so nothing can be written under
    // it.
    QFile blocker(m_appDir.filePath(QStringLiteral("selfPrn")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_YSKQD>());
    QSignalSpy errors(report.get(), &ComponentBase::ErrMessage);
    // DoPrint fails before reaching the presenter, so no mode is recorded.
    EXPECT_FALSE(report->DoPrint());
    EXPECT_TRUE(presenter.modes.isEmpty());
    // Exactly one ErrMessage is expected. Its text starts with the component name and the action,
    // and its second argument is checked as it stands.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors[0][0].toString().startsWith(QStringLiteral("RPT_YSKQD-->Print::cannot write "))) << errors[0][0].toString().toStdString();
    EXPECT_EQ(errors[0][1].toInt(), 8);
}

// Runs the suite on SQLite only and names each instance with EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, ReportPrintingTest, ::testing::Values(TestEngine::Sqlite),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
