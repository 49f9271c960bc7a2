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

constexpr int kIdAttempts = 3;  // new ids are taken again when another station took one of them

}  // namespace

void NoteImport::Maker::Sign(ColumnValues& values) const
{
    values.Set(QStringLiteral("zdr"), user);
    values.Set(QStringLiteral("zdDate"), date);
}

SyncReport NoteImport::Run(const QDate& from, const QDate& to, const QString& user, const QDate& operationDate)
{
    m_error.clear();
    m_nextId = 0;
    m_owners.clear();
    m_numbers.clear();
    const QVariantList range{m_central.DateValue(from), m_central.DateValue(to)};
    DbRecordset extent = m_central.Execute(RangeStatements::Extent(), range + range).Recordset();
    if (!m_central.LastError().IsEmpty())
        return SyncReport::Failed(m_central.TakeError().Message);
    const int steps = extent.Field(0).toInt() + extent.Field(2).toInt();
    QVariant start = extent.Field(1);
    extent.Close();
    TableRows notes;
    TableRows lines;
    ColumnMap noteMap;
    ColumnMap lineMap;
    if (!readPage(range, &start, &notes, &lines)
        || !ColumnMap::Match(m_local, QStringLiteral("cnote"), notes.fields, {QStringLiteral("cnoteID"), QStringLiteral("version")}, &noteMap, &m_error)
        || !ColumnMap::Match(m_local, QStringLiteral("cnoteMx"), lines.fields, {}, &lineMap, &m_error))
        return SyncReport::Failed(m_error);
    m_steps.Start(steps);
    DbTransaction transaction(m_local);
    if (!transaction.IsOpen())
        return SyncReport::Failed(m_local.TakeError().Message);
    const Maker maker{user, m_local.DateValue(operationDate)};
    SyncReport report;
    while (!notes.rows.isEmpty()) {
        int written = 0;
        if (!importNotes(notes, noteMap, maker) || !importLines(lines, lineMap, &written))
            return SyncReport::Failed(m_error);
        report.notes += int(notes.rows.size());
        report.lines += written;
        if (notes.rows.size() < m_pageSize)
            break;
        if (!readPage(range, &start, &notes, &lines))
            return SyncReport::Failed(m_error);
    }
    if (!transaction.Commit())
        return SyncReport::Failed(m_local.TakeError().Message);
    report.ok = true;
    return report;
}

bool NoteImport::readPage(const QVariantList& range, QVariant* start, TableRows* notes, TableRows* lines)
{
    if (!TableRows::Read(m_central, RangeStatements::NotesFrom(m_pageSize), range + QVariantList{*start}, notes, &m_error))
        return false;
    const QVariant last = notes->rows.isEmpty() ? QVariant() : notes->rows.last().value(notes->Index(QStringLiteral("cnoteID")));
    if (!TableRows::Read(m_central, RangeStatements::LinesOfIds(), range + QVariantList{*start, last}, lines, &m_error))
        return false;
    if (!last.isNull())
        *start = last.toLongLong() + 1;
    return true;
}

bool NoteImport::importNotes(const TableRows& notes, const ColumnMap& map, const Maker& maker)
{
    const int number = notes.Index(QStringLiteral("cnoteNumber"));
    QStringList numbers;
    for (const QVariantList& row : notes.rows)
        numbers << row.value(number).toString();
    QHash<QString, QVariant> ids;  // local id by number
    if (!NumberBatches::Find(m_local, QStringLiteral("cnote"), QStringLiteral("cnoteID"), numbers, &ids, &m_error))
        return false;
    QList<QVariantList> fresh;  // new notes waiting for their insert
    for (const QVariantList& row : notes.rows) {
        const QString key = row.value(number).toString();
        // A number is one note in the office: a second central note of a number met in this run
        // would overwrite the first, so the run stops before anything is written and names it.
        if (m_numbers.contains(key)) {
            m_error = QStringLiteral("中心数据库中运单号“%1”属于多张托运单，本次导入已取消，没有写入任何单据；"
                                     "请在中心数据库中更正后重新导入。")
                          .arg(key);
            return false;
        }
        m_numbers.insert(key);
        const QVariant id = ids.value(key);
        if (id.isNull()) {
            fresh << row;
            continue;
        }
        ColumnValues values;
        map.Fill(row, values);
        maker.Sign(values);
        const BoundSql update = values.Update(QStringLiteral("cnote"), QStringLiteral("cnoteID"), id);
        // The office's own version moves on, so that a station that loaded the note before the
        // import cannot write its older copy over the imported one.
        if (!run(update.Text, update.Values) || !run(QStringLiteral("update cnote set version=version+1 where cnoteID=?"), {id}))
            return false;
        m_steps.Step();
    }
    return insertNotes(fresh, number, map, maker, &ids);
}

