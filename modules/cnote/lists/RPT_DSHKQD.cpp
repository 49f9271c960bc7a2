/*
 * Shows the notes with 代收货款 in the money chain and drives two steps from the grid. Remit and
 * PayOut each call choose. choose gathers the rows acted on whose 状态 is the step's starting state,
 * with each note's id, version and money taken in cents, and refuses mixed programs or a missing
 * right. The operator is then asked before the notes go to CnoteJourney, and finish reports the
 * outcome and refreshes the list.
 */
#include "RPT_DSHKQD.h"

#include "JourneyList.h"
#include "modules/cnote/journey/PayoutFee.h"
#include "modules/reports/framework/ReportCondition.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/NumberText.h"
#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSet>
#include <QTableView>

#include <algorithm>
#include <cmath>

using JourneyRules::Chain;
using JourneyRules::Step;

namespace {

// Indexes into the select, counting from 0: 实收货款 is column 6 and 状态 is column 7.
constexpr int kCollectedColumn = 6;
constexpr int kStateColumn = 7;
const QString kTitle = QStringLiteral("代收货款清单");

// Amounts are summed as whole cents so the totals add up exactly; 12345 cents is divided back to
// 123.45 for display.
QString yuan(qint64 cents)
{
    return NumberText::Plain(double(cents) / 100);
}

// A step acts on the rows in its rule's starting state: 已收 for Remit and 已汇回 for PayOut.
QString stateOf(Step step)
{
    return QString::fromUtf8(JourneyRules::Of(step).from);
}

}  // namespace

RPT_DSHKQD::RPT_DSHKQD(QWidget* parent)
    : NoteReport(Description(), parent),
      m_remit(new QPushButton(QStringLiteral("汇回"), this)),
      m_payOut(new QPushButton(QStringLiteral("付款"), this))
{
    m_remit->setObjectName(QStringLiteral("cmdRemit"));
    m_payOut->setObjectName(QStringLiteral("cmdPayOut"));
    BoxRow()->addWidget(m_remit);
    BoxRow()->addWidget(m_payOut);
    connect(m_remit, &QPushButton::clicked, this, &RPT_DSHKQD::Remit);
    connect(m_payOut, &QPushButton::clicked, this, &RPT_DSHKQD::PayOut);
}

// Rows are selected with Ctrl and Shift, past the grid's standard look.
bool RPT_DSHKQD::Init(AppSystem* pcSystem, int plCzID)
{
    const bool done = NoteReport::Init(pcSystem, plCzID);
    Grid()->Body()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return done;
}

// The remittance and the payout that are not undone: at most one of each per note.
ReportDescription RPT_DSHKQD::Description()
{
    // The extra condition lists only notes whose 代收货款 is above 0, which are the only notes the
    // money steps accept.
    ReportDescription d = JourneyList::Description(
        kTitle, Chain::Money, QStringLiteral("状态"),
        QStringLiteral(
            " SELECT cnote.fromName As 托运人,cnote.cnoteNumber As 运单号,cnote.cnoteDate As 日期,cnote.endway As 到站,cnote.toName As 收货人,"
            "       cnote.tohuokuan As 代收货款,cnote.collected As 实收货款,cnote.moneystate As 状态,cnote.remitid As 汇回批号,"
            "       substr(r.remittime,1,10) As 汇回日期,p.fee As 手续费,p.paid As 实付金额,cnote.version,cnote.progid,cnote.cnoteID"
            "   FROM cnote left join cnote_remit r on r.remitid=cnote.remitid"
            "   left join cnote_payout p on p.cnoteID=cnote.cnoteID and p.undone=0 "),
        [](ReportCondition& c) { c.Add(QStringLiteral(" and cnote.tohuokuan>?"), 0); });
    d.keyColumns = 3;
    return d;
}

QList<int> RPT_DSHKQD::rowsActedOn() const
{
    const GridModel& grid = Grid()->Grid();
    QList<int> rows;
    for (const QModelIndex& index : Grid()->Body()->selectionModel()->selectedRows()) {
        if (!grid.RowHidden(index.row()))
            rows << index.row();
    }
    // More than one visible selected row means the operator picked rows. One or none means every
    // visible row below the fixed rows, so a single clicked row still acts on the whole list.
    if (rows.size() > 1) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    rows.clear();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        if (!grid.RowHidden(row))
            rows << row;
    }
    return rows;
}

