/*
 * Checks the three note reports, RPT_JLQD, RPT_YSKQD and RPT_YWQD, against the fixture's notes.
 * Each test builds a report through a factory, initialises it with kNoteProgram, types into its
 * boxes and, when it needs a layout, loads one with DoGetFormStatus before calling Refresh. It
 * then inspects the grid, the boxes and the ErrMessage, Detaile and CurrentDocumentChanged
 * signals. NoteReportFailureTest injects a failing select or a throwing slot and checks that
 * Refresh reports a single error and keeps only the header rows.
 */
#include "ReportFixture.h"
#include "modules/reports/components/RPT_JLQD.h"
#include "modules/reports/components/RPT_YSKQD.h"
#include "modules/reports/components/RPT_YWQD.h"
#include "modules/reports/framework/ReportCondition.h"
#include "platform/Twips.h"
#include "platform/controls/kvTxt_S.h"
#include "tools/schema/StandardLayouts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QTableView>
#include <QWheelEvent>

#include <functional>
#include <stdexcept>

namespace {

// These are the column numbers that writeLayout totals; the tests always group on column 2.
const QList<int> kDailyTotals{4, 6, 7, 8, 9, 10, 11, 12, 13, 14};
const QList<int> kReceivableTotals{4, 6, 7, 8, 9};

}  // namespace

class NoteReportTest : public ReportTest {
protected:
    // Unlike the fixture's open<Report>, this returns the base type, so one helper serves every
    // factory in a case table.
    std::unique_ptr<NoteReport> openReport(const ReportFactory& make)
    {
        std::unique_ptr<NoteReport> report = make();
        report->Init(&m_system, kNoteProgram);
        return report;
    }

    // Each pair is a box index and a text. The same index means different fields in different
    // reports: 3 and 4 are stations in RPT_JLQD but dates in RPT_YSKQD.
    static void fill(NoteReport& report, const QList<QPair<int, QString>>& boxes)
    {
        for (const auto& [index, text] : boxes)
            report.Box(index)->SetText(text);
    }

    static GridModel& grid(NoteReport& report) { return report.Grid()->Grid(); }
};

// Each report's grid after a refresh, with and without a layout grouping by 到站.
TEST_P(NoteReportTest, RefreshMatchesGoldenGrid)
{
    const QString march = QStringLiteral("2026-03-01");
    const QString marchEnd = QStringLiteral("2026-03-31");
    // The standard-layout case expects the same golden file as the hand-written layout that groups
    // on column 2 with kDailyTotals.
    const struct {
        const char* golden;
        ReportFactory make;
        QList<QPair<int, QString>> boxes;
        QList<int> totals;  // empty: no layout
        bool standardLayout = false;  // the layout init-db writes
    } cases[] = {
        {"jlqd_day.csv", factory<RPT_JLQD>(), {}, {}},
        {"jlqd_day_by_destination.csv", factory<RPT_JLQD>(), {}, kDailyTotals},
        {"jlqd_day_by_destination.csv", factory<RPT_JLQD>(), {}, {}, true},
        {"jlqd_beijing_guangzhou.csv", factory<RPT_JLQD>(), {{3, QStringLiteral("北京")}, {4, QStringLiteral("广州")}}, {}},
        {"yskqd_march.csv", factory<RPT_YSKQD>(), {{3, march}, {4, marchEnd}}, {}},
        {"yskqd_march_by_destination.csv", factory<RPT_YSKQD>(), {{3, march}, {4, marchEnd}}, kReceivableTotals},
        {"yskqd_quoted_shipper.csv", factory<RPT_YSKQD>(), {{1, QStringLiteral("O'Brien 贸易")}, {3, march}, {4, marchEnd}}, {}},
        {"ywqd_day.csv", factory<RPT_YWQD>(), {}, {}},
        {"ywqd_day_by_destination.csv", factory<RPT_YWQD>(), {{3, QStringLiteral("天津")}}, kDailyTotals},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Without this removal, the previous case's layout would carry over. Cases without totals
        // then pass a missing layout file to DoGetFormStatus.
        QFile::remove(layoutFile());
        if (!c.totals.isEmpty())
            writeLayout(2, c.totals);
        ErrorInfo error;
        // The condition short-circuits, so StandardLayouts::Write runs only in the standard-layout
        // case, and its error text is printed if it fails.
        ASSERT_TRUE(!c.standardLayout || StandardLayouts::Write(m_appDir.path(), &error)) << error.Message.toStdString();
        std::unique_ptr<NoteReport> report = openReport(c.make);
        fill(*report, c.boxes);
        report->DoGetFormStatus(c.standardLayout ? m_appDir.filePath(QStringLiteral("selfbb/RPT650002.txt")) : layoutFile());
        ASSERT_TRUE(report->Refresh());
        EXPECT_EQ(VisibleCsv(grid(*report)).toStdString(), GoldenCsv(QString::fromLatin1(c.golden)).toStdString());
    }
}

