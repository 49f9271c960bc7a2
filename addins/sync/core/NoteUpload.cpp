/*
 * Sends the office's own notes selected by a condition to the central database a page at a time,
 * then sends their journey. Run counts the own notes to size the progress. It then reads pages in
 * ascending cnoteID order, fetches each page's goods lines and the origin the centre holds for
 * each number, and decides for each note whether to insert, replace, refuse or skip it. upload
 * writes one note and its lines in one central transaction. Refusals end the run as failed without
 * undoing the notes already written.
 */
#include "NoteUpload.h"

#include "CentralSchema.h"
#include "JourneyUpload.h"
#include "ColumnMap.h"
#include "ColumnValues.h"
#include "NumberBatches.h"
#include "OfficeFields.h"
#include "TableRows.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/system/OfficeCode.h"

#include <QDateTime>
#include <QHash>

#include <limits>

namespace {

// How many refused numbers the error text names; any further ones are shown as an ellipsis.
constexpr int kRefusalsNamed = 10;

}  // namespace

// Column maps from local to central fields, matched once per run on the first page.
struct NoteUpload::Maps {
    ColumnMap note;
    ColumnMap line;
};

SyncReport NoteUpload::Run(const QDate& from, const QDate& to)
{
    // Both dates are bound in the local engine's form, and both ends of the range are inclusive.
    return Run(QStringLiteral("cnoteDate >= ? and cnoteDate <= ?"), {m_local.DateValue(from), m_local.DateValue(to)});
}

SyncReport NoteUpload::Run(const QString& condition, const QVariantList& values)
{
    // Clears the previous run's error, so any message reported comes from this run.
    m_error = {};
    bool ok = false;
    // Without a readable office code, the run ends before anything is read or written.
    m_office = OfficeCode::Read(m_local, &ok);
    if (!ok)
        return SyncReport::Failed(QStringLiteral("读取网点代码失败"));
    if (!CentralSchema::Check(m_central, &m_error))
        return SyncReport::Failed(m_error.Message);
    // The office's own notes: those that came from no other office.
    QString own = QStringLiteral("(") + condition + QStringLiteral(") and (") + CentralSchema::kOrigin + QStringLiteral(" is null or ")
                  + CentralSchema::kOrigin + QStringLiteral(" = ''");
    // With an empty office code, only a null or blank origin counts as own. Otherwise the office
    // code also counts, bound after the caller's values. Example: "cnoteDate >= ? and cnoteDate <=
    // ?" becomes "(…) and (origin is null or origin = '' or origin = ?)".
    QVariantList ownValues = values;
    if (!m_office.isEmpty()) {
        own += QStringLiteral(" or %1 = ?").arg(CentralSchema::kOrigin);
        ownValues << m_office;
    }
    own += QLatin1Char(')');
    // The count only sizes the progress, but a failed count still ends the run.
    const int total = m_local.Execute(QStringLiteral("select count(*) from cnote where ") + own, ownValues).Value().toInt();
    if (!m_local.LastError().IsEmpty())
        return SyncReport::Failed(m_local.TakeError().Message);
    m_steps.Start(total);

    // Each page takes up to m_pageSize notes with ids above the last one read, so no note is read
    // twice.
    const QString page = QStringLiteral("select top ") + QString::number(m_pageSize) + QStringLiteral(" * from cnote where ") + own
                         + QStringLiteral(" and cnoteID > ? order by cnoteID");
    Maps maps;
    bool matched = false;
    QStringList refused;
    SyncReport report;
    // Starting below every 32-bit id lets the first page begin at the smallest id, including
    // negative ones.
    qint64 after = std::numeric_limits<qint32>::min();  // ids are 32-bit integers
    for (;;) {
        TableRows notes;
        TableRows lines;
        if (!TableRows::Read(m_local, page, ownValues + QVariantList{after}, &notes, &m_error))
            return SyncReport::Failed(m_error.Message);
        if (notes.rows.isEmpty())
            break;
        const int number = notes.Index(QStringLiteral("cnoteNumber"));
        QStringList numbers;
        for (const QVariantList& note : notes.rows)
            numbers << note.value(number).toString();
        QHash<QString, QVariant> present;  // origin office by number
        // Lines are read locally in batches of numbers, ordered by number and row index. present
        // holds the origin of the first central row found for each number.
        if (!NumberBatches::Rows(m_local, QStringLiteral("select * from cnoteMx where cnoteNumber"), numbers,
                                 QStringLiteral(" order by cnoteNumber, rowIndex"), &lines, &m_error)
            || !NumberBatches::Find(m_central, QStringLiteral("cnote"), CentralSchema::kOrigin, numbers, &present, &m_error))
            return SyncReport::Failed(m_error.Message);
        // The maps depend only on field lists, so one match serves every page. The empty select
        // yields cnoteMx's fields even when the page has no lines.
        if (!matched) {
            TableRows lineFields;
            if (!TableRows::Read(m_local, QStringLiteral("select * from cnoteMx where 1=0"), {}, &lineFields, &m_error)
                || !ColumnMap::Match(m_central, QStringLiteral("cnote"), notes.fields,
                                     OfficeFields::NotSent() + QStringList{QStringLiteral("cnoteID"), CentralSchema::kOrigin}, &maps.note, &m_error)
                || !ColumnMap::Match(m_central, QStringLiteral("cnoteMx"), lineFields.fields, {}, &maps.line, &m_error))
                return SyncReport::Failed(m_error.Message);
            matched = true;
        }
        // Groups the page's lines by note number; a note without lines gets an empty list.
        QHash<QString, QList<QVariantList>> linesOf;
        const int owner = lines.Index(QStringLiteral("cnoteNumber"));
        for (const QVariantList& line : lines.rows)
            linesOf[line.value(owner).toString()] << line;
        for (const QVariantList& note : notes.rows) {
            const QString key = note.value(number).toString();
            const bool there = present.contains(key);
            const QString origin = present.value(key).toString();
            // A number held by another office is refused, e.g. A1 held by 02 while this office is
            // 01 gives "A1（网点02）". A number the centre lacks is inserted. A number held with this
            // office's code is replaced only with m_sendChanges. A blank central origin is left
            // untouched. With an empty office code, any non-blank origin is refused.
            if (there && !origin.isEmpty() && origin != m_office) {
                refused << QStringLiteral("%1（网点%2）").arg(key, origin);
            } else if (!there || (m_sendChanges && !origin.isEmpty())) {
                if (!upload(note, linesOf.value(key), maps, there))
                    return SyncReport::Failed(m_error.Message);
                // Only written notes are counted, but every note, including skipped and refused
                // ones, advances the progress.
                ++report.notes;
                report.lines += int(linesOf.value(key).size());
            }
            m_steps.Step();
        }
        // The next page starts after this page's last id, which is its largest.
        after = notes.rows.last().value(notes.Index(QStringLiteral("cnoteID"))).toLongLong();
    }
    // The journey of every note of the condition, the office's own and those received.
    JourneyUpload journey(m_local, m_central, m_office);
    journey.SetPageSize(m_pageSize);
    if (!journey.Run(condition, values))
        return SyncReport::Failed(journey.LastError().Message);
    report.journal = journey.Records();
    // The first-upload mark is set only after some note was written and the journey succeeded.
    if (report.notes > 0 && !markUploaded())
        return SyncReport::Failed(m_error.Message);
    // The report keeps its counts but ok stays false. With 12 refusals, the text gives the count
    // 12, names the first 10 and ends with ……
    if (!refused.isEmpty()) {
        report.error = QStringLiteral("中心数据库中已有其他网点的同号托运单，以下%1张未上传：").arg(refused.size())
                       + refused.mid(0, kRefusalsNamed).join(QStringLiteral("、")) + (refused.size() > kRefusalsNamed ? QStringLiteral("……") : QString());
        return report;
    }
    report.ok = true;
    return report;
}

