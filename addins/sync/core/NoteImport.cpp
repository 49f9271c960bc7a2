/*
 * Copies the centre's notes of a date range, other than this office's own, into the office's
 * database inside one local transaction. Notes are read a page at a time in id order, together
 * with their goods lines. A number the office lacks is inserted with new ids. A number it holds is
 * updated only when something differs, with a change-log record and a version bump. The lines of
 * every written note are replaced by the centre's. JourneyImport then merges the journey of the
 * whole date range before the commit.
 */
#include "NoteImport.h"

#include "CentralSchema.h"
#include "ColumnMap.h"
#include "ColumnValues.h"
#include "JourneyImport.h"
#include "NumberBatches.h"
#include "OfficeFields.h"
#include "TableRows.h"

#include "modules/cnote/forms/CnoteChangeLog.h"
#include "modules/cnote/forms/CnoteRecord.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/database/IdSequence.h"
#include "platform/system/OfficeCode.h"
#include "platform/upgrade/NoteJourneySchema.h"

#include <QSysInfo>

#include <functional>

namespace {

constexpr int kIdAttempts = 3;  // new ids are taken again when another station took one of them
// The order in which entryOf hands a goods line's cells to CnoteRecord::GoodsFromRow. Each cell is
// looked up by name, so the office's and the centre's tables may order their columns differently.
const char* const kGoodsColumns[] = {"rowIndex", "goods", "piece", "packaging", "weight", "bulkfactor", "ward", "feeweight"};

// Rows of a table grouped by waybill number, in their order.
QHash<QString, QList<QVariantList>> byNumber(const TableRows& rows)
{
    QHash<QString, QList<QVariantList>> out;
    const int number = rows.Index(QStringLiteral("cnoteNumber"));
    for (const QVariantList& row : rows.rows)
        out[row.value(number).toString()] << row;
    return out;
}

// A note as the form shows it, from its fields and its goods lines (rows of lineFields).
CnoteEntry entryOf(const std::function<QVariant(const char*)>& field, const QList<QVariantList>& lines, const TableRows& lineFields)
{
    CnoteEntry entry = CnoteRecord::FromRow(field);
    for (const QVariantList& line : lines) {
        QVariantList cells;
        for (const char* column : kGoodsColumns)
            cells << line.value(lineFields.Index(QString::fromLatin1(column)));
        entry.goods << CnoteRecord::GoodsFromRow(cells);
    }
    return entry;
}

QString plain(const QVariant& value)
{
    // Null, empty and padded values compare alike here: " A1" against "A1", or null against "",
    // counts as no change.
    return value.isNull() ? QString() : value.toString().trimmed();
}

}  // namespace

const QVariantList& NoteImport::Side::Row() const
{
    return notes->rows[row];
}

QVariant NoteImport::Side::Field(const QString& name) const
{
    return Row().value(notes->Index(name));
}

