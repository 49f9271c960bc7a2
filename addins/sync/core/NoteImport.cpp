#include "NoteImport.h"

#include "ColumnMap.h"
#include "ColumnValues.h"
#include "TableRows.h"

#include "database/Database.h"
#include "database/DbTransaction.h"

#include <QSet>

namespace {

constexpr int kIdAttempts = 3;  // a new id is taken again when another station took the same one

const QString kNotes = QStringLiteral("select * from cnote where cnoteDate >= ? and cnoteDate <= ? order by cnoteID");
const QString kLines = QStringLiteral(
    "select * from cnoteMx where cnoteNumber in (select cnoteNumber from cnote where cnoteDate >= ? and cnoteDate <= ?)"
    " order by cnoteNumber, rowIndex");

}  // namespace

SyncReport NoteImport::Run(const QDate& from, const QDate& to, const QString& user, const QDate& operationDate)
{
    m_error.clear();
    m_nextId = 0;
    const QVariantList range{m_central.DateValue(from), m_central.DateValue(to)};
    TableRows notes;
    TableRows lines;
    ColumnMap noteMap;
    ColumnMap lineMap;
    if (!TableRows::Read(m_central, kNotes, range, &notes, &m_error) || !TableRows::Read(m_central, kLines, range, &lines, &m_error)
        || !ColumnMap::Match(m_local, QStringLiteral("cnote"), notes.fields, {QStringLiteral("cnoteID")}, &noteMap, &m_error)
        || !ColumnMap::Match(m_local, QStringLiteral("cnoteMx"), lines.fields, {}, &lineMap, &m_error))
        return SyncReport::Failed(m_error);
    m_steps.Start(int(notes.rows.size() + lines.rows.size()));
    DbTransaction transaction(m_local);
    if (!transaction.IsOpen())
        return SyncReport::Failed(m_local.TakeError().Message);
    if (!importNotes(notes, noteMap, user, operationDate) || !importLines(lines, lineMap))
        return SyncReport::Failed(m_error);
    if (!transaction.Commit())
        return SyncReport::Failed(m_local.TakeError().Message);
    SyncReport report;
    report.ok = true;
    report.notes = int(notes.rows.size());
    report.lines = int(lines.rows.size());
    return report;
}

bool NoteImport::importNotes(const TableRows& notes, const ColumnMap& map, const QString& user, const QDate& operationDate)
{
    const int number = notes.Index(QStringLiteral("cnoteNumber"));
    for (const QVariantList& row : notes.rows) {
        const QVariant id = m_local.Execute(QStringLiteral("select cnoteID from cnote where cnoteNumber=?"), {row.value(number)}).Value();
        if (!m_local.LastError().IsEmpty()) {
            m_error = m_local.TakeError().Message;
            return false;
        }
        if (id.isNull()) {
            if (!insertNote(row, map, user, operationDate))
                return false;
        } else {
            ColumnValues values;
            map.Fill(row, values);
            values.Set(QStringLiteral("zdr"), user);
            values.Set(QStringLiteral("zdDate"), m_local.DateValue(operationDate));
            const BoundSql update = values.Update(QStringLiteral("cnote"), QStringLiteral("cnoteID"), id);
            if (!run(update.Text, update.Values))
                return false;
        }
        m_steps.Step();
    }
    return true;
}

// Each attempt runs inside a savepoint, so that an id taken meanwhile by another station fails
// only that attempt and not the whole run.
bool NoteImport::insertNote(const QVariantList& row, const ColumnMap& map, const QString& user, const QDate& operationDate)
{
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        if (m_nextId == 0) {
            const QVariant max = m_local.Execute(QStringLiteral("select max(cnoteID) from cnote")).Value();
            if (!m_local.LastError().IsEmpty()) {
                m_error = m_local.TakeError().Message;
                return false;
            }
            m_nextId = max.toLongLong() + 1;
        }
        ColumnValues values;
        values.Set(QStringLiteral("cnoteID"), m_nextId);
        values.Set(QStringLiteral("progid"), kProgram);
        values.Set(QStringLiteral("smark"), QStringLiteral("01"));
        values.Set(QStringLiteral("status"), QStringLiteral("填单"));
        map.Fill(row, values);
        values.Set(QStringLiteral("zdr"), user);
        values.Set(QStringLiteral("zdDate"), m_local.DateValue(operationDate));
        const BoundSql insert = values.Insert(QStringLiteral("cnote"));
        if (!run(QStringLiteral("savepoint sync_note")))
            return false;
        if (m_local.Execute(insert.Text, insert.Values).Run()) {
            ++m_nextId;
            return run(QStringLiteral("release savepoint sync_note"));
        }
        m_error = m_local.TakeError().Message;
        if (!run(QStringLiteral("rollback to savepoint sync_note")))
            return false;
        const QVariant taken = m_local.Execute(QStringLiteral("select count(*) from cnote where cnoteID=?"), {m_nextId}).Value();
        if (!m_local.LastError().IsEmpty() || taken.toLongLong() == 0)
            return false;
        m_nextId = 0;
    }
    m_error = QStringLiteral("单据编号被其他用户占用，请重新导入。");
    return false;
}

bool NoteImport::importLines(const TableRows& lines, const ColumnMap& map)
{
    const int number = lines.Index(QStringLiteral("cnoteNumber"));
    QSet<QString> replaced;
    for (const QVariantList& row : lines.rows) {
        const QVariant owner = row.value(number);
        if (!replaced.contains(owner.toString())) {
            replaced.insert(owner.toString());
            if (!run(QStringLiteral("delete from cnoteMx where cnoteNumber=?"), {owner}))
                return false;
        }
        ColumnValues values;
        map.Fill(row, values);
        const BoundSql insert = values.Insert(QStringLiteral("cnoteMx"));
        if (!run(insert.Text, insert.Values))
            return false;
        m_steps.Step();
    }
    return true;
}

bool NoteImport::run(const QString& sql, const QVariantList& values)
{
    if (m_local.Execute(sql, values).Run())
        return true;
    m_error = m_local.TakeError().Message;
    return false;
}