// With replace, the central row is updated by number and its lines are deleted and reinserted;
// otherwise the note is inserted.
bool NoteUpload::upload(const QVariantList& note, const QList<QVariantList>& lines, const Maps& maps, bool replace)
{
    // The header and lines share one transaction, committed only when every statement has
    // succeeded.
    DbTransaction transaction(m_central);
    if (!transaction.IsOpen())
        return fail(m_central);
    ColumnValues header;
    maps.note.Fill(note, header);
    // An empty office code is stored as null, which Run's "is null" test treats as own.
    header.Set(CentralSchema::kOrigin, m_office.isEmpty() ? QVariant() : QVariant(m_office));
    const QString number = header.Value(QStringLiteral("cnoteNumber")).toString();
    const BoundSql write = replace ? header.Update(QStringLiteral("cnote"), QStringLiteral("cnoteNumber"), number) : header.Insert(QStringLiteral("cnote"));
    if (!m_central.Execute(write.Text, write.Values).Run())
        return fail(m_central);
    // Old central lines are removed first, so the note ends up with exactly its local lines.
    if (replace && !m_central.Execute(QStringLiteral("delete from cnoteMx where cnoteNumber=?"), {number}).Run())
        return fail(m_central);
    QList<ColumnValues> rows;
    for (const QVariantList& line : lines) {
        rows.append(ColumnValues());
        maps.line.Fill(line, rows.last());
    }
    // Lines go in multi-row insert batches; a note with no lines gets none.
    for (const BoundSql& insertLines : ColumnValues::InsertBatches(QStringLiteral("cnoteMx"), rows)) {
        if (!m_central.Execute(insertLines.Text, insertLines.Values).Run())
            return fail(m_central);
    }
    // A failed commit also reports the central error.
    return transaction.Commit() || fail(m_central);
}

// Once the centre knows the office's numbers, its code may no longer change.
bool NoteUpload::markUploaded()
{
    bool ok = false;
    const QString first = OfficeCode::Setting(m_local, OfficeCode::kFirstUploadKey, &ok);
    if (!ok) {
        m_error.Message = QStringLiteral("读取系统设置失败");
        return false;
    }
    // The setting is written once, with the current local time; later runs find it non-empty and
    // keep it.
    return !first.isEmpty()
           || OfficeCode::WriteSetting(m_local, OfficeCode::kFirstUploadKey, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                       &m_error);
}

bool NoteUpload::fail(Database& db)
{
    // Moves the database's message into m_error, which the callers return in the failed report.
    m_error.Message = db.TakeError().Message;
    return false;
}
