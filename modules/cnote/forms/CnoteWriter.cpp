/*
 * Saves and deletes the note shown in the form. FileSave reads the form into a CnoteEntry. save
 * then takes a new note's number and calls saveIn, which opens a transaction, claims a stored
 * note, checks the number and gets a new id. write then stores the header, rewrites the goods
 * lines, logs the change and commits. FileSave repeats this path while the outcome is IdTaken, up
 * to kIdAttempts times. FileDelete asks first, then remove claims, deletes, releases the number
 * and logs in one transaction. Bind must set the AppSystem first; FileSave returns false while it
 * is null.
 */
#include "CnoteWriter.h"

#include "CnoteChangeLog.h"
#include "CnoteClaim.h"
#include "CnoteFormView.h"
#include "CnoteLoader.h"
#include "CnoteRecord.h"
#include "CnoteStatements.h"
#include "platform/controls/BoxFormat.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/FlexGrid.h"
#include "platform/system/AppSystem.h"

#include <QCheckBox>

using namespace CnoteFields;

namespace {

const QString kHint = QStringLiteral("提示：");
const QString kDuplicate = QStringLiteral("运单号重复,请检查!");
const QString kSaveFailed = QStringLiteral("保存单据失败：");
const QString kDeleteFailed = QStringLiteral("删除单据失败：");
const QString kNoLog = QStringLiteral("无法写入修改记录：");
constexpr int kIdAttempts = 3;  // a new id is taken again when another station took the same one

}  // namespace

CnoteWriter::CnoteWriter(CnoteFormView& view, CnoteState& state, CnoteLoader& loader, Events events)
    : m_view(view), m_state(state), m_loader(loader), m_events(std::move(events))
{
}

Database& CnoteWriter::db() const
{
    // Needs Bind to have set m_system.
    return *m_system->Database();
}

CnoteEntry CnoteWriter::Entry() const
{
    CnoteEntry entry;
    for (int box = 0; box < kBoxCount; ++box)
        entry.texts[box] = m_view.Box(box)->Text();
    for (int i = 0; i < kCheckCount; ++i)
        entry.checks[i] = m_view.Collection(i)->isChecked();
    const GridModel& grid = m_view.Grid()->Grid();
    // Rows whose column 1 (goods) is empty are skipped, so blank grid rows are never saved. Each
    // kept row copies columns 0 to 7.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, 1).isEmpty())
            continue;
        CnoteEntry::GoodsLine line;
        for (int col = 0; col < 8; ++col)
            line[col] = grid.TextMatrix(row, col);
        entry.goods.append(line);
    }
    return entry;
}

bool CnoteWriter::IsCanSave()
{
    for (int index = 0; index < kBoxCount; ++index) {
        kvTxt_S* box = m_view.Box(index);
        // Inactive boxes are not checked. The first invalid active box stops the scan and takes
        // the focus.
        if (box->Active() && !box->Valid()) {
            const QString caption = box->Caption().trimmed();
            DialogService::Current().Show(DialogIcon::Information, m_state.title,
                                          QStringLiteral("%1 输入有误：“%2”不是有效的%3，请重新输入！")
                                              .arg(caption, box->Text(), IsNumberBox(index) ? QStringLiteral("数字") : QStringLiteral("内容")));
            box->setFocus();
            return false;
        }
    }
    return true;
}

bool CnoteWriter::refuse(const QString& text, const QString& title)
{
    DialogService::Current().Show(DialogIcon::Information, title, text);
    m_view.Box(Number)->setFocus();
    // The error is cleared because run judges success by LastError. A leftover error would make
    // the next statement look failed.
    db().ClearError();
    return false;
}

bool CnoteWriter::fail(const QString& what, const QString& reason)
{
    m_events.error(what + reason);
    db().ClearError();
    return false;
}

bool CnoteWriter::run(const BoundSql& statement)
{
    db().Execute(statement.Text, statement.Values).Run();
    // Any error that was not cleared before this call also counts as a failure here.
    return db().LastError().IsEmpty();
}

