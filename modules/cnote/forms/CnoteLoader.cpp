/*
 * Loads cnote rows through a RecordNavigator and fills the form view from them. LoadData and
 * FindData each ask the navigator for one row under m_state.baseCondition and hand it to show.
 * show clears the form through the clearForm event, then fills the boxes, check boxes, record
 * label, state strip and goods grid. Bind must come before any load; after Release, every load
 * reports an error and does not touch the database. The ids, version and journey of the loaded
 * note are written into the shared CnoteState.
 */
#include "CnoteLoader.h"

#include "CnoteFormView.h"
#include "CnoteRecord.h"
#include "CnoteStateStrip.h"
#include "CnoteStatements.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/navigation/ValueReader.h"

#include <QCheckBox>
#include <QLabel>

using namespace CnoteFields;

namespace {

const QString kSelect = QStringLiteral(" SELECT * from cnote ");
const QString kIdColumn = QStringLiteral("cnoteID");
const QString kReadFailed = QStringLiteral("读取单据失败：");

}  // namespace

CnoteLoader::CnoteLoader(CnoteFormView& view, CnoteState& state, Events events)
    : m_view(view), m_state(state), m_events(std::move(events))
{
    // Counting can finish after the operator has moved to another note, so the label is updated
    // only while the counted note is still the one shown.
    m_navigator.OnCounted([this](qint64 shownId, const QString& position) {
        if (m_state.currentId == shownId)
            m_view.Record()->setText(QStringLiteral("记录：") + position);
    });
}

void CnoteLoader::Bind(Database* db)
{
    m_db = db;
    m_navigator.Bind(db);
}

void CnoteLoader::Release()
{
    m_db = nullptr;
    m_navigator.Bind(nullptr);
}

bool CnoteLoader::LoadData(int mode)
{
    if (!m_db) {
        m_events.error(kReadFailed + QStringLiteral("没有数据库"));
        return false;
    }
    // The condition is rebuilt on every browse step, so a changed program, initialId or filter
    // takes effect on the next step.
    applyCondition();
    QString position;
    DbRecordset records;
    // Move steps from m_state.currentId in the given mode over the rows that meet baseCondition,
    // keyed by cnoteID, and fills records and the position text.
    const QVariant result = m_navigator.Move(&position, &records, kSelect, m_state.baseCondition, mode, m_state.currentId, kIdColumn, 1);
    show(result, records, position, true);
    // A freshly loaded note counts as unchanged.
    m_state.dirty = false;
    m_view.Grid()->update();
    m_events.refreshed();
    // Both lines run even when show reported a failure, so the next statement does not start with
    // a stale LastError, which fillGoods checks.
    records.Close();
    m_db->ClearError();
    return true;
}

void CnoteLoader::applyCondition()
{
    // Each later part is combined with the earlier ones. For example, program 7 and initialId 42
    // with a filter give progid=? and cnoteID=? plus the filter text, bound to 7, 42 and the
    // filter's values.
    m_state.baseCondition = BoundSql(QStringLiteral("progid=?"), {m_state.program});
    if (m_state.initialId > 0)
        m_state.baseCondition = BoundSql::Both(m_state.baseCondition, {QStringLiteral("cnoteID=?"), {m_state.initialId}});
    m_state.baseCondition = BoundSql::Both(m_state.baseCondition, m_state.filterCondition);
    // The filtering marker follows the filter alone; a single note from initialId does not show
    // it.
    m_view.Filtering()->setVisible(!m_state.filterCondition.IsEmpty());
}

bool CnoteLoader::ShowSaved(qint64 id)
{
    // FindData returns false only when there is no database, so the first search decides nothing
    // about whether the note was found.
    const BoundSql saved(QStringLiteral("cnoteID=?"), {id});
    if (!FindData(saved, 0))
        return false;
    // When a match is found, fillFromRecord sets currentId to id. Otherwise the note lies outside
    // the current condition, so the single note and the filter are dropped and the search runs
    // again over the whole program.
    if (m_state.currentId == id)
        return true;
    m_state.initialId = 0;
    m_state.filterCondition = {};
    applyCondition();
    return FindData(saved, 0);
}

