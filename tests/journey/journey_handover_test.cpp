#include "JourneyFixture.h"

#include "modules/cnote/handover/HandoverReport.h"
#include "modules/cnote/handover/VehicleForm.h"
#include "platform/security/ActionRights.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PdfTools.h"
#include "tests/support/RecordingPrintPresenter.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr int kNotes = 200;
constexpr int kReportProgram = 650002;
const QStringList kVehicleLines{QStringLiteral("京A12345"), QStringLiteral("张师傅"), QStringLiteral("13800000000"),
                                QStringLiteral("2026-03-15 08:30")};

QString numberOf(int id)
{
    return QStringLiteral("H%1").arg(id, 3, 10, QLatin1Char('0'));
}

// An amount in hundredths as plain decimal text: 2010 -> "20.1".
QString decimal(qint64 hundredths)
{
    QString text = QString::number(hundredths / 100);
    const qint64 rest = hundredths % 100;
    if (rest != 0)
        text += QLatin1Char('.') + QString::number(rest / 10) + (rest % 10 ? QString::number(rest % 10) : QString());
    return text;
}

// The figures of note id: its goods line and its money, in hundredths.
struct Figures {
    int pieces;
    qint64 weight;
    qint64 volume;
    qint64 goodsMoney;  // 代收货款
    qint64 freight;     // 提付
};

Figures figuresOf(int id)
{
    return {id % 5 + 1, id * 125, (id % 3) * 10, id % 4 == 0 ? 10050 : 0, id * 200 + 5};
}

}  // namespace

// The goods handover list of the operation day with 200 notes: 发车 and 到货 on the list.
class JourneyHandover : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        if (HasFatalFailure())
            return;
        GuiApplication();
        m_system.AppInfo().AppPath = m_appDir.path();
        for (int id = 1; id <= kNotes; ++id) {
            const Figures f = figuresOf(id);
            ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate, endway, toName, tohuokuan, "
                                                    "tihuofukuan) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {id, kNoteProgram, numberOf(id), db().DateValue(QDate(2026, 3, 15)),
                                      id % 2 ? QStringLiteral("上海") : QStringLiteral("广州"), QStringLiteral("收货人%1").arg(id),
                                      f.goodsMoney / 100.0, f.freight / 100.0})
                            .Run());
            ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, weight, bulkfactor) "
                                                    "values (?, 1, '布匹', ?, ?, ?)"),
                                     {numberOf(id), f.pieces, f.weight / 100.0, f.volume / 100.0})
                            .Run());
        }
        openReport();
    }

    void TearDown() override
    {
        if (m_report)
            m_report->Clear();
        m_report.reset();
        JourneyTest::TearDown();
    }

    void openReport()
    {
        if (m_report)
            m_report->Clear();
        m_report = std::make_unique<HandoverReport>();
        ASSERT_TRUE(m_report->Init(&m_system, kReportProgram));
        ASSERT_TRUE(m_report->Refresh());
    }

    // The grid row of the note.
    int rowOf(int id) const { return m_report->Grid()->Grid().FindRow(numberOf(id), 0, 1); }

    int count(const QString& condition) { return value(QStringLiteral("select count(*) from cnote where ") + condition).toInt(); }

    // Nothing of a dispatch is in the office.
    void expectNothingDispatched()
    {
        EXPECT_EQ(count(QStringLiteral("journey<>'开单' or tripid is not null")), 0);
        EXPECT_EQ(value(QStringLiteral("select count(*) from cnote_trip")).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("select count(*) from cnote_journal")).toInt(), 0);
    }

    // The text of the last message shown; empty when none was.
    QString lastMessage() const { return m_dialogs.Requests().isEmpty() ? QString() : m_dialogs.Requests().back().text; }

    QTemporaryDir m_appDir;
    ScriptedDialogs m_dialogs;
    RecordingPrintPresenter m_presenter;
    std::unique_ptr<HandoverReport> m_report;
};

