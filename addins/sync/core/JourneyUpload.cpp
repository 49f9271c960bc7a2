#include "JourneyUpload.h"

#include "CentralSchema.h"
#include "JourneyMerge.h"
#include "NumberBatches.h"
#include "TableRows.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"

#include <algorithm>

namespace {

// Columns of a page's notes.
enum NoteColumn { kId, kNumber, kOrigin, kStates };
// Columns of a page's records after JournalRecord::kColumns.
enum RecordColumn { kEventId = JournalRecord::kColumnCount, kNoteId };
// Columns of the centre's records.
enum HeldColumn { kStepKey, kChain, kUndone, kHeldNumber };

}  // namespace

struct JourneyUpload::Page {
    const TableRows& notes;
    TableRows records;                  // not sent yet, of the page's notes
    QHash<QString, QVariant> origins;   // the centre's origin office by number
    TableRows held;                     // the centre's records of the numbers
    QVariantList sent[2];               // event ids of the records sent, by their undone flag
};

bool JourneyUpload::Run(const QString& condition, const QVariantList& values)
{
    m_records = 0;
    m_error = {};
    const QString unsent = QStringLiteral("(") + condition
                           + QStringLiteral(") and exists (select 1 from cnote_journal j where j.cnoteID = cnote.cnoteID"
                                            " and j.office is null and j.sent = 0)");
    return forEachPage(m_local, QStringLiteral("cnoteID, cnoteNumber, ") + CentralSchema::kOrigin + QStringLiteral(", ") + JourneyStates::kColumns,
                       unsent, values, [&](const TableRows& notes) {
                           Page page{notes, {}, {}, {}, {}};
                           return read(page) && send(page) && markSent(page);
                       });
}

// The page's records not sent yet, and what the centre holds of its numbers.
bool JourneyUpload::read(Page& page)
{
    QVariantList ids;
    QStringList numbers;
    for (const QVariantList& note : page.notes.rows) {
        ids << note.value(kId);
        numbers << note.value(kNumber).toString();
    }
    ErrorInfo error;
    return (NumberBatches::Rows(m_local,
                                QStringLiteral("select ") + JournalRecord::kColumns
                                    + QStringLiteral(", eventid, cnoteID from cnote_journal where office is null and sent=0 and cnoteID"),
                                ids, QStringLiteral(" order by eventid"), &page.records, &error)
            && NumberBatches::Find(m_central, QStringLiteral("cnote"), CentralSchema::kOrigin, numbers, &page.origins, &error)
            && NumberBatches::Rows(m_central, QStringLiteral("select stepkey, chain, undone, cnoteNumber from ") + CentralSchema::kJournal
                                                  + QStringLiteral(" where cnoteNumber"),
                                   numbers, {}, &page.held, &error))
           || fail(error.Message);
}

bool JourneyUpload::send(Page& page)
{
    QHash<qint64, QList<QVariantList>> recordsOf;
    for (const QVariantList& row : page.records.rows)
        recordsOf[row.value(kNoteId).toLongLong()] << row;
    QHash<QString, QHash<QString, bool>> heldOf;
    for (const QVariantList& row : page.held.rows)
        heldOf[row.value(kHeldNumber).toString()].insert(JournalRecord::Key(row.value(kStepKey).toString(), row.value(kChain).toString()),
                                                         row.value(kUndone).toInt() != 0);
    DbTransaction transaction(m_central);
    if (!transaction.IsOpen())
        return fail(m_central.TakeError().Message);
    JourneyMerge merge(m_central, QStringLiteral("cnoteNumber"), false);
    // In number order, as every office writes them: two uploads that meet on the same notes wait
    // for each other instead of locking each other out.
    QList<QVariantList> notes = page.notes.rows;
    std::sort(notes.begin(), notes.end(),
              [](const QVariantList& a, const QVariantList& b) { return a.value(kNumber).toString() < b.value(kNumber).toString(); });
    for (const QVariantList& note : notes) {
        const QString number = note.value(kNumber).toString();
        const QString origin = note.value(kOrigin).toString();
        // Only onto the same note at the centre: same number, same origin office.
        if (!page.origins.contains(number) || page.origins.value(number).toString() != (origin.isEmpty() ? m_office : origin))
            continue;
        QList<JournalRecord> records;
        for (const QVariantList& row : recordsOf.value(note.value(kId).toLongLong())) {
            records << JournalRecord::RecordOf(row);
            records.last().office = m_office.isEmpty() ? QVariant() : QVariant(m_office);
            page.sent[records.last().undone ? 1 : 0] << row.value(kEventId);
        }
        ColumnValues extra;
        extra.Set(QStringLiteral("cnoteNumber"), number);
        if (!merge.Apply(number, JourneyStates::StatesOf(note, kStates), records, heldOf.value(number), extra)) {
            m_error = merge.LastError();
            return false;
        }
    }
    if (!transaction.Commit())
        return fail(m_central.TakeError().Message);
    m_records += merge.Records();
    return true;
}

// A record undone while it was on its way keeps its mark: it is sent again with its new flag.
bool JourneyUpload::markSent(const Page& page)
{
    ErrorInfo error;
    return (NumberBatches::Run(m_local, QStringLiteral("update cnote_journal set sent=1 where undone=0 and eventid"), page.sent[0], &error)
            && NumberBatches::Run(m_local, QStringLiteral("update cnote_journal set sent=1 where undone=1 and eventid"), page.sent[1], &error))
           || fail(error.Message);
}