bool RPT_DSHKQD::choose(const QString& state, int right, Chosen* chosen)
{
    const GridModel& grid = Grid()->Grid();
    QSet<int> programs;
    for (int row : rowsActedOn()) {
        const std::optional<DocumentKey> note = NoteAt(row);
        if (!note)
            continue;
        // Set from every keyed row, even one out of state, so a choice with no row in the state
        // still has a program to check the right against.
        chosen->program = note->program;
        if (grid.TextMatrix(row, kStateColumn) != state)
            continue;
        programs.insert(note->program);
        // CnoteJourney claims the note at the version read from the grid, so a note changed since
        // the last refresh refuses the whole step.
        chosen->notes.append({note->id, grid.TextMatrix(row, KeyColumn(3)).toInt()});
        // An unreadable or empty 实收货款 counts as 0; 33.33 becomes 3333 cents.
        const qint64 cents = std::llround(NumberText::Parse(grid.TextMatrix(row, kCollectedColumn)).value_or(0) * 100);
        chosen->amounts << cents;
        chosen->collectedCents += cents;
    }
    // A step runs under one program's rights, so notes of two programs are refused before any note
    // is moved.
    if (programs.size() > 1) {
        warn(QStringLiteral("所选运单属于不同的单据程序，请分开操作。"));
        return false;
    }
    if (!programs.isEmpty())
        chosen->program = *programs.cbegin();
    // A program of 0 means no row with a note key was found.
    if (!System() || chosen->program == 0)
        return false;
    if (!CnoteJourney(*System(), chosen->program).May(right)) {
        warn(ActionRights::kRefused);
        return false;
    }
    return true;
}

bool RPT_DSHKQD::Remit()
{
    Chosen chosen;
    if (!choose(stateOf(Step::Remit), JourneyRules::Of(Step::Remit).right, &chosen))
        return false;
    QString comments;
    // The remittance comments are asked only when some note is in 已收. Cancelling the dialog
    // returns before CnoteJourney is called.
    if (!chosen.notes.isEmpty()) {
        const std::optional<QString> typed = DialogService::Current().AskText(
            {QStringLiteral("汇回"),
             QStringLiteral("汇回%1张运单，实收货款合计%2元。汇回说明：").arg(QString::number(chosen.notes.size()), yuan(chosen.collectedCents)),
             {}});
        if (!typed)
            return false;
        comments = typed->trimmed();
    }
    CnoteJourney journey(*System(), chosen.program);
    return finish(journey.Remit(chosen.notes, comments), journey);
}

bool RPT_DSHKQD::PayOut()
{
    Chosen chosen;
    if (!choose(stateOf(Step::PayOut), JourneyRules::Of(Step::PayOut).right, &chosen))
        return false;
    if (!chosen.notes.isEmpty()) {
        Database& db = *System()->Database();
        PayoutFee fee;
        if (!PayoutFee::ReadOwn(db, &fee)) {
            warn(QStringLiteral("付款失败：") + db.TakeError().Message);
            return false;
        }
        qint64 fees = 0;
        // Each note's fee is rounded to the cent before summing. At 1%, amounts of 100.00 and
        // 33.33 give 1.00 + 0.33 = 1.33 in fees, so 132.00 is shown as paid.
        for (qint64 amount : chosen.amounts)
            fees += std::llround(fee.On(double(amount) / 100) * 100);
        const QString question = QStringLiteral("付款%1张运单：实收货款%2元，手续费%3元，实付%4元。确定付款吗？")
                                     .arg(QString::number(chosen.notes.size()), yuan(chosen.collectedCents), yuan(fees),
                                          yuan(chosen.collectedCents - fees));
        if (DialogService::Current().Show(DialogIcon::Question, kTitle, question, DialogButtons::YesNo) != DialogAnswer::Yes)
            return false;
    }
    CnoteJourney journey(*System(), chosen.program);
    return finish(journey.PayOut(chosen.notes), journey);
}

bool RPT_DSHKQD::finish(bool done, const CnoteJourney& journey)
{
    if (!done)
        warn(journey.LastError().Message);
    // The list is refreshed after a failure too, so the grid shows the current states and
    // versions.
    Refresh();
    return done;
}

void RPT_DSHKQD::warn(const QString& text)
{
    DialogService::Current().Show(DialogIcon::Warning, kTitle, text);
}