bool NoteImport::insertNotes(const QList<QVariantList>& rows, int number, const ColumnMap& map, const Maker& maker,
                             QHash<QString, QVariant>* ids)
{
    if (rows.isEmpty())
        return true;
    const int perInsert = ColumnValues::RowsPerInsert(newNote(rows.first(), 0, map, maker).Count());
    for (qsizetype start = 0; start < rows.size(); start += perInsert) {
        const QList<QVariantList> chunk = rows.mid(start, perInsert);
        if (!insertChunk(chunk, map, maker))
            return false;
        const qint64 first = m_nextId - chunk.size();
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            ids->insert(chunk[i].value(number).toString(), first + i);
            m_steps.Step();
        }
    }
    return true;
}

// Ids taken meanwhile by another station fail only that attempt, not the whole run.
bool NoteImport::insertChunk(const QList<QVariantList>& rows, const ColumnMap& map, const Maker& maker)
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
        QList<ColumnValues> batch;
        for (qsizetype i = 0; i < rows.size(); ++i)
            batch << newNote(rows[i], m_nextId + i, map, maker);
        if (tryInsert(ColumnValues::InsertRows(QStringLiteral("cnote"), batch))) {
            m_nextId += rows.size();
            return true;
        }
        const QVariant taken = m_local.Execute(QStringLiteral("select count(*) from cnote where cnoteID>=? and cnoteID<=?"),
                                               {m_nextId, m_nextId + rows.size() - 1})
                                   .Value();
        if (!m_local.TakeError().IsEmpty() || taken.toLongLong() == 0)
            return false;
        m_nextId = 0;
    }
    m_error = QStringLiteral("单据编号被其他用户占用，请重新导入。");
    return false;
}

ColumnValues NoteImport::newNote(const QVariantList& row, qint64 id, const ColumnMap& map, const Maker& maker) const
{
    ColumnValues values;
    values.Set(QStringLiteral("cnoteID"), id);
    values.Set(QStringLiteral("progid"), kProgram);
    values.Set(QStringLiteral("smark"), QStringLiteral("01"));
    values.Set(QStringLiteral("status"), QStringLiteral("填单"));
    map.Fill(row, values);
    maker.Sign(values);
    return values;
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

bool NoteImport::importLines(const TableRows& lines, const ColumnMap& map, int* written)
{
    const int number = lines.Index(QStringLiteral("cnoteNumber"));
    QStringList owners;  // met first in this page
    QSet<QString> ownersHere;
    QList<ColumnValues> rows;
    for (const QVariantList& row : lines.rows) {
        const QString owner = row.value(number).toString();
        if (!m_owners.contains(owner)) {
            m_owners.insert(owner);
            ownersHere.insert(owner);
            owners << owner;
        } else if (!ownersHere.contains(owner)) {
            continue;  // a note of an earlier page with the same number brought these lines
        }
        rows.append(ColumnValues());
        map.Fill(row, rows.last());
    }
    if (!NumberBatches::Delete(m_local, QStringLiteral("cnoteMx"), owners, &m_error))
        return false;
    const int perInsert = ColumnValues::RowsPerInsert(rows.value(0).Count());
    for (qsizetype start = 0; start < rows.size(); start += perInsert) {
        const QList<ColumnValues> chunk = rows.mid(start, perInsert);
        const BoundSql insert = ColumnValues::InsertRows(QStringLiteral("cnoteMx"), chunk);
        if (!run(insert.Text, insert.Values))
            return false;
        for (qsizetype i = 0; i < chunk.size(); ++i)
            m_steps.Step();
    }
    *written = int(rows.size());
    return true;
}

bool NoteImport::run(const QString& sql, const QVariantList& values)
{
    if (m_local.Execute(sql, values).Run())
        return true;
    m_error = m_local.TakeError().Message;
    return false;
}