// The station boxes accept a station that a note uses and refuse any other with the box's text.
TEST_P(NoteReportTest, StationBoxesAcceptKnownStationsAndRefuseOthers)
{
    // Traced on the data: 天津 is a start station (notes 3 and 10) but no note's end station, and 广州
    // is an end station but no note's start station. So each is accepted in one box and refused in
    // the other.
    const struct {
        ReportFactory make;
        int box;
        const char* typed;
        const char* error;  // empty: accepted
    } cases[] = {
        {factory<RPT_JLQD>(), 3, "天津", ""},
        {factory<RPT_JLQD>(), 3, "广州", "发站输入有误，请重新输入！"},
        {factory<RPT_JLQD>(), 4, "广州", ""},
        {factory<RPT_JLQD>(), 4, "天津", "到站输入有误，请重新输入！"},
        {factory<RPT_YWQD>(), 3, "北京", ""},
        {factory<RPT_YWQD>(), 3, "北京'--", "部门输入有误，请重新输入！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::unique_ptr<NoteReport> report = openReport(c.make);
        kvTxt_S* box = report->Box(c.box);
        box->SetText(QString::fromUtf8(c.typed));
        // An empty error string means the box must validate, since !*c.error is true only for an
        // empty string. A refused text still stays in the box as typed.
        EXPECT_EQ(box->Validate(), !*c.error);
        EXPECT_EQ(box->Text().toStdString(), c.typed);
        EXPECT_EQ(box->ShownError().toStdString(), c.error);
    }
}

// Typed values are bound: a quote or SQL in a box finds nothing and breaks nothing.
TEST_P(NoteReportTest, BoxTextsAreValuesNotSql)
{
    for (const QString& hostile : {QStringLiteral("上海' or '1'='1"), QStringLiteral("%1"), QStringLiteral("\\'")}) {
        std::unique_ptr<NoteReport> report = openReport(factory<RPT_JLQD>());
        QSignalSpy errors(report.get(), &NoteReport::ErrMessage);
        // Box 4 is the 到站 box of RPT_JLQD. Rows equal to fixed rows means only the headers came
        // back.
        report->Box(4)->SetText(hostile);
        EXPECT_TRUE(report->Refresh()) << hostile.toStdString();
        EXPECT_EQ(grid(*report).Rows(), grid(*report).FixedRows()) << hostile.toStdString();
        EXPECT_EQ(errors.count(), 0);
    }
}

// Empty date boxes are filled from the operation date (2026-03-15); dates that are no dates
// refuse the refresh with the box's error text.
TEST_P(NoteReportTest, ReceivablesDateRules)
{
    // Traced on the fixture: both boxes empty gives the operation date on both sides and its six
    // notes. A start one day earlier adds note 5, for seven. The first and last days of the month
    // hold one note each (6 and 10). Unpadded and slash-separated dates are accepted and keep
    // their typed text.
    const struct {
        const char* from;
        const char* to;
        const char* shownFrom;  // nullptr: refused
        const char* shownTo;
        const char* error;
        int rows;
    } cases[] = {
        {"", "", "2026-03-15", "2026-03-15", "", 6},
        {"", "2026-03-01", "2026-03-01", "2026-03-01", "", 1},
        {"2026-03-20", "", "2026-03-20", "2026-03-20", "", 0},
        {"2026-03-14", "", "2026-03-14", "2026-03-15", "", 7},
        {"2026-03-31", "2026-03-31", "2026-03-31", "2026-03-31", "", 1},
        {"2026-3-1", "2026/3/1", "2026-3-1", "2026/3/1", "", 1},
        {"x' or 1=1", "", nullptr, "", "托运日期从输入有误，请重新输入！", 0},
        {"", "2026-02-30", nullptr, "2026-02-30", "至输入有误，请重新输入！", 0},
    };
    // When only the end is given, the start takes its value. When only a start after the operation
    // date is given, the end takes the start's value; a start before it gives the operation date
    // as the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " / " + c.to);
        std::unique_ptr<NoteReport> report = openReport(factory<RPT_YSKQD>());
        QSignalSpy errors(report.get(), &NoteReport::ErrMessage);
        fill(*report, {{3, QString::fromUtf8(c.from)}, {4, QString::fromUtf8(c.to)}});
        // Refresh succeeds exactly when the case expects a shown start. A refused refresh leaves
        // only the header rows and keeps the end box's text as typed.
        EXPECT_EQ(report->Refresh(), c.shownFrom != nullptr);
        EXPECT_EQ(grid(*report).Rows() - grid(*report).FixedRows(), c.rows);
        EXPECT_EQ(report->Box(4)->Text().toStdString(), c.shownTo);
        if (c.shownFrom) {
            EXPECT_EQ(report->Box(3)->Text().toStdString(), c.shownFrom);
            EXPECT_EQ(errors.count(), 0);
        } else {
            // A refusal emits ErrMessage once, with the text of the box that failed.
            ASSERT_EQ(errors.count(), 1);
            EXPECT_EQ(errors.at(0).at(0).toString().toStdString(), c.error);
        }
    }
}