SyncReport NoteImport::Run(const QDate& from, const QDate& to, const QString& user, const QDate& operationDate)
{
    m_error = {};
    bool ok = false;
    const QString own = OfficeCode::Read(m_local, &ok);
    if (!ok)
        return SyncReport::Failed(QStringLiteral("读取网点代码失败"));
    if (!CentralSchema::Check(m_central, &m_error))
        return SyncReport::Failed(m_error.Message);
    // The day after the last one, so that date-time values of the last day are in the range.
    const Range dates{QStringLiteral("cnoteDate >= ? and cnoteDate < ?"), {m_central.DateValue(from), m_central.DateValue(to.addDays(1))}};
    // The office's own notes are left out of the copy, while a note with no origin is still taken.
    // The journey below uses the plain date range.
    Range range = dates;
    if (!own.isEmpty()) {
        range.condition += QStringLiteral(" and (%1 is null or %1 <> ?)").arg(CentralSchema::kOrigin);
        range.values << own;
    }
    // One query gives the range's note count, its smallest id and the count of those notes' lines.
    // The values are bound twice because the condition appears twice, subquery first.
    DbRecordset extent = m_central.Execute(QStringLiteral("select count(*), min(cnoteID), (select count(*) from cnoteMx where cnoteNumber in"
                                                          " (select cnoteNumber from cnote where %1)) from cnote where %1")
                                               .arg(range.condition),
                                           range.values + range.values)
                             .Recordset();
    if (!m_central.LastError().IsEmpty())
        return SyncReport::Failed(m_central.TakeError().Message);
    // Progress counts one step per note and one per central line: 3 notes with 5 lines make 8
    // steps, taken in importNotes, insertNotes and importLines.
    const int steps = extent.Field(0).toInt() + extent.Field(2).toInt();
    QVariant start = extent.Field(1);
    extent.Close();
    TableRows notes;
    TableRows lines;
    ColumnMap noteMap;
    ColumnMap lineMap;
    // The journey's states move only forward, by JourneyImport, never by a plain copy.
    const QStringList notCopied = QStringList{QStringLiteral("cnoteID"), QStringLiteral("version")} + NoteJourneySchema::NoteColumns();
    // The first page is read before the column maps, which are matched against the centre's field
    // names. cnoteID, version and the journey columns get no mapping, so they are never copied
    // from the centre.
    if (!readPage(range, &start, &notes, &lines)
        || !ColumnMap::Match(m_local, QStringLiteral("cnote"), notes.fields, notCopied, &noteMap, &m_error)
        || !ColumnMap::Match(m_local, QStringLiteral("cnoteMx"), lines.fields, {}, &lineMap, &m_error))
        return SyncReport::Failed(m_error.Message);
    if (m_author.userName.isEmpty())
        m_author = {user, user, QSysInfo::machineHostName()};
    m_steps.Start(steps);
    DbTransaction transaction(m_local);
    if (!transaction.IsOpen())
        return SyncReport::Failed(m_local.TakeError().Message);
    const Maker maker{user, m_local.DateValue(operationDate)};
    SyncReport report;
    // Each page is written before the next is read. A page shorter than m_pageSize is the last,
    // and readPage moves start past the page's last id.
    while (!notes.rows.isEmpty()) {
        QSet<QString> written;
        int count = 0;
        if (!importNotes(notes, lines, noteMap, maker, &written) || !importLines(lines, lineMap, written, &count))
            return SyncReport::Failed(m_error.Message);
        report.notes += int(written.size());
        report.lines += count;
        if (notes.rows.size() < m_pageSize)
            break;
        if (!readPage(range, &start, &notes, &lines))
            return SyncReport::Failed(m_error.Message);
    }
    // The journey of every note of the range the office holds, its own among them.
    JourneyImport journey(m_central, m_local);
    journey.SetPageSize(m_pageSize);
    if (!journey.Run(dates.condition, dates.values))
        return SyncReport::Failed(journey.LastError().Message);
    report.journal = journey.Records();
    // Committing only after the journey makes notes, lines and journal land together.
    if (!transaction.Commit())
        return SyncReport::Failed(m_local.TakeError().Message);
    report.ok = true;
    return report;
}

bool NoteImport::readPage(const Range& range, QVariant* start, TableRows* notes, TableRows* lines)
{
    const QString sql = QStringLiteral("select top ") + QString::number(m_pageSize) + QStringLiteral(" * from cnote where ")
                        + range.condition + QStringLiteral(" and cnoteID >= ? order by cnoteID");
    if (!TableRows::Read(m_central, sql, range.values + QVariantList{*start}, notes, &m_error))
        return false;
    QStringList numbers;
    const int number = notes->Index(QStringLiteral("cnoteNumber"));
    for (const QVariantList& row : notes->rows)
        numbers << row.value(number).toString();
    // The empty select gives lines its field names before any batch, so lookups by name work even
    // when no note of the page has lines.
    if (lines->fields.isEmpty()
        && !TableRows::Read(m_central, QStringLiteral("select * from cnoteMx where 1=0"), {}, lines, &m_error))
        return false;
    if (!NumberBatches::Rows(m_central, QStringLiteral("select * from cnoteMx where cnoteNumber"), numbers,
                             QStringLiteral(" order by cnoteNumber, rowIndex"), lines, &m_error))
        return false;
    if (!notes->rows.isEmpty())
        *start = notes->rows.last().value(notes->Index(QStringLiteral("cnoteID"))).toLongLong() + 1;
    return true;
}