bool CnoteWriter::hasRow(const BoundSql& statement)
{
    DbRecordset rows = db().Execute(statement.Text, statement.Values).Recordset();
    const bool found = !rows.Eof();
    rows.Close();
    return found;
}

std::optional<CnoteWriter::Refusal> CnoteWriter::numberRefusal(const CnoteStatements& sql, const QString& number, bool isNew)
{
    if (number.isEmpty())
        return Refusal{QStringLiteral("运单号为空，不能保存  "), m_state.title};
    if (!isNew) {
        // A stored note's number must not be held by another id and must equal the stored one.
        // Renaming a saved note is refused, and the message shows the stored number.
        if (hasRow(sql.DuplicateWhenChanging(m_state.currentId)))
            return Refusal{kDuplicate, kHint};
        const BoundSql storedNumber = CnoteStatements::StoredNumber(m_state.currentId);
        const QString stored = db().Execute(storedNumber.Text, storedNumber.Values).Value().toString();
        if (number != stored)
            return Refusal{QStringLiteral("运单号与原先保存的不一致，原运单号为：") + stored, kHint};
        return std::nullopt;
    }
    // A new note is refused when any note already holds the number.
    if (hasRow(CnoteStatements::DuplicateForNew(number)))
        return Refusal{kDuplicate, m_state.title};
    return std::nullopt;
}

// The number taken may differ from the one proposed when another station took that one
// meanwhile: the note is saved with the number handed back.
bool CnoteWriter::takeNumber(CnoteEntry& entry)
{
    QString number = entry.text(Number);
    // NextNumber may replace the proposed number. On false no number was taken, and save reads the
    // reason from m_system.
    if (!m_system->NextNumber(m_state.program, m_system->AppInfo().OperationDate, &number, false))
        return false;
    entry.texts[Number] = number;
    return true;
}

// Gives a new note's number back after its save failed; when another station took a later one
// meanwhile, or the database fails here, the number is simply not reused.
void CnoteWriter::releaseNumber(const CnoteEntry& entry)
{
    // Released against the operation date, the same date takeNumber used.
    m_system->ReleaseNumber(m_state.program, m_system->AppInfo().OperationDate, entry.text(Number));
    db().ClearError();
}

// The operator is told after the rollback, so that no lock is held while a message shows.
CnoteWriter::Outcome CnoteWriter::abandon(DbTransaction& transaction, const QString& reason)
{
    // Rolled back before fail shows its message.
    transaction.Rollback();
    fail(kSaveFailed, reason);
    return Outcome::Failed;
}

// A new note takes its number in a short transaction of its own before the note's, so that
// other stations never wait on the counter while a note is written; a failed save gives the
// number back.
CnoteWriter::Outcome CnoteWriter::save(CnoteEntry& entry, qint64* id, bool isNew)
{
    // A stored note keeps its number, so nothing is taken or released.
    if (!isNew)
        return saveIn(entry, id, false);
    if (!takeNumber(entry)) {
        fail(kSaveFailed, m_system->LastError().Message);
        return Outcome::Failed;
    }
    const Outcome outcome = saveIn(entry, id, true);
    // Failed, IdTaken and ChangedMeanwhile all give the number back. Each retry in FileSave
    // therefore takes a number afresh.
    if (outcome != Outcome::Stored)
        releaseNumber(entry);
    return outcome;
}

