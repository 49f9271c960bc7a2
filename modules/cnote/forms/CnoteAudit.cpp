/*
 * Sets or removes the audit mark of the shown note inside one transaction. mark first claims the
 * note, then reads it as stored, runs Statement's update, writes a change-log entry against the
 * state it read, and commits. Check and UnCheck differ only in the mark, the status text and the
 * log action. After success the shared version is raised by one to match the increment the claim
 * made in the database, so the next claim from this form still matches.
 */
#include "CnoteAudit.h"

#include "CnoteChangeLog.h"
#include "CnoteClaim.h"
#include "CnoteRecord.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/dialogs/DialogService.h"
#include "platform/system/AppSystem.h"

#include <exception>

CnoteAudit::CnoteAudit(CnoteState& state, std::function<void(const QString&)> error)
    : m_state(state), m_error(std::move(error))
{
}

BoundSql CnoteAudit::Statement(const Database& db, bool check, int program, const QString& user, const QDate& date, qint64 id)
{
    // Check writes mark 02 and the audit status text, uncheck writes 01 and the entry status text;
    // both write user and date as auditor and audit date, and set progID to the form's program.
    return {QStringLiteral(" Update cnote Set progID=?,smark=?, shr=?, shDate=?, status=? Where cnoteID=?"),
            {program, check ? QStringLiteral("02") : QStringLiteral("01"), user, db.DateValue(date),
             check ? QStringLiteral("审核") : QStringLiteral("填单"), id}};
}

bool CnoteAudit::mark(bool check)
{
    if (!m_system || !m_system->Database())
        return false;
    Database& db = *m_system->Database();
    const QString failure = check ? QStringLiteral("审核单据失败：Check Error::") : QStringLiteral("取消审核失败：UnCheck::");
    bool done = false;
    try {
        const AppInfoData& info = m_system->AppInfo();
        QString reason;
        bool changedMeanwhile = false;
        {
            // The transaction's scope closes before the dialogs below are shown.
            DbTransaction transaction(db);
            // No note shown: the statement changes no row and the audit answers true.
            const CnoteClaim::Outcome claim = !transaction.IsOpen() ? CnoteClaim::Outcome::Failed
                                              : m_state.currentId > 0 ? CnoteClaim::Claim(db, m_state.currentId, m_state.version)
                                                                      : CnoteClaim::Outcome::Claimed;
            changedMeanwhile = claim == CnoteClaim::Outcome::ChangedMeanwhile;
            // The stored note before the update, used for the change log; it is read only after
            // the claim succeeded.
            const std::optional<CnoteEntry> before = claim == CnoteClaim::Outcome::Claimed ? CnoteRecord::Read(db, m_state.currentId) : std::nullopt;
            if (claim == CnoteClaim::Outcome::Claimed && db.LastError().IsEmpty()) {
                const BoundSql update = Statement(db, check, m_state.program, info.UserName, info.OperationDate, m_state.currentId);
                db.Execute(update.Text, update.Values).Run();
                // When no stored note was read, as with no note shown, the update counts as done
                // without a log entry.
                done = !before
                       || CnoteChangeLog::Write(*m_system, check ? ChangeLog::kCheck : ChangeLog::kUnCheck, m_state.program,
                                                m_state.currentId, *before);
                done = done && transaction.Commit();
            }
            // The database's error is taken as the reason shown when the update is not done.
            reason = db.TakeError().Message;
        }
        if (changedMeanwhile)
            CnoteClaim::Refuse();
        else if (!done)
            DialogService::Current().Show(DialogIcon::None, QString(), failure + reason);
        else if (m_state.currentId > 0)
            ++m_state.version;
    } catch (const std::exception& e) {
        const QString cause = QString::fromStdString(e.what());
        // An exception during check goes to ErrMessage; during uncheck it is shown in a dialog.
        if (check)
            m_error(QStringLiteral("审核单据失败：") + cause);
        else
            DialogService::Current().Show(DialogIcon::None, QString(), failure + cause);
    }
    // Any remaining error is cleared so it does not carry over to the next statement.
    db.ClearError();
    return done;
}