bool NoteImport::importNotes(const TableRows& notes, const TableRows& lines, const ColumnMap& map, const Maker& maker,
                             QSet<QString>* written)
{
    const int number = notes.Index(QStringLiteral("cnoteNumber"));
    QStringList numbers;
    for (const QVariantList& row : notes.rows)
        numbers << row.value(number).toString();
    TableRows mine;  // the office's notes of these numbers
    if (!NumberBatches::Rows(m_local, QStringLiteral("select * from cnote where cnoteNumber"), numbers, QStringLiteral(" order by cnoteID"),
                             &mine, &m_error))
        return false;
    QHash<QString, int> mineByNumber;
    const int mineNumber = mine.Index(QStringLiteral("cnoteNumber"));
    // The local query is in id order and the first row of a number wins: with two local notes
    // numbered A1, ids 7 and 9, only 7 is compared and updated.
    for (int i = 0; i < mine.rows.size(); ++i) {
        if (!mineByNumber.contains(mine.rows[i].value(mineNumber).toString()))
            mineByNumber.insert(mine.rows[i].value(mineNumber).toString(), i);
    }
    TableRows myLines;
    if (!mineByNumber.isEmpty()
        && !NumberBatches::Rows(m_local, QStringLiteral("select * from cnoteMx where cnoteNumber"), mineByNumber.keys(),
                                QStringLiteral(" order by cnoteNumber, rowIndex"), &myLines, &m_error))
        return false;
    const QHash<QString, QList<QVariantList>> myLinesOf = byNumber(myLines);
    const QHash<QString, QList<QVariantList>> centralLinesOf = byNumber(lines);
    QList<QVariantList> fresh;
    for (int i = 0; i < notes.rows.size(); ++i) {
        const QString key = notes.rows[i].value(number).toString();
        // A new number is kept for one batched insert and counts as written at once. Its progress
        // step is taken in insertNotes.
        if (!mineByNumber.contains(key)) {
            fresh << notes.rows[i];
            written->insert(key);
            continue;
        }
        bool changed = false;
        const Side central{&notes, i, &lines, centralLinesOf.value(key)};
        const Side local{&mine, mineByNumber.value(key), &myLines, myLinesOf.value(key)};
        if (!updateNote(central, local, map, &changed))
            return false;
        if (changed)
            written->insert(key);
        m_steps.Step();
    }
    return insertNotes(fresh, notes.fields, map, maker);
}

bool NoteImport::updateNote(const Side& central, const Side& local, const ColumnMap& map, bool* changed)
{
    // The update starts from the centre's mapped columns. A kept field whose central value is not
    // real keeps the office's value, and the maker fields zdr and zdDate always stay the office's.
    ColumnValues values;
    map.Fill(central.Row(), values);
    for (const OfficeFields::Kept& kept : OfficeFields::KeptOnImport()) {
        const QString column = QString::fromLatin1(kept.column);
        if (!OfficeFields::IsReal(kept, central.Field(column)))
            values.Set(column, local.Field(column));
    }
    for (const QString& maker : {QStringLiteral("zdr"), QStringLiteral("zdDate")})
        values.Set(maker, local.Field(maker));
    // before and after are compared as the form sees them. after takes each field from the update
    // where it sets one, and from the office's row otherwise.
    const CnoteEntry before = entryOf([&](const char* name) { return local.Field(QString::fromLatin1(name)); }, local.lines, *local.lineTable);
    // A note the centre has no lines for keeps its own.
    const Side& goods = central.lines.isEmpty() ? local : central;
    const CnoteEntry after = entryOf(
        [&](const char* name) {
            const QString column = QString::fromLatin1(name);
            return values.Has(column) ? values.Value(column) : local.Field(column);
        },
        goods.lines, *goods.lineTable);
    const QList<ChangeLine> lines = CnoteChangeLog::Lines(before, after);
    // Fields the form does not show still count: the program, the audit mark and state, the origin.
    *changed = !lines.isEmpty();
    // Among these four columns, status "1" at the office and " 1" at the centre count as equal
    // after plain.
    for (const QString& column : {QStringLiteral("progid"), QStringLiteral("smark"), QStringLiteral("status"), CentralSchema::kOrigin})
        *changed = *changed || (values.Has(column) && plain(values.Value(column)) != plain(local.Field(column)));
    // An unchanged note is not added to written, so importLines leaves its lines alone too.
    if (!*changed)
        return true;
    const qint64 id = local.Field(QStringLiteral("cnoteID")).toLongLong();
    const BoundSql update = values.Update(QStringLiteral("cnote"), QStringLiteral("cnoteID"), id);
    // The office's own version moves on, so that a station that loaded the note before the
    // import cannot write its older copy over the imported one.
    if (!run(update.Text, update.Values) || !run(QStringLiteral("update cnote set version=version+1 where cnoteID=?"), {id}))
        return false;
    // The record is marked as an import, which NightlySync's upload condition skips, so the
    // imported change is not sent back to the centre.
    const ChangeRecord record{ChangeLog::kImport, values.Value(QStringLiteral("progid")).toInt(), id, after.text(CnoteFields::Number), lines};
    if (!ChangeLog::Write(m_local, m_author, record)) {
        m_error.Message = QStringLiteral("无法写入修改记录：") + m_local.TakeError().Message;
        return false;
    }
    return true;
}

bool NoteImport::insertNotes(const QList<QVariantList>& rows, const QStringList& fields, const ColumnMap& map, const Maker& maker)
{
    if (rows.isEmpty())
        return true;
    // The chunk size comes from the column count of the first new note, which is built with id 0
    // only to be counted.
    const int perInsert = ColumnValues::RowsPerInsert(newNote(rows.first(), fields, 0, map, maker).Count());
    for (qsizetype start = 0; start < rows.size(); start += perInsert) {
        const QList<QVariantList> chunk = rows.mid(start, perInsert);
        if (!insertChunk(chunk, fields, map, maker))
            return false;
        for (qsizetype i = 0; i < chunk.size(); ++i)
            m_steps.Step();
    }
    return true;
}

