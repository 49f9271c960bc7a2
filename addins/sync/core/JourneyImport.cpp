/*
 * Imports the journey of central notes into the office database, one page of notes at a time. Run
 * restricts the caller's condition to notes that have journal records. For each page, read gathers
 * the office's notes with those numbers, the centre's records and the office's own records, and
 * apply hands each held note to a JourneyMerge. A failure stops the run; m_records counts the
 * records written or marked undone across all pages.
 */
#include "JourneyImport.h"

#include "CentralSchema.h"
#include "JourneyMerge.h"
#include "NumberBatches.h"
#include "TableRows.h"

#include "platform/database/Database.h"

namespace {

// Columns of a page's central notes.
enum NoteColumn { kId, kNumber, kStates };
// Columns of the centre's records after JournalRecord::kColumns.
enum RecordColumn { kOffice = JournalRecord::kColumnCount, kRecordNumber };
// Columns of the office's records.
enum HeldColumn { kStepKey, kChain, kUndone, kHeldNote };

}  // namespace

struct JourneyImport::Page {
    // A reference to the page being processed, so it must outlive the Page.
    const TableRows& notes;  // central
    TableRows records;  // central, of the page's numbers
    TableRows mine;     // the office's notes of the numbers: id, number
    TableRows held;     // the office's records of those notes
};

bool JourneyImport::Run(const QString& condition, const QVariantList& values)
{
    m_records = 0;
    m_error = {};
    // The condition is parenthesised so that an "or" inside it cannot escape the added exists
    // test.
    const QString travelled = QStringLiteral("(") + condition + QStringLiteral(") and exists (select 1 from ") + CentralSchema::kJournal
                              + QStringLiteral(" j where j.cnoteNumber = cnote.cnoteNumber)");
    return forEachPage(m_central, QStringLiteral("cnoteID, cnoteNumber, ") + JourneyStates::kColumns, travelled, values,
                       [&](const TableRows& notes) {
                           Page page{notes, {}, {}, {}};
                           return read(page) && apply(page);
                       });
}

// The office's notes of the page's numbers with their records, and the centre's records.
bool JourneyImport::read(Page& page)
{
    QStringList numbers;
    for (const QVariantList& note : page.notes.rows)
        numbers << note.value(kNumber).toString();
    ErrorInfo error;
    // Ordered by id, so the first row of a number carries the office's lowest id, which is the one
    // apply keeps.
    if (!NumberBatches::Rows(m_local, QStringLiteral("select cnoteID, cnoteNumber from cnote where cnoteNumber"), numbers,
                             QStringLiteral(" order by cnoteID"), &page.mine, &error))
        return fail(error.Message);
    QVariantList ids;
    for (const QVariantList& note : page.mine.rows)
        ids << note.value(0);
    // Records are ordered by number and event time, so each note's list reaches the merge in time
    // order.
    return (NumberBatches::Rows(m_central,
                                QStringLiteral("select ") + JournalRecord::kColumns + QStringLiteral(", office, cnoteNumber from ")
                                    + CentralSchema::kJournal + QStringLiteral(" where cnoteNumber"),
                                numbers, QStringLiteral(" order by cnoteNumber, eventtime"), &page.records, &error)
            && NumberBatches::Rows(m_local, QStringLiteral("select stepkey, chain, undone, cnoteID from cnote_journal where cnoteID"), ids, {},
                                   &page.held, &error))
           || fail(error.Message);
}

bool JourneyImport::apply(const Page& page)
{
    QHash<QString, qint64> idOf;  // the office's first note of a number
    for (const QVariantList& note : page.mine.rows) {
        // When the office holds several notes with one number, only the first is merged.
        if (!idOf.contains(note.value(1).toString()))
            idOf.insert(note.value(1).toString(), note.value(0).toLongLong());
    }
    QHash<QString, QList<JournalRecord>> recordsOf;
    for (const QVariantList& row : page.records.rows) {
        JournalRecord record = JournalRecord::RecordOf(row);
        // Never null, even from an office without a code: a received record is not one of this office's own.
        const QString office = row.value(kOffice).toString();
        record.office = office.isNull() ? QStringLiteral("") : office;
        recordsOf[row.value(kRecordNumber).toString()] << record;
    }
    QHash<qint64, QHash<QString, bool>> heldOf;
    for (const QVariantList& row : page.held.rows)
        heldOf[row.value(kHeldNote).toLongLong()].insert(JournalRecord::Key(row.value(kStepKey).toString(), row.value(kChain).toString()),
                                                         row.value(kUndone).toInt() != 0);
    // Versioned: every state change on an office note also increments its version.
    JourneyMerge merge(m_local, QStringLiteral("cnoteID"), true);
    for (const QVariantList& note : page.notes.rows) {
        const QString number = note.value(kNumber).toString();
        if (!idOf.contains(number))
            continue;
        const qint64 id = idOf.value(number);
        ColumnValues extra;
        extra.Set(QStringLiteral("cnoteID"), id);
        extra.Set(QStringLiteral("cnoteNumber"), number);
        // These columns go into every record inserted for this note, beside the record's own
        // values.
        extra.Set(QStringLiteral("sent"), 1);
        if (!merge.Apply(id, JourneyStates::StatesOf(note, kStates), recordsOf.value(number), heldOf.value(id), extra)) {
            m_error = merge.LastError();
            return false;
        }
    }
    m_records += merge.Records();
    return true;
}
