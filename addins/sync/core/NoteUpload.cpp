#include "NoteUpload.h"

#include "ColumnMap.h"
#include "ColumnValues.h"
#include "TableRows.h"

#include "database/Database.h"
#include "database/DbTransaction.h"

namespace {

// Fields that stay with the office: the central database's defaults apply to them.
const QStringList kLocalOnly{QStringLiteral("progid"), QStringLiteral("smark"), QStringLiteral("status"), QStringLiteral("zdr"),
                             QStringLiteral("zdDate"), QStringLiteral("shr"), QStringLiteral("shDate")};

}  // namespace

SyncReport NoteUpload::Run(const QDate& from, const QDate& to)
{
    m_error.clear();
    TableRows notes;
    TableRows lineFields;
    ColumnMap noteMap;
    ColumnMap lineMap;
    if (!TableRows::Read(m_local, QStringLiteral("select * from cnote where cnoteDate >= ? and cnoteDate <= ? order by cnoteID"),
                         {m_local.DateValue(from), m_local.DateValue(to)}, &notes, &m_error)
        || !TableRows::Read(m_local, QStringLiteral("select * from cnoteMx where 1=0"), {}, &lineFields, &m_error)
        || !ColumnMap::Match(m_central, QStringLiteral("cnote"), notes.fields, kLocalOnly, &noteMap, &m_error)
        || !ColumnMap::Match(m_central, QStringLiteral("cnoteMx"), lineFields.fields, {}, &lineMap, &m_error))
        return SyncReport::Failed(m_error);
    m_steps.Start(int(notes.rows.size()));
    const int number = notes.Index(QStringLiteral("cnoteNumber"));
    SyncReport report;
    for (const QVariantList& note : notes.rows) {
        if (!upload(note, note.value(number), noteMap, lineMap, report))
            return SyncReport::Failed(m_error);
        m_steps.Step();
    }
    report.ok = true;
    return report;
}

bool NoteUpload::upload(const QVariantList& note, const QVariant& number, const ColumnMap& noteMap, const ColumnMap& lineMap,
                        SyncReport& report)
{
    const QVariant present = m_central.Execute(QStringLiteral("select count(*) from cnote where cnoteNumber=?"), {number}).Value();
    if (!m_central.LastError().IsEmpty())
        return fail(m_central);
    if (present.toLongLong() > 0)
        return true;
    TableRows lines;
    if (!TableRows::Read(m_local, QStringLiteral("select * from cnoteMx where cnoteNumber=? order by rowIndex"), {number}, &lines,
                         &m_error))
        return false;
    DbTransaction transaction(m_central);
    if (!transaction.IsOpen())
        return fail(m_central);
    ColumnValues header;
    noteMap.Fill(note, header);
    const BoundSql insert = header.Insert(QStringLiteral("cnote"));
    if (!m_central.Execute(insert.Text, insert.Values).Run())
        return fail(m_central);
    for (const QVariantList& line : lines.rows) {
        ColumnValues values;
        lineMap.Fill(line, values);
        const BoundSql insertLine = values.Insert(QStringLiteral("cnoteMx"));
        if (!m_central.Execute(insertLine.Text, insertLine.Values).Run())
            return fail(m_central);
    }
    if (!transaction.Commit())
        return fail(m_central);
    ++report.notes;
    report.lines += int(lines.rows.size());
    return true;
}

bool NoteUpload::fail(Database& db)
{
    m_error = db.TakeError().Message;
    return false;
}