// Ids taken meanwhile by a station that does not take them from the sequence fail only that
// attempt, not the whole run.
bool NoteImport::insertChunk(const QList<QVariantList>& rows, const QStringList& fields, const ColumnMap& map, const Maker& maker)
{
    // Each attempt takes a fresh block of ids for the whole chunk. After a failed insert, rows
    // already in the block's id range mean an id clash and another attempt. If there are none, or
    // counting them fails, the import ends with tryInsert's message.
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        QList<qint64> ids;
        if (!IdSequence::Take(m_local, QStringLiteral("cnote"), QStringLiteral("cnoteID"), int(rows.size()), &ids)) {
            m_error.Message = m_local.TakeError().Message;
            return false;
        }
        QList<ColumnValues> batch;
        for (qsizetype i = 0; i < rows.size(); ++i)
            batch << newNote(rows[i], fields, ids[i], map, maker);
        if (tryInsert(ColumnValues::InsertRows(QStringLiteral("cnote"), batch)))
            return true;
        const QVariant taken = m_local.Execute(QStringLiteral("select count(*) from cnote where cnoteID>=? and cnoteID<=?"), {ids.first(), ids.last()})
                                   .Value();
        if (!m_local.TakeError().IsEmpty() || taken.toLongLong() == 0)
            return false;
    }
    // Three clashes in a row end the import with a message asking the user to run it again.
    m_error.Message = QStringLiteral("单据编号被其他用户占用，请重新导入。");
    return false;
}

ColumnValues NoteImport::newNote(const QVariantList& row, const QStringList& fields, qint64 id, const ColumnMap& map, const Maker& maker) const
{
    // A new note gets the given id and the centre's mapped columns. Each kept field gets its
    // new-note value wherever the centre's value is not real, and the maker fields get this run's
    // user and operation date.
    ColumnValues values;
    values.Set(QStringLiteral("cnoteID"), id);
    map.Fill(row, values);
    TableRows names;
    names.fields = fields;
    for (const OfficeFields::Kept& kept : OfficeFields::KeptOnImport()) {
        const QString column = QString::fromLatin1(kept.column);
        if (!OfficeFields::IsReal(kept, row.value(names.Index(column))))
            values.Set(column, kept.newNote());
    }
    values.Set(QStringLiteral("zdr"), maker.user);
    values.Set(QStringLiteral("zdDate"), maker.date);
    return values;
}

bool NoteImport::tryInsert(const BoundSql& insert)
{
    // Under Postgres a failed statement spoils the whole transaction until a rollback. So the
    // insert runs inside a savepoint, which a clash can roll back while the import carries on.
    const bool savepoint = m_local.Engine() == SqlEngine::Postgres;
    if (savepoint && !run(QStringLiteral("savepoint sync_note")))
        return false;
    if (m_local.Execute(insert.Text, insert.Values).Run())
        return !savepoint || run(QStringLiteral("release savepoint sync_note"));
    const QString failure = m_local.TakeError().Message;
    if (savepoint)
        run(QStringLiteral("rollback to savepoint sync_note"));
    m_error.Message = failure;
    return false;
}

bool NoteImport::importLines(const TableRows& lines, const ColumnMap& map, const QSet<QString>& written, int* count)
{
    const int number = lines.Index(QStringLiteral("cnoteNumber"));
    QList<ColumnValues> rows;
    QStringList owners;  // written numbers that have central lines, met first
    // Only written notes get their lines replaced. Lines come sorted by number, so comparing with
    // the last owner lists each number once. A written note without central lines keeps its local
    // ones.
    for (const QVariantList& row : lines.rows) {
        m_steps.Step();
        const QString owner = row.value(number).toString();
        if (!written.contains(owner))
            continue;
        if (owners.isEmpty() || owners.last() != owner)
            owners << owner;
        rows.append(ColumnValues());
        map.Fill(row, rows.last());
    }
    // Local lines are deleted by number before the centre's are inserted, so a line dropped at the
    // centre disappears from the office too.
    if (!NumberBatches::Delete(m_local, QStringLiteral("cnoteMx"), owners, &m_error))
        return false;
    for (const BoundSql& insert : ColumnValues::InsertBatches(QStringLiteral("cnoteMx"), rows)) {
        if (!run(insert.Text, insert.Values))
            return false;
    }
    *count = int(rows.size());
    return true;
}

bool NoteImport::run(const QString& sql, const QVariantList& values)
{
    if (m_local.Execute(sql, values).Run())
        return true;
    m_error.Message = m_local.TakeError().Message;
    return false;
}
