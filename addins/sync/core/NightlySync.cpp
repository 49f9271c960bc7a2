/*
 * Runs the office's nightly exchange in a fixed order: read the settings and the change-log mark,
 * upload, import, then remember the run. Any failure returns an Outcome holding the reason before
 * the settings are written, so the next run covers the same changes again.
 */
#include "NightlySync.h"

#include "NoteImport.h"
#include "NoteUpload.h"

#include "platform/changelog/ChangeLog.h"
#include "platform/database/Database.h"
#include "platform/system/OfficeCode.h"

#include <QDateTime>

namespace {

NightlySync::Outcome failed(const QString& reason)
{
    NightlySync::Outcome outcome;
    outcome.error = reason;
    return outcome;
}

}  // namespace

NightlySync::Outcome NightlySync::Run(const QDate& today, const QString& user)
{
    bool lastOk = false;
    bool daysOk = false;
    const QString last = OfficeCode::Setting(m_local, kLastLogKey, &lastOk);
    const QString daysText = OfficeCode::Setting(m_local, kDaysKey, &daysOk);
    // Records written from here on are the next run's.
    const QVariant mark = m_local.Execute(QStringLiteral("select coalesce(max(logid), 0) from xt_changelog")).Value();
    if (!lastOk || !daysOk || !m_local.LastError().IsEmpty())
        return failed(QStringLiteral("读取同步设置失败：") + m_local.TakeError().Message);
    bool number = false;
    const int days = daysText.toInt(&number);
    // An empty setting means kDefaultDays. A set value must be an integer of at least 1, so "0" or
    // "abc" stops the run before anything is sent.
    if (!daysText.isEmpty() && (!number || days < 1))
        return failed(QStringLiteral("系统设置 %1 应为正整数：%2").arg(kDaysKey, daysText));

    Outcome outcome;
    NoteUpload upload(m_local, m_central);
    upload.SetSendChanges(true);
    // A note goes when a change-log record after the mark that is not an import's names it, or
    // when it has journal records of this office not yet sent.
    outcome.upload = last.isEmpty()
                         ? upload.Run(QStringLiteral("1=1"), {})
                         : upload.Run(QStringLiteral("exists (select 1 from xt_changelog c where c.docid = cnote.cnoteID and c.progid = cnote.progid"
                                                     " and c.logid > ? and c.action <> ?) or exists (select 1 from cnote_journal j"
                                                     " where j.cnoteID = cnote.cnoteID and j.office is null and j.sent = 0)"),
                                      {last.toLongLong(), ChangeLog::kImport});
    if (!outcome.upload.ok) {
        outcome.error = QStringLiteral("上传数据时出错，原因：") + outcome.upload.error;
        return outcome;
    }
    NoteImport import(m_central, m_local);
    // The window counts today: with 7 days and today the 10th, notes dated the 4th through the
    // 10th are imported.
    outcome.import = import.Run(today.addDays(1 - (daysText.isEmpty() ? kDefaultDays : days)), today, user, today);
    if (!outcome.import.ok) {
        outcome.error = QStringLiteral("导入数据时出错，原因：") + outcome.import.error;
        return outcome;
    }
    ErrorInfo written;
    if (!OfficeCode::WriteSetting(m_local, kLastLogKey, mark.toString(), &written)
        || !OfficeCode::WriteSetting(m_local, kLastRunKey, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                     &written)) {
        outcome.error = written.Message;
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
