/*
 * Reads one tracked note and its journal from the central database through two forward-only
 * statements that prepare sets up once and Read reuses. Read binds the number, fills TrackedNote
 * from the note row, starts the history with an 开单 entry and appends each journal step that
 * labelOf names. Any statement failure goes through failed, which drops both statements so that
 * the next Read prepares them again.
 */
#include "NoteReader.h"

#include "addins/sync/core/CentralSchema.h"
#include "platform/database/Database.h"

#include <QDate>
#include <QSqlError>

namespace {

// What a step of the journal shows, by its chain (the journal's caption) and the state it reached;
// other steps (money, undone steps, the undo records) are not shown.
struct StepLabel {
    const char* chain;
    const char* state;
    const char* label;
};

constexpr StepLabel kLabels[] = {
    {"运输", "已发车", "发车"},        {"运输", "已到达", "到达"},          {"运输", "已签收", "签收"},
    {"运输", "作废", "作废"},          {"回单", "已回", "回单已回"},        {"回单", "已交客户", "回单交客户"},
};

// A linear search over kLabels: ("回单", "已回") gives "回单已回"; an unknown pair gives an empty string,
// which Read skips.
QString labelOf(const QString& chain, const QString& state)
{
    for (const StepLabel& l : kLabels) {
        if (chain == QString::fromUtf8(l.chain) && state == QString::fromUtf8(l.state))
            return QString::fromUtf8(l.label);
    }
    return {};
}

// A date value becomes yyyy-MM-dd; any other value gives the first 10 characters of its text.
QString dateText(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(Qt::ISODate) : value.toString().left(10);
}

}  // namespace

NoteReader::NoteReader(Database& central) : m_central(central)
{
}

bool NoteReader::failed(const QSqlQuery& query, ErrorInfo* error)
{
    error->Message = QStringLiteral("读取中心数据库失败：") + query.lastError().text();
    error->Statement = query.lastQuery();
    // The statements let go of the connection, so that it can be closed and opened again.
    m_note = QSqlQuery();
    m_steps = QSqlQuery();
    m_prepared = false;
    return false;
}

bool NoteReader::prepare(ErrorInfo* error)
{
    // The false argument keeps QSqlDatabase::database from opening the connection; both statements
    // share it.
    const QSqlDatabase connection = QSqlDatabase::database(m_central.ConnectionName(), false);
    m_note = QSqlQuery(connection);
    m_steps = QSqlQuery(connection);
    m_note.setForwardOnly(true);
    m_steps.setForwardOnly(true);
    if (!m_note.prepare(QStringLiteral("select c.cnoteNumber, c.cnoteDate, c.startway, c.endway, c.journey, c.receiptstate, c.signhd, "
                                       "c.toName, c.toPhone, c.toAddr, c.qianshou, c.qianID, c.tihuofukuan, c.toyunfee, c.tohuokuan, "
                                       "(select sum(m.piece) from cnoteMx m where m.cnoteNumber=c.cnoteNumber), "
                                       "(select sum(m.weight) from cnoteMx m where m.cnoteNumber=c.cnoteNumber) "
                                       "from cnote c where c.cnoteNumber=?")))
        return failed(m_note, error);
    // The second parameter, bound to "撤销%" in Read, drops the undo records; undone=0 drops the
    // steps that were undone.
    if (!m_steps.prepare(QStringLiteral("select chain, newstate, eventtime, actdate from ") + CentralSchema::kJournal
                         + QStringLiteral(" where cnoteNumber=? and undone=0 and action not like ? order by eventtime")))
        return failed(m_steps, error);
    m_prepared = true;
    return true;
}

bool NoteReader::Read(const QString& number, TrackedNote* note, bool* found, ErrorInfo* error)
{
    if (!m_prepared && !prepare(error))
        return false;
    m_note.bindValue(0, number);
    m_steps.bindValue(0, number);
    m_steps.bindValue(1, QStringLiteral("撤销%"));
    if (!m_note.exec())
        return failed(m_note, error);
    *found = m_note.next();
    *note = {};
    if (*found) {
        note->number = m_note.value(0).toString();
        note->date = dateText(m_note.value(1));
        note->from = m_note.value(2).toString();
        note->to = m_note.value(3).toString();
        note->journey = m_note.value(4).toString();
        // The receipt state is shown only when signhd is nonzero.
        note->receipt = m_note.value(6).toInt() != 0 ? m_note.value(5).toString() : QString();
        note->consignee = m_note.value(7).toString();
        note->consigneePhone = m_note.value(8).toString();
        note->consigneeAddress = m_note.value(9).toString();
        note->signer = m_note.value(10).toString();
        note->signerId = m_note.value(11).toString();
        note->onCollection = m_note.value(12).toDouble();
        note->collectFreight = m_note.value(13).toDouble();
        note->collectGoods = m_note.value(14).toDouble();
        note->pieces = m_note.value(15).toDouble();
        note->weight = m_note.value(16).toDouble();
        note->history.append({note->date, QStringLiteral("开单")});
    }
    // Releases the note's result before the journal statement runs on the same connection.
    m_note.finish();
    if (!m_steps.exec())
        return failed(m_steps, error);
    while (m_steps.next()) {
        const QString label = labelOf(m_steps.value(0).toString(), m_steps.value(1).toString());
        // For an unknown number the rows are still stepped through, but none is kept, so history
        // stays empty.
        if (label.isEmpty() || !*found)
            continue;
        // "YYYY-MM-DDTHH:MM:SS" becomes "YYYY-MM-DD HH:MM"; an empty eventtime falls back to the
        // date of actdate.
        const QString time = m_steps.value(2).toString().left(16).replace(QLatin1Char('T'), QLatin1Char(' '));
        note->history.append({time.isEmpty() ? dateText(m_steps.value(3)) : time, label});
    }
    m_steps.finish();
    return true;
}