bool CnoteLoader::FindData(const BoundSql& condition, int mode)
{
    if (!m_db) {
        m_events.error(kReadFailed + QStringLiteral("没有数据库"));
        return false;
    }
    QString position;
    DbRecordset records;
    // Find looks for the first row that meets both baseCondition and condition, and reports the
    // row, the position and a result read as in show.
    const QVariant result = m_navigator.Find(&position, &records, kSelect, m_state.baseCondition, condition, kIdColumn);
    show(result, records, position, mode == 0);
    records.Close();
    m_db->ClearError();
    return true;
}

void CnoteLoader::show(const QVariant& result, DbRecordset& records, const QString& position, bool clearWhenNone)
{
    // A null result means no row was found. A non-empty string is a failure text. An empty
    // non-null string means a row query succeeded.
    if (result.isNull()) {
        if (clearWhenNone)
            m_events.clearForm();
        return;
    }
    if (!result.toString().isEmpty()) {
        m_events.error(kReadFailed + result.toString());
        return;
    }
    // The form is cleared before it is filled, so no value of the previous note is left in a field
    // that the new row leaves empty.
    m_events.clearForm();
    // Bof and Eof together mean an empty recordset, and the form stays cleared.
    if (!(records.Bof() && records.Eof()))
        fillFromRecord(records, position);
}

void CnoteLoader::fillFromRecord(DbRecordset& records, const QString& position)
{
    auto field = [&](const char* name) { return records.Field(QString::fromLatin1(name)); };
    // previousId is set together with currentId, so it still holds this note after a later
    // clearing.
    m_state.currentId = m_state.previousId = ValueReader::ToLong(field("cnoteID"));
    m_state.version = int(ValueReader::ToLong(field("version")));
    const CnoteEntry entry = CnoteRecord::FromRow(field);
    for (int box = 0; box < kBoxCount; ++box)
        m_view.Box(box)->SetText(entry.text(box));
    for (int check = 0; check < int(entry.checks.size()); ++check)
        m_view.Collection(check)->setChecked(entry.checks[check]);
    m_view.Record()->setText(QStringLiteral("记录：") + (position.isEmpty() ? QStringLiteral("0/0") : position));
    // The audited marker is hidden only when smark is exactly "01".
    m_view.Audited()->setVisible(ValueReader::ToText(field("smark")) != QLatin1String("01"));
    m_state.journey = {ValueReader::ToText(field("cnoteNumber")), ValueReader::ToText(field("journey")),
                       ValueReader::ToText(field("receiptstate")), ValueReader::ToText(field("moneystate")),
                       ValueReader::ToLong(field("signhd")) != 0, ValueReader::ToDouble(field("tohuokuan"))};
    m_view.States()->Show(m_state.journey);
    // The goods come last because their query reads the waybill number that was just put into the
    // Number box.
    fillGoods();
}

void CnoteLoader::fillGoods()
{
    // Goods lines are looked up by the waybill number text, not by cnoteID.
    const BoundSql goods = CnoteStatements::Goods(m_view.Box(Number)->Text());
    const QList<QVariantList> rows = m_db->Execute(goods.Text, goods.Values).Recordset().GetRows();
    if (!m_db->LastError().IsEmpty()) {
        m_events.error(kReadFailed + m_db->LastError().Message);
        return;
    }
    FlexGrid* grid = m_view.Grid();
    // Redrawing is paused while the cells are written and resumed at the end; a failed query
    // returns before redrawing is turned off.
    grid->SetRedraw(false);
    GridModel& model = grid->Grid();
    m_view.SetGridRows(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const CnoteEntry::GoodsLine line = CnoteRecord::GoodsFromRow(rows[i]);
        for (int col = 0; col < int(line.size()); ++col)
            model.SetTextMatrix(model.FixedRows() + i, col, line[col]);
    }
    grid->SetRedraw(true);
}