// The listed notes leave on one vehicle in one step, or none of them: a note another station
// changed after the list was loaded, or a failure in the middle, keeps every note back.
TEST_P(JourneyHandover, DispatchesTheListedNotesAllOrNone)
{
    ASSERT_EQ(m_report->StepNotes().size(), kNotes);
    ASSERT_TRUE(m_report->DispatchCommand()->isEnabled());

    run(QStringLiteral("update cnote set version=version+1 where cnoteID=150"));
    m_dialogs.AnswerForm(kVehicleLines);
    EXPECT_FALSE(m_report->Dispatch());
    EXPECT_EQ(lastMessage(), kChangedMeanwhile);
    expectNothingDispatched();

    openReport();
    addRefusal(QStringLiteral("refuse_h120"), QStringLiteral("cnote_journal"), QStringLiteral("new.cnoteID=120"));
    m_dialogs.AnswerForm(kVehicleLines);
    EXPECT_FALSE(m_report->Dispatch());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("发车失败："))) << lastMessage().toStdString();
    expectNothingDispatched();
    run(QStringLiteral("drop trigger refuse_h120") + (GetParam() == TestEngine::Postgres ? QStringLiteral(" on cnote_journal") : QString()));

    m_dialogs.AnswerForm(kVehicleLines);
    m_dialogs.Answer(DialogAnswer::No);  // no 发车单 now
    ASSERT_TRUE(m_report->Dispatch()) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("journey='已发车'")), kNotes);
    const QList<QVariantList> trips =
        db().Execute(QStringLiteral("select tripid, plate, driver, driverphone, departtime from cnote_trip")).Recordset().GetRows();
    ASSERT_EQ(trips.size(), 1);
    EXPECT_EQ(trips[0].mid(1), (QVariantList{"京A12345", "张师傅", "13800000000", "2026-03-15 08:30:00"}));
    EXPECT_EQ(count(QStringLiteral("tripid=") + trips[0][0].toString()), kNotes);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("已发车200票，车次%1。是否打印发车单？").arg(trips[0][0].toString()));
    EXPECT_TRUE(m_presenter.modes.isEmpty());
    // The list was read again: a second 发车 of the same notes is refused for their state.
    m_dialogs.AnswerForm(kVehicleLines);
    EXPECT_FALSE(m_report->Dispatch());
    EXPECT_EQ(lastMessage(), QStringLiteral("运单H001的运输状态为“已发车”，不能发车（须为“开单”）。"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote_trip")).toInt(), 1);
}

// Ticked rows are the only ones a step works on; 到货 refuses a note that has not left.
TEST_P(JourneyHandover, TickedRowsOnly)
{
    // A click in the column 选择 ticks the row.
    const GridModel& grid = m_report->Grid()->Grid();
    const int tick = grid.Cols() - 4;
    ASSERT_EQ(grid.TextMatrix(1, tick), QStringLiteral("选择"));
    ASSERT_FALSE(grid.ColHidden(tick));
    m_report->resize(1000, 600);
    m_report->show();
    QTableView* body = m_report->Grid()->Body();
    const QModelIndex cell = body->model()->index(rowOf(7), tick);
    body->scrollTo(cell);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(cell).center());
    EXPECT_EQ(grid.TextMatrix(rowOf(7), tick), QStringLiteral("√"));
    for (int id : {42, 199})
        ASSERT_TRUE(m_report->ToggleTick(rowOf(id)));
    ASSERT_TRUE(m_report->ToggleTick(rowOf(8)));
    ASSERT_TRUE(m_report->ToggleTick(rowOf(8)));  // ticked and unticked again
    m_dialogs.AnswerForm(kVehicleLines);
    m_dialogs.Answer(DialogAnswer::No);
    ASSERT_TRUE(m_report->Dispatch()) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("journey='已发车' and cnoteID in (7, 42, 199)")), 3);
    EXPECT_EQ(count(QStringLiteral("journey='已发车'")), 3);

    ASSERT_TRUE(m_report->ToggleTick(rowOf(42)));
    ASSERT_TRUE(m_report->ToggleTick(rowOf(43)));
    EXPECT_FALSE(m_report->Arrive());
    EXPECT_EQ(lastMessage(), QStringLiteral("运单H043的运输状态为“开单”，不能到货（须为“已发车”）。"));
    EXPECT_EQ(count(QStringLiteral("journey='已到达'")), 0);
    ASSERT_TRUE(m_report->ToggleTick(rowOf(43)));
    ASSERT_TRUE(m_report->Arrive()) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("journey='已到达'")), 1);
    EXPECT_EQ(count(QStringLiteral("journey='已到达' and cnoteID=42")), 1);
    EXPECT_FALSE(m_report->ToggleTick(0));  // a header row has no note
}

// Rows a filter hides are not listed; a ticked row among them leaves the shown rows out as well.
TEST_P(JourneyHandover, HiddenRowsAreNotListed)
{
    GridModel& grid = m_report->Grid()->Grid();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.SetRowHidden(row, row != rowOf(10) && row != rowOf(11));
    QList<qint64> listed;
    for (const NoteReport::ListedNote& note : m_report->StepNotes())
        listed << note.key.id;
    EXPECT_EQ(listed, (QList<qint64>{10, 11}));

    ASSERT_TRUE(m_report->ToggleTick(rowOf(12)));  // hidden
    EXPECT_TRUE(m_report->StepNotes().isEmpty());
    EXPECT_FALSE(m_report->Dispatch());
    EXPECT_EQ(lastMessage(), QStringLiteral("没有选择要发车的运单。"));
    EXPECT_TRUE(m_dialogs.FormRequests().isEmpty());
    expectNothingDispatched();
}