// An empty result also says so over the grid until the next refresh finds notes.
TEST_P(NoteReportTest, EmptyResultKeepsOnlyHeadersAndAppliesNoLayout)
{
    // The grouping layout is loaded first so that an empty result can show it is not applied: the
    // grid then keeps exactly its two header rows and no subtotal rows.
    writeLayout(2, kDailyTotals);
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_JLQD>());
    const auto* noRows = report->findChild<QLabel*>(QStringLiteral("lblNoRows"));
    ASSERT_NE(noRows, nullptr);
    EXPECT_TRUE(noRows->isHidden());
    report->DoGetFormStatus(layoutFile());
    ASSERT_TRUE(report->Refresh());
    ASSERT_GT(grid(*report).Rows(), 2);
    EXPECT_TRUE(noRows->isHidden());
    // Box 1 is the date box of RPT_JLQD, and no note lies on this day.
    report->Box(1)->SetText(QStringLiteral("2025-01-01"));
    ASSERT_TRUE(report->Refresh());
    EXPECT_FALSE(noRows->isHidden());
    EXPECT_EQ(noRows->text().toStdString(), "没有符合条件的记录");
    // The two rows left are the header rows. Their texts in column 8 survive and no row is
    // current.
    EXPECT_EQ(grid(*report).Rows(), 2);
    EXPECT_FALSE(report->CurrentDocument());
    EXPECT_EQ(grid(*report).TextMatrix(0, 8).toStdString(), "收入项目");
    EXPECT_EQ(grid(*report).TextMatrix(1, 8).toStdString(), "运费");
    report->Box(1)->SetText(QStringLiteral("2026-03-15"));
    ASSERT_TRUE(report->Refresh());
    EXPECT_TRUE(noRows->isHidden());
}

