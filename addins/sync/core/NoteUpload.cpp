#include "NoteUpload.h"

#include "ColumnMap.h"
#include "ColumnValues.h"
#include "NumberBatches.h"
#include "RangeStatements.h"
#include "TableRows.h"

#include "database/Database.h"
#include "database/DbTransaction.h"

namespace {

// Fields that stay with the office: the central database's defaults apply to them.
const QStringList kLocalOnly{QStringLiteral("progid"), QStringLiteral("smark"), QStringLiteral("status"), QStringLiteral("zdr"),
                             QStringLiteral("zdDate"), QStringLiteral("shr"), QStringLiteral("shDate"), QStringLiteral("version")};

}  // namespace

SyncReport NoteUpload::Run(const QDate& from, const QDate& to)
{
    m_error.clear();
    const QVariantList range{m_local.DateValue(from), m_local.DateValue(to)};
    TableRows notes;
    TableRows lines;
    ColumnMap noteMap;
    ColumnMap lineMap;
    if (!TableRows::Read(m_local, RangeStatements::Notes(), range, &notes, &m_error)
        || !TableRows::Read(m_local, RangeStatements::Lines(), range, &lines, &m_error)
        || !ColumnMap::Match(m_central, QStringLiteral("cnote"), notes.fields, kLocalOnly, &noteMap, &m_error)
        || !ColumnMap::Match(m_central, QStringLiteral("cnoteMx"), lines.fields, {}, &lineMap, &m_error))
        return SyncReport::Failed(m_error);
    const int number = notes.Index(QStringLiteral("cnoteNumber"));
    QStringList numbers;
    for (const QVariantList& note : notes.rows)
        numbers << note.value(number).toString();
    QHash<QString, QVariant> present;
    if (!NumberBatches::Find(m_central, QStringLiteral("cnote"), QStringLiteral("cnoteNumber"), numbers, &present, &m_error))
        return SyncReport::Failed(m_error);
    QHash<QString, QList<QVariantList>> linesOf;
    const int owner = lines.Index(QStringLiteral("cnoteNumber"));
    for (const QVariantList& line : lines.rows)
        linesOf[line.value(owner).toString()] << line;

    m_steps.Start(int(notes.rows.size()));
    SyncReport report;
    for (const QVariantList& note : notes.rows) {
        const QString key = note.value(number).toString();
        if (!present.contains(key)) {
            if (!upload(note, linesOf.value(key), noteMap, lineMap))
                return SyncReport::Failed(m_error);
            present.insert(key, key);
            ++report.notes;
            report.lines += int(linesOf.value(key).size());
        }
        m_steps.Step();
    }
    report.ok = true;
    return report;
}

bool NoteUpload::upload(const QVariantList& note, const QList<QVariantList>& lines, const ColumnMap& noteMap, const ColumnMap& lineMap)
{
    DbTransaction transaction(m_central);
    if (!transaction.IsOpen())
        return fail(m_central);
    ColumnValues header;
    noteMap.Fill(note, header);
    const BoundSql insert = header.Insert(QStringLiteral("cnote"));
    if (!m_central.Execute(insert.Text, insert.Values).Run())
        return fail(m_central);
    QList<ColumnValues> rows;
    for (const QVariantList& line : lines) {
        rows.append(ColumnValues());
        lineMap.Fill(line, rows.last());
    }
    for (const BoundSql& insertLines : ColumnValues::InsertBatches(QStringLiteral("cnoteMx"), rows)) {
        if (!m_central.Execute(insertLines.Text, insertLines.Values).Run())
            return fail(m_central);
    }
    return transaction.Commit() || fail(m_central);
}

bool NoteUpload::fail(Database& db)
{
    m_error = db.TakeError().Message;
    return false;
}