// Without the right of a step its command is disabled, and running it anyway is refused before
// anything is asked or written.
TEST_P(JourneyHandover, RefusedWithoutTheRight)
{
    logInClerkWithout(ActionRights::Dispatch);
    openReport();
    EXPECT_FALSE(m_report->DispatchCommand()->isEnabled());
    EXPECT_TRUE(m_report->ArriveCommand()->isEnabled());
    m_dialogs.AnswerForm(kVehicleLines);
    EXPECT_FALSE(m_report->Dispatch());
    EXPECT_EQ(lastMessage(), kNoRight);
    EXPECT_TRUE(m_dialogs.FormRequests().isEmpty());
    expectNothingDispatched();
}

// The vehicle is asked again until plate, driver and a departure time are given; cancelling
// dispatches nothing.
TEST_P(JourneyHandover, AsksTheVehicleUntilItIsComplete)
{
    struct Case {
        QStringList lines;
        QString refusal;
    };
    const Case cases[] = {
        {{QStringLiteral(" "), QStringLiteral("张师傅"), {}, QStringLiteral("2026-03-15 08:30")}, QStringLiteral("请填写车牌号。")},
        {{QStringLiteral("京A12345"), {}, {}, QStringLiteral("2026-03-15 08:30")}, QStringLiteral("请填写司机。")},
        {{QStringLiteral("京A12345"), QStringLiteral("张师傅"), {}, QStringLiteral("明天")},
         QStringLiteral("发车时间输入有误，请按“年-月-日 时:分”输入！")},
    };
    for (const Case& c : cases)
        m_dialogs.AnswerForm(c.lines);
    m_dialogs.AnswerForm(std::nullopt);
    EXPECT_FALSE(m_report->Dispatch());
    ASSERT_EQ(m_dialogs.FormRequests().size(), 4);
    EXPECT_EQ(m_dialogs.FormRequests()[0].captions,
              (QStringList{QStringLiteral("车牌号"), QStringLiteral("司机"), QStringLiteral("司机电话"), QStringLiteral("发车时间")}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_dialogs.Requests()[i].text, cases[i].refusal);
        EXPECT_EQ(m_dialogs.FormRequests()[i + 1].values, cases[i].lines);  // asked again with what was typed
    }
    expectNothingDispatched();
}

// The 发车单 offered after 发车, and printed again from a row of the trip: every note and the
// totals of the trip's notes, computed here from the figures written.
TEST_P(JourneyHandover, ManifestHoldsEveryNoteAndTheTotals)
{
    m_dialogs.AnswerForm(kVehicleLines);
    m_dialogs.Answer(DialogAnswer::Yes);
    ASSERT_TRUE(m_report->Dispatch()) << lastMessage().toStdString();
    ASSERT_EQ(m_presenter.modes, QList<PrintMode>{PrintMode::Preview});
    const QString shown = PdfTools::Text(m_presenter.LastPdf());

    m_report->Grid()->SetRow(rowOf(17));
    ASSERT_TRUE(m_report->TripCommand()->isEnabled());
    const QString pdf = m_appDir.filePath(QStringLiteral("trip.pdf"));
    ASSERT_TRUE(m_report->PrintTrip(pdf));
    const QString text = PdfTools::Text(pdf);
    EXPECT_EQ(text, shown);

    int pieces = 0;
    qint64 weight = 0, volume = 0, goodsMoney = 0, freight = 0;
    for (int id = 1; id <= kNotes; ++id) {
        EXPECT_TRUE(text.contains(numberOf(id))) << numberOf(id).toStdString();
        const Figures f = figuresOf(id);
        pieces += f.pieces;
        weight += f.weight;
        volume += f.volume;
        goodsMoney += f.goodsMoney;
        freight += f.freight;
    }
    const QStringList totals = text.split(QLatin1Char('\n')).filter(QStringLiteral("合计"));
    ASSERT_EQ(totals.size(), 1) << text.toStdString();
    EXPECT_EQ(totals[0].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("合计"), QString::number(pieces), decimal(weight), decimal(volume), decimal(goodsMoney),
                           decimal(freight)}));
    const QString compact = PdfTools::Compact(text);
    for (const QString& part : {QStringLiteral("发车单"), QStringLiteral("车牌号：京A12345"), QStringLiteral("司机：张师傅"),
                                QStringLiteral("司机电话：13800000000"), QStringLiteral("发车时间：2026-03-1508:30:00"),
                                QStringLiteral("发车人："), QStringLiteral("收货站：")})
        EXPECT_TRUE(compact.contains(part)) << part.toStdString();
    EXPECT_GT(PdfTools::Pages(pdf), 1);

    // A note that has not left has no 发车单.
    run(QStringLiteral("update cnote set tripid=null, journey='开单' where cnoteID=17"));
    EXPECT_FALSE(m_report->PrintTrip(pdf));
    EXPECT_EQ(lastMessage(), QStringLiteral("当前运单还没有发车。"));
}

ORVEL_OFFICE_ENGINES(JourneyHandover);