// Tab from the last box goes to the grid and on to the first box; Shift+Tab goes back; the
// button before the report in the window is never reached.
TEST_P(NoteReportTest, TabAndShiftTabStayInTheReport)
{
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_JLQD>());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* exitButton = new QPushButton(QStringLiteral("退出"), &window);
    layout->addWidget(exitButton);
    layout->addWidget(report.get());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus may sit on a child of a box or of the grid, so both checks look through ancestors. The
    // grid also counts when it holds focus itself.
    auto inBox = [&](int index) { return report->Box(index)->isAncestorOf(QApplication::focusWidget()); };
    auto inGrid = [&] { return report->Grid()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == report->Grid(); };
    // The walk starts from box 4, the last box. Tab goes to the grid, then Shift+Tab goes back
    // through boxes 4, 3 and 1. One more Shift+Tab from box 1 wraps to the grid instead of
    // reaching the button placed before the report.
    report->Box(4)->setFocus();
    ASSERT_TRUE(inBox(4));
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> lands;
        const char* where;
    } steps[] = {
        {Qt::NoModifier, inGrid, "grid"},
        {Qt::ShiftModifier, [&] { return inBox(4); }, "到站"},
        {Qt::ShiftModifier, [&] { return inBox(3); }, "发站"},
        {Qt::ShiftModifier, [&] { return inBox(1); }, "日期"},
        {Qt::ShiftModifier, inGrid, "grid"},
    };
    for (const auto& step : steps) {
        // Each click goes to whichever widget holds focus at that moment, so the steps depend on
        // their order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, step.modifiers);
        EXPECT_TRUE(step.lands()) << step.where;
        EXPECT_FALSE(exitButton->hasFocus()) << step.where;
    }
    // window was declared after report, so it is destroyed first and would delete its child.
    // Detaching the report leaves its deletion to the unique_ptr alone.
    layout->removeWidget(report.get());
    report->setParent(nullptr);
}

// Only data rows carry keys: header, subtotal and total rows open nothing and tell no note; a
// data row tells the note it opens.
TEST_P(NoteReportTest, DoubleClickOpensOnlyDataRows)
{
    writeLayout(2, kDailyTotals);
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_JLQD>());
    report->DoGetFormStatus(layoutFile());
    ASSERT_TRUE(report->Refresh());
    const GridModel& g = grid(*report);
    QSignalSpy opened(report.get(), &NoteReport::Detaile);
    QSignalSpy moved(report.get(), &NoteReport::CurrentDocumentChanged);
    QList<int> openedRows;
    // Every row is tried, fixed rows included. CurrentDocument must have a value exactly when
    // OpenCurrentRow emitted Detaile, and its program and id must match the signal's two
    // arguments.
    for (int row = 0; row < g.Rows(); ++row) {
        SCOPED_TRACE(row);
        report->Grid()->SetRow(row);
        const int before = int(opened.count());
        report->OpenCurrentRow();
        const std::optional<DocumentKey> note = report->CurrentDocument();
        ASSERT_EQ(note.has_value(), opened.count() > before);
        if (!note)
            continue;
        openedRows << row;
        EXPECT_EQ(*note, (DocumentKey{opened.last().at(0).toInt(), opened.last().at(1).toInt()}));
    }
    // Moving through the rows must emit CurrentDocumentChanged at least once for each row after
    // the first.
    EXPECT_GE(moved.count(), g.Rows() - 1);
    // The rows that opened must be exactly the non-fixed rows that IsSubtotal does not mark, in
    // the same order.
    QList<int> dataRows;
    for (int row = g.FixedRows(); row < g.Rows(); ++row)
        if (!g.IsSubtotal(row))
            dataRows << row;
    EXPECT_EQ(openedRows, dataRows);
    ASSERT_FALSE(opened.isEmpty());
    // Sorted by 到站, A001 of the standard program (note 1) to 上海 comes first.
    EXPECT_EQ(opened.at(0).at(0).toInt(), kNoteProgram);
    EXPECT_EQ(opened.at(0).at(1).toInt(), 1);
}

