/*
 * Implements the fake report: the constructor builds a fixed grid of three rows by two columns,
 * and every contract method goes through call, which appends the name to "calls" and returns the
 * result it is given. Navigation, print and help commands return false and the others return true.
 * Nothing can be made to fail, unlike in the form fake.
 */
#include "FakeReport.h"

#include "platform/grid/FlexGrid.h"

#include <QLabel>

FakeReport::FakeReport(QWidget* parent)
    : ReportComponent(parent), m_grid(new FlexGrid(this))
{
    (new QLabel(QStringLiteral("测试报表"), this))->setObjectName(QStringLiteral("lbl"));
    // Row 0 holds the headers 到站 and 运费, so the three rows give two data rows.
    GridModel& grid = m_grid->Grid();
    grid.SetFixedCols(0);
    grid.SetCols(2);
    grid.SetRows(3);
    const char* const cells[3][2] = {{"到站", "运费"}, {"上海", "100.1"}, {"广州", "0.2"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            grid.SetTextMatrix(row, col, QString::fromUtf8(cells[row][col]));
}

QWidget* FakeReport::oTable() const
{
    return m_grid;
}

bool FakeReport::call(const QString& name, bool result)
{
    m_calls.append(name);
    return result;
}

bool FakeReport::Init(AppSystem* /*pcSystem*/, int plCzID) { return call(QStringLiteral("Init:%1").arg(plCzID)); }
// The record goes away with the report: Clear publishes it as the property event "calls".
bool FakeReport::Clear()
{
    const bool done = call(QStringLiteral("Clear"));
    emit Property(QStringLiteral("calls"), m_calls, false);
    return done;
}
// Find and Filter record only whether data was passed: the bool goes through arg as an int, so an
// invalid QVariant gives "Find:0" and a valid one gives "Find:1".
bool FakeReport::Find(const QVariant& pvData) { return call(QStringLiteral("Find:%1").arg(pvData.isValid())); }
bool FakeReport::FindNext() { return call(QStringLiteral("FindNext")); }
bool FakeReport::Filter(const QVariant& pvData) { return call(QStringLiteral("Filter:%1").arg(pvData.isValid())); }
bool FakeReport::Refresh() { return call(QStringLiteral("Refresh")); }
bool FakeReport::RecordTop() { return call(QStringLiteral("RecordTop"), false); }
bool FakeReport::RecordPrevious() { return call(QStringLiteral("RecordPrevious"), false); }
bool FakeReport::RecordNext() { return call(QStringLiteral("RecordNext"), false); }
bool FakeReport::RecordBottom() { return call(QStringLiteral("RecordBottom"), false); }
bool FakeReport::PrintPreview() { return call(QStringLiteral("PrintPreview"), false); }
bool FakeReport::DoPrint() { return call(QStringLiteral("DoPrint"), false); }
bool FakeReport::PrintSetup() { return call(QStringLiteral("PrintSetup"), false); }
bool FakeReport::Help() { return call(QStringLiteral("Help"), false); }
void FakeReport::DoGetFormStatus(const QString& psFile) { call(QStringLiteral("DoGetFormStatus:") + psFile); }
void FakeReport::DoSaveFormStatus(const QString& psFile) { call(QStringLiteral("DoSaveFormStatus:") + psFile); }

void FakeReport::SetParameters(ParameterListPtr parameters)
{
    // The list is kept as handed over, and Parameters returns it unchanged.
    m_parameters = std::move(parameters);
    call(QStringLiteral("SetParameters"));
}