// A stored note is claimed before anything else is read or written (CnoteClaim); a refusal
// leaves the operator's input in the form.
CnoteWriter::Outcome CnoteWriter::saveIn(const CnoteEntry& entry, qint64* id, bool isNew)
{
    DbTransaction transaction(db());
    if (!transaction.IsOpen())
        return abandon(transaction, db().LastError().Message);
    if (!isNew) {
        const CnoteClaim::Outcome claim = CnoteClaim::Claim(db(), *id, m_state.version);
        if (claim == CnoteClaim::Outcome::Failed)
            return abandon(transaction, db().LastError().Message);
        // Returns without a rollback or a message; FileSave reports the outcome through
        // CnoteClaim::Refuse.
        if (claim == CnoteClaim::Outcome::ChangedMeanwhile)
            return Outcome::ChangedMeanwhile;
    }
    const CnoteStatements sql(db(), entry);
    if (const std::optional<Refusal> refusal = numberRefusal(sql, entry.text(Number), isNew)) {
        transaction.Rollback();
        // refuse shows the message and returns false; the comma operator discards that false and
        // yields Failed.
        return refuse(refusal->text, refusal->title), Outcome::Failed;
    }
    if (isNew) {
        // NewID writes the new id into *id and returns an error text, which is empty on success.
        const QString failure = m_loader.Navigator().NewID(QStringLiteral("cnote"), QStringLiteral("cnoteID"), id);
        if (!failure.isEmpty())
            return abandon(transaction, failure);
    }
    return write(sql, transaction, *id, isNew);
}

std::optional<CnoteEntry> CnoteWriter::stored(qint64 id, bool isNew)
{
    if (isNew)
        return CnoteEntry{};
    const std::optional<CnoteEntry> entry = CnoteRecord::Read(db(), id);
    // A read with no error but no row means another station deleted the note. It becomes an empty
    // entry, not a failure.
    if (!db().LastError().IsEmpty())
        return std::nullopt;
    return entry.value_or(CnoteEntry{});
}

CnoteWriter::Outcome CnoteWriter::write(const CnoteStatements& sql, DbTransaction& transaction, qint64 id, bool isNew)
{
    const std::optional<CnoteEntry> before = stored(id, isNew);
    if (!before)
        return abandon(transaction, db().LastError().Message);
    // For a failed insert, the error is taken and the transaction rolled back, and the lookups
    // below then run outside it. A held number is refused and keeps the operator's input. A held
    // id returns IdTaken, so FileSave retries with a new id. Anything else is a plain failure.
    if (!run(isNew ? sql.Insert(id, m_state.program) : sql.Update(id))) {
        const QString error = db().TakeError().Message;
        transaction.Rollback();
        if (isNew && hasRow(CnoteStatements::DuplicateForNew(sql.NoteNumber())))
            return refuse(kDuplicate, m_state.title), Outcome::Failed;
        if (isNew && hasRow(CnoteStatements::IdTaken(id)))
            return Outcome::IdTaken;
        return fail(kSaveFailed, error), Outcome::Failed;
    }
    // The number is the note's alone (checked above, and by the unique index where the office
    // has it), so its goods lines are rewritten whole.
    if (!run(sql.RemoveGoods()))
        return abandon(transaction, db().LastError().Message);
    for (const CnoteEntry::GoodsLine& line : sql.Entry().goods) {
        if (!run(sql.InsertGoods(line)))
            return abandon(transaction, db().LastError().Message);
    }
    // The log receives the note as it was before this change.
    if (!CnoteChangeLog::Write(*m_system, isNew ? ChangeLog::kNew : ChangeLog::kChange, m_state.program, id, *before))
        return abandon(transaction, kNoLog + db().LastError().Message);
    if (!transaction.Commit())
        return abandon(transaction, db().LastError().Message);
    return Outcome::Stored;
}