// Before the first refresh the header rows already show as a refresh leaves them: headings,
// merged cells and hidden keys.
TEST_P(NoteReportTest, HeaderRowsShowMergedBeforeTheFirstRefresh)
{
    for (const ReportFactory& make : {factory<RPT_JLQD>(), factory<RPT_YSKQD>(), factory<RPT_YWQD>()}) {
        std::unique_ptr<NoteReport> report = openReport(make);
        SCOPED_TRACE(report->metaObject()->className());
        const GridModel& g = grid(*report);
        // The text is taken before the first refresh, when the grid holds only header rows.
        const QString header = VisibleCsv(g);
        const QList<QRect> merged = g.MergedRanges();
        EXPECT_EQ(g.Rows(), g.FixedRows());
        ASSERT_TRUE(report->Refresh());
        ASSERT_GT(g.Rows(), g.FixedRows());
        // The header text must stay as the start of the refreshed grid and give one line per fixed
        // row, so no header row is hidden. The merged ranges stay the same, and merges exist only
        // when there is more than one header row.
        EXPECT_TRUE(VisibleCsv(g).startsWith(header)) << header.toStdString();
        EXPECT_EQ(header.count(u'\n'), g.FixedRows());
        EXPECT_EQ(merged, g.MergedRanges());
        EXPECT_EQ(merged.isEmpty(), g.FixedRows() == 1);
    }
}

// The standard layout's total columns hold a year's totals (nine digits and two decimals) in
// the bold total rows without clipping.
// The standard layouts show a waybill number, Chinese names of 6 to 8 characters and a year's
// totals whole, and give 件数 no more room than its totals need.
TEST_P(NoteReportTest, StandardLayoutColumnsFitTheirContent)
{
    ErrorInfo error;
    // This writes the standard layouts under the application directory. Each case then loads
    // selfbb/RPT<program>.txt for its report.
    ASSERT_TRUE(StandardLayouts::Write(m_appDir.path(), &error)) << error.Message.toStdString();
    const QString year = QStringLiteral("999999999.99");
    const struct {
        ReportFactory make;
        int program;
        QList<QPair<int, QString>> whole;  // column, a text it shows without cutting
    } cases[] = {
        {factory<RPT_JLQD>(), 650002,
         {{0, QStringLiteral("光明纸业有限公司")}, {1, QStringLiteral("202603150001")}, {2, QStringLiteral("乌鲁木齐")},
          {3, QStringLiteral("五金配件 电缆")}, {4, QStringLiteral("999999")}, {5, QStringLiteral("编织袋 纸箱")},
          {6, year}, {7, year}, {8, year}, {14, year}, {17, QStringLiteral("0571-87654321")}, {19, QStringLiteral("收货联系人")}}},
        {factory<RPT_YSKQD>(), 650003,
         {{0, QStringLiteral("2026-03-15")}, {1, QStringLiteral("202603150001")}, {3, QStringLiteral("五金配件 电缆")},
          {4, QStringLiteral("999999")}, {5, QStringLiteral("编织袋 纸箱")}, {6, year}, {9, year}}},
        {factory<RPT_YWQD>(), 650004, {{0, QStringLiteral("光明纸业有限公司")}, {1, QStringLiteral("202603150001")}, {13, year}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::unique_ptr<NoteReport> report = openReport(c.make);
        report->DoGetFormStatus(m_appDir.filePath(QStringLiteral("selfbb/RPT%1.txt").arg(c.program)));
        ASSERT_TRUE(report->Refresh());
        // Widths are measured in the body font made bold. Each column's width, converted from
        // twips to pixels, must exceed its text by at least 8 pixels; a text of 90 pixels needs a
        // column of at least 98.
        QFont bold = report->Grid()->Body()->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (const auto& [col, text] : c.whole)
            EXPECT_GE(Twips::ToPixels(grid(*report).ColWidth(col)), metrics.horizontalAdvance(text) + 8) << col << " " << text.toStdString();
        // Column 4 may not be wider than twice the width of six digits.
        EXPECT_LE(Twips::ToPixels(grid(*report).ColWidth(4)), 2 * metrics.horizontalAdvance(QStringLiteral("999999")));
    }
}

// A layout that sets columns 20 and 21 visible with a width of 900 twips must not show them in
// RPT_YWQD, while column 19 keeps showing.
TEST_P(NoteReportTest, KeyColumnsStayHiddenWhenTheLayoutShowsThem)
{
    SettingsFile file;
    file.Open(layoutFile());
    for (int col : {20, 21}) {
        file.WriteString(QStringLiteral("VsIsHidden"), QStringLiteral("VsCol%1").arg(col), QStringLiteral("0"));
        file.WriteString(QStringLiteral("VsColWidth"), QStringLiteral("VsCol%1").arg(col), QStringLiteral("900"));
    }
    file.Flush();
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_YWQD>());
    report->DoGetFormStatus(layoutFile());
    ASSERT_TRUE(report->Refresh());
    EXPECT_TRUE(grid(*report).ColHidden(20));
    EXPECT_TRUE(grid(*report).ColHidden(21));
    EXPECT_FALSE(grid(*report).ColHidden(19));
}

TEST_P(NoteReportTest, WheelStepFollowsTheSetting)
{
    const struct {
        const char* setting;  // nullptr: missing
        double rate;
    } cases[] = {{nullptr, 5}, {"0", 5}, {"3", 3}, {"x", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "missing");
        // Each case clears the row first so only its own setting exists. A new report is opened
        // after the change and its rate is read right away.
        run(QStringLiteral("delete from xt_accinformation where item_code='mouseeventscrollrate'"));
        if (c.setting)
            bound(QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) "
                                 "values ('system', 'mouseeventscrollrate', ?)"),
                  {QString::fromLatin1(c.setting)});
        EXPECT_EQ(openReport(factory<RPT_JLQD>())->ScrollRate(), c.rate);
    }
}

