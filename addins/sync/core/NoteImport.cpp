#include "NoteImport.h"

#include "ColumnMap.h"
#include "ColumnValues.h"
#include "NumberBatches.h"
#include "RangeStatements.h"
#include "TableRows.h"

#include "database/Database.h"
#include "database/DbTransaction.h"

#include <QSet>

namespace {

constexpr int kIdAttempts = 3;  // a new id is taken again when another station took the same one
constexpr int kLinesPerInsert = 50;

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
    if (!TableRows::Read(m_central, RangeStatements::Notes(), range, &notes, &m_error) || !TableRows::Read(m_central, RangeStatements::Lines(), range, &lines, &m_error)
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
    QStringList numbers;
    for (const QVariantList& row : notes.rows)
        numbers << row.value(number).toString();
    QHash<QString, QVariant> ids;  // local id by number
    if (!NumberBatches::Find(m_local, QStringLiteral("cnote"), QStringLiteral("cnoteID"), numbers, &ids, &m_error))
        return false;
    for (const QVariantList& row : notes.rows) {
        const QString key = row.value(number).toString();
        const QVariant id = ids.value(key);
        if (id.isNull()) {
            QVariant newId;
            if (!insertNote(row, map, user, operationDate, &newId))
                return false;
            ids.insert(key, newId);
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

// An id taken meanwhile by another station fails only that attempt, not the whole run.
bool NoteImport::insertNote(const QVariantList& row, const ColumnMap& map, const QString& user, const QDate& operationDate,
                            QVariant* id)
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
        if (tryInsert(values.Insert(QStringLiteral("cnote")))) {
            *id = m_nextId++;
            return true;
        }
        const QVariant taken = m_local.Execute(QStringLiteral("select count(*) from cnote where cnoteID=?"), {m_nextId}).Value();
        if (!m_local.TakeError().IsEmpty() || taken.toLongLong() == 0)
            return false;
        m_nextId = 0;
    }
    m_error = QStringLiteral("单据编号被其他用户占用，请重新导入。");
    return false;
}

bool NoteImport::tryInsert(const BoundSql& insert)
{
    const bool savepoint = m_local.Engine() == SqlEngine::Postgres;
    if (savepoint && !run(QStringLiteral("savepoint sync_note")))
        return false;
    if (m_local.Execute(insert.Text, insert.Values).Run())
        return !savepoint || run(QStringLiteral("release savepoint sync_note"));
    const QString failure = m_local.TakeError().Message;
    if (savepoint)
        run(QStringLiteral("rollback to savepoint sync_note"));
    m_error = failure;
    return false;
}

bool NoteImport::importLines(const TableRows& lines, const ColumnMap& map)
{
    const int number = lines.Index(QStringLiteral("cnoteNumber"));
    QStringList owners;
    QSet<QString> met;
    for (const QVariantList& row : lines.rows) {
        const QString owner = row.value(number).toString();
        if (!met.contains(owner)) {
            met.insert(owner);
            owners << owner;
        }
    }
    if (!NumberBatches::Delete(m_local, QStringLiteral("cnoteMx"), owners, &m_error))
        return false;
    for (qsizetype start = 0; start < lines.rows.size(); start += kLinesPerInsert) {
        QList<ColumnValues> batch;
        for (const QVariantList& row : lines.rows.mid(start, kLinesPerInsert)) {
            batch.append(ColumnValues());
            map.Fill(row, batch.last());
        }
        const BoundSql insert = ColumnValues::InsertRows(QStringLiteral("cnoteMx"), batch);
        if (!run(insert.Text, insert.Values))
            return false;
        for (qsizetype i = 0; i < batch.size(); ++i)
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