bool CnoteWriter::FileSave()
{
    if (!m_system || !IsCanSave())
        return false;
    // A currentId below 1 means no stored note is shown, so the save inserts.
    const bool isNew = m_state.currentId < 1;
    qint64 id = m_state.currentId;
    // Starting from IdTaken makes the loop run at least once.
    Outcome outcome = Outcome::IdTaken;
    CnoteEntry entry;
    for (int attempt = 0; attempt < kIdAttempts && outcome == Outcome::IdTaken; ++attempt) {
        // Re-read on each attempt because save overwrites the number in entry.
        entry = Entry();
        outcome = save(entry, &id, isNew);
    }
    if (outcome == Outcome::IdTaken)
        return fail(kSaveFailed, QStringLiteral("单据编号被其他用户占用，请重新保存。"));
    if (outcome == Outcome::ChangedMeanwhile)
        CnoteClaim::Refuse();
    if (outcome != Outcome::Stored)
        return false;
    // The box gets the number actually taken, which can differ from the one typed.
    m_view.Box(Number)->SetText(entry.text(Number));
    m_state.currentId = id;
    // When reloading fails, the save stands, but dirty stays set and no success message is shown.
    if (!m_loader.ShowSaved(id))
        return false;
    m_state.dirty = false;
    m_events.message(QStringLiteral("保存单据成功！"));
    db().ClearError();
    return true;
}

// The operator is told after the transaction ended, so that no lock is held while a message shows.
CnoteWriter::Outcome CnoteWriter::remove(ErrorInfo* failure)
{
    DbTransaction transaction(db());
    // A transaction that did not open is treated as a failed claim.
    const CnoteClaim::Outcome claim = transaction.IsOpen() ? CnoteClaim::Claim(db(), m_state.currentId, m_state.version)
                                                           : CnoteClaim::Outcome::Failed;
    if (claim == CnoteClaim::Outcome::ChangedMeanwhile)
        return Outcome::ChangedMeanwhile;
    const CnoteEntry entry = Entry();
    const CnoteStatements sql(db(), entry);
    // The number is released against the note's own date, which is an invalid QDate when its box
    // does not parse.
    const QDate date = BoxFormat::ParseDate(entry.text(NoteDate)).value_or(QDate());
    const BoundSql elsewhere = sql.NumberUsedElsewhere(m_state.currentId);
    // The before image is read only after a successful claim. Otherwise nullopt sends control into
    // the failure branch with the database's error.
    const std::optional<CnoteEntry> before = claim == CnoteClaim::Outcome::Claimed ? stored(m_state.currentId, false) : std::nullopt;
    // The steps stop at the first failure: delete the header, release the number, then remove
    // goods lines only when no other note holds the number and the count query succeeded.
    if (!before || !run(CnoteStatements::DeleteNote(m_state.currentId)))
        failure->Message = db().LastError().Message;
    else if (!m_system->ReleaseNumber(m_state.program, date, entry.text(Number)))
        failure->Message = m_system->LastError().Message;
    else if (db().Execute(elsewhere.Text, elsewhere.Values).Value().toLongLong() == 0 && db().LastError().IsEmpty())
        run(sql.RemoveGoods());
    // failure is empty here only when before was read, so *before always holds a value.
    if (failure->IsEmpty() && !CnoteChangeLog::Write(*m_system, ChangeLog::kDelete, m_state.program, m_state.currentId, *before))
        failure->Message = kNoLog + db().LastError().Message;
    if (failure->IsEmpty() && !transaction.Commit())
        failure->Message = db().LastError().Message;
    return failure->IsEmpty() ? Outcome::Stored : Outcome::Failed;
}

bool CnoteWriter::FileDelete()
{
    if (m_state.currentId <= 0) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示:"), QStringLiteral("没有可删除的记录!"));
        return false;
    }
    // Asked before the transaction opens, so that no lock is held while the operator decides.
    if (DialogService::Current().Show(DialogIcon::Question, QStringLiteral("提示:"), QStringLiteral("是否删除当前记录:"),
                                      DialogButtons::YesNo) != DialogAnswer::Yes)
        return false;
    ErrorInfo failure;
    const Outcome outcome = remove(&failure);
    if (outcome == Outcome::ChangedMeanwhile) {
        CnoteClaim::Refuse();
        db().ClearError();
        return false;
    }
    if (outcome == Outcome::Failed)
        return fail(kDeleteFailed, failure.Message);
    // The navigator is invalidated because its note was deleted, then the form is reloaded.
    m_loader.Navigator().Invalidate();
    const bool result = m_loader.LoadData(2);
    db().ClearError();
    return result;
}