// A wheel step sent to the grid scrolls the stored number of rows, and never above the first
// note row.
TEST_P(NoteReportTest, AWheelStepScrollsTheStoredNumberOfRows)
{
    // Sixty notes, W00 to W59, are added on the operation date to 上海, so the grid has far more
    // rows than a widget 300 pixels high can show.
    for (int i = 0; i < 60; ++i)
        bound(QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, fromName, endway) values (?, ?, '01', ?, ?, ?, ?)"),
              {100 + i, kNoteProgram, db().DateValue(QDate(2026, 3, 15)), QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')),
               QStringLiteral("滚动"), QStringLiteral("上海")});
    run(QStringLiteral("delete from xt_accinformation where item_code='mouseeventscrollrate'"));
    bound(QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) values ('system', 'mouseeventscrollrate', '3')"), {});
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_JLQD>());
    ASSERT_TRUE(report->Refresh());
    // The widget is shown and events are processed so the viewport has its real size before wheel
    // events arrive.
    report->resize(700, 300);
    report->show();
    QCoreApplication::processEvents();
    QWidget* viewport = report->Grid()->Body()->viewport();
    const auto wheel = [&](int delta) {
        // angleDelta carries the step and pixelDelta is left empty. In Qt a negative y scrolls
        // down, and 120 is one notch.
        QWheelEvent event(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
        return report->Grid()->TopRow();
    };
    const int first = grid(*report).FixedRows();
    ASSERT_EQ(report->Grid()->TopRow(), first);
    // With rate 3, one notch down reaches first + 3 and two more reach first + 9. One notch up
    // returns to first + 6. Ten notches up would reach first - 24, so the scroll stops at first.
    EXPECT_EQ(wheel(-120), first + 3);
    EXPECT_EQ(wheel(-240), first + 9);
    EXPECT_EQ(wheel(120), first + 6);
    EXPECT_EQ(wheel(1200), first);
}

// Find searches the current column (every shown one when it is hidden) and keeps the text for
// find next; filter keeps the rows with the current cell's value.
TEST_P(NoteReportTest, FindFindNextAndFilterWorkOnTheLoadedRows)
{
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_JLQD>());
    ASSERT_TRUE(report->Refresh());
    // The find prompt is answered with 广州 without showing a dialog.
    report->Tool().SetTextAsker([](QString& text) {
        text = QStringLiteral("广州");
        return true;
    });
    const GridModel& g = grid(*report);
    // Searching column 2 for 广州 finds A003, A004 and A009 in row order, the day's notes with that
    // end station. A fourth search finds nothing.
    report->Grid()->SetCol(2);
    ASSERT_TRUE(report->Find(QVariant()));
    EXPECT_EQ(g.TextMatrix(report->Grid()->Row(), 1), QStringLiteral("A003"));
    ASSERT_TRUE(report->FindNext());
    EXPECT_EQ(g.TextMatrix(report->Grid()->Row(), 1), QStringLiteral("A004"));
    ASSERT_TRUE(report->FindNext());
    EXPECT_EQ(g.TextMatrix(report->Grid()->Row(), 1), QStringLiteral("A009"));
    EXPECT_FALSE(report->FindNext());

    // Filter takes the current cell's value, still in A009's row, and leaves the same three rows
    // shown.
    EXPECT_TRUE(report->Filter(QVariant()));
    QStringList shown;
    for (int row = g.FixedRows(); row < g.Rows(); ++row)
        if (!g.RowHidden(row))
            shown << g.TextMatrix(row, 1);
    EXPECT_EQ(shown, QStringList({QStringLiteral("A003"), QStringLiteral("A004"), QStringLiteral("A009")}));
}

ORVEL_OFFICE_ENGINES(NoteReportTest);

// Failures past the query: a row the driver cannot deliver and an exception. Each is raised
// with the component's name, leaves the header rows only and the grid drawing again.
class NoteReportFailureTest : public NoteReportTest {
protected:
    // Refresh must fail and emit ErrMessage once, with a text that starts with the component
    // prefix and contains the cause, and 8 as its second argument. Redrawing must be back on and
    // the grid must hold only header rows.
    void expectFailedRefresh(NoteReport& report, const QString& start, const QString& cause)
    {
        QSignalSpy errors(&report, &NoteReport::ErrMessage);
        EXPECT_FALSE(report.Refresh());
        ASSERT_EQ(errors.count(), 1);
        const QString text = errors.at(0).at(0).toString();
        EXPECT_TRUE(text.startsWith(start) && text.contains(cause)) << text.toStdString();
        EXPECT_EQ(errors.at(0).at(1).toInt(), 8);
        EXPECT_TRUE(report.Grid()->Redraw());
        EXPECT_EQ(grid(report).Rows(), grid(report).FixedRows());
    }
};

TEST_P(NoteReportFailureTest, ARowTheDriverCannotDeliverFailsTheRefresh)
{
    // SQLite reads the notes in the order of the number index and computes each row as it is
    // fetched: the eighth row (A009) overflows after seven rows came.
    ReportDescription description = RPT_YSKQD::Description();
    // Adding abs of the smallest 64-bit integer makes SQLite raise integer overflow for A009's row
    // only. Only this local copy of the description changes.
    description.select.replace(QStringLiteral("cnote.yuanfee As"),
                               QStringLiteral("cnote.yuanfee + abs(case when cnote.cnoteNumber='A009' then (-9223372036854775807-1) "
                                              "else 0 end) As"));
    // The condition callback is replaced by one that does nothing.
    description.condition = [](ReportCondition&) {};
    GuiApplication();
    // Built straight from a description, the report's error text starts with NoteReport, while the
    // next test's RPT_YSKQD starts with its own class name.
    NoteReport report(description);
    report.Init(&m_system, kNoteProgram);
    expectFailedRefresh(report, QStringLiteral("NoteReport-->IRptUI_Refresh::"), QStringLiteral("integer overflow"));
}

TEST_P(NoteReportFailureTest, AnExceptionFailsTheRefresh)
{
    std::unique_ptr<NoteReport> report = openReport(factory<RPT_YSKQD>());
    fill(*report, {{3, QStringLiteral("2026-03-01")}, {4, QStringLiteral("2026-03-31")}});
    // The slot runs inside Refresh when the report emits RefreshGetGridStatus. The thrown text
    // must come back through ErrMessage.
    QObject::connect(report.get(), &NoteReport::RefreshGetGridStatus, report.get(), [] { throw std::runtime_error("布局读取失败"); });
    expectFailedRefresh(*report, QStringLiteral("RPT_YSKQD-->IRptUI_Refresh::"), QStringLiteral("布局读取失败"));
}

// The suite runs on SQLite only, since the overflow above relies on SQLite's abs. The name
// generator labels each instance with the engine's name.
INSTANTIATE_TEST_SUITE_P(Engines, NoteReportFailureTest, ::testing::Values(TestEngine::Sqlite),
                         [](const auto& info) { return std::string(EngineName(info.param)); });
