/*
 * Turns the journey host commands into calls on CnoteJourney for the note the form shows. Applies
 * decides enablement from the note id, the edit mode and JourneyRules. At run time, ready and a
 * fresh Refusal check the same conditions again and tell the operator why not. Steps that need
 * input run a dialog through m_runDialog, which tests can replace, and pass the note's id with the
 * version the form loaded. m_reload is called only after a step succeeds. The journal view is
 * created lazily and refilled on request.
 */
#include "CnoteJourneyCommands.h"

#include "CnoteDateDialog.h"
#include "CnoteFormView.h"
#include "CnoteJournalView.h"
#include "CnoteSignDialog.h"
#include "modules/cnote/journey/CnoteJournal.h"
#include "modules/cnote/journey/CnoteJourney.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/DialogService.h"
#include "platform/system/AppSystem.h"

#include <QDateEdit>

using JourneyRules::Step;

namespace {

// The journey step of a command; nullopt for 运单轨迹 and 撤销.
std::optional<Step> stepOf(HostCommand command)
{
    switch (command) {
    case HostCommand::SignOff: return Step::Sign;
    case HostCommand::Void: return Step::Void;
    case HostCommand::ReceiptBack: return Step::ReceiptBack;
    case HostCommand::ReceiptHandOver: return Step::ReceiptHandOver;
    default: return std::nullopt;
    }
}

// A note that has moved in any chain has a step to undo.
bool moved(const JourneyRules::NoteStates& note)
{
    // Any one chain away from its initial state is enough.
    for (const JourneyRules::Chain chain : {JourneyRules::Chain::Note, JourneyRules::Chain::Receipt, JourneyRules::Chain::Money}) {
        if (JourneyRules::StateOf(note, chain) != JourneyRules::Initial(chain))
            return true;
    }
    return false;
}

}  // namespace

CnoteJourneyCommands::CnoteJourneyCommands(QWidget* form, const CnoteFormView& view, CnoteState& state, std::function<void()> reload)
    : m_form(form)
    , m_view(view)
    , m_state(state)
    , m_reload(std::move(reload))
    , m_runDialog([](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; })
{
}

QList<HostCommand> CnoteJourneyCommands::Commands()
{
    return {HostCommand::Journal,     HostCommand::SignOff,         HostCommand::Void,
            HostCommand::ReceiptBack, HostCommand::ReceiptHandOver, HostCommand::Undo};
}

bool CnoteJourneyCommands::Applies(HostCommand command) const
{
    if (!Commands().contains(command))
        return true;
    // No stored note is shown, so no command applies.
    if (m_state.currentId <= 0)
        return false;
    // The journal can be viewed even while the note is being edited.
    if (command == HostCommand::Journal)
        return true;
    if (m_view.Editable())
        return false;
    if (command == HostCommand::Undo)
        return moved(m_state.journey);
    // Only the four step commands reach here, so stepOf always has a value.
    return JourneyRules::Refusal(*stepOf(command), m_state.journey).isEmpty();
}

bool CnoteJourneyCommands::Run(HostCommand command)
{
    // Without a bound system or database, nothing runs and nothing is shown to the operator.
    if (!Commands().contains(command) || !m_system || !m_system->Database())
        return false;
    return command == HostCommand::Journal ? showJournal() : step(command);
}

void CnoteJourneyCommands::tell(const QString& text) const
{
    DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), text);
}

bool CnoteJourneyCommands::confirm(const QString& text) const
{
    return DialogService::Current().Show(DialogIcon::Question, QStringLiteral("提示："), text, DialogButtons::YesNo) == DialogAnswer::Yes;
}

bool CnoteJourneyCommands::ready(const QString& verb) const
{
    if (m_state.currentId <= 0) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("请注意！"), QStringLiteral("没有选择单据"));
        return false;
    }
    // A step writes the stored note: edits not saved yet would be neither in it nor kept.
    if (m_view.Editable() || m_state.dirty) {
        tell(QStringLiteral("当前单据正在编辑，请先保存或取消修改，再") + verb + QStringLiteral("。"));
        return false;
    }
    return true;
}

bool CnoteJourneyCommands::step(HostCommand command)
{
    const std::optional<Step> rule = stepOf(command);
    // Undo has no rule and uses the shared undo verb.
    const QString verb = rule ? QString::fromUtf8(JourneyRules::Of(*rule).verb) : JourneyRules::kUndo;
    if (!ready(verb))
        return false;
    if (rule) {
        // Rules are checked again at run time, because the states may differ from those when the
        // command was enabled.
        if (const QString refusal = JourneyRules::Refusal(*rule, m_state.journey); !refusal.isEmpty()) {
            tell(refusal);
            return false;
        }
    }
    const QString number = m_state.journey.number;
    CnoteJourney journey(*m_system, m_state.program);
    const CnoteJourney::NoteRef note{m_state.currentId, m_state.version};
    bool done = false;
    switch (command) {
    case HostCommand::SignOff: {
        // The sign dialog starts from the signer boxes on the form and the current time.
        const CnoteJourney::SignOff prefill{m_view.Box(CnoteFields::Signer)->Text(), m_view.Box(CnoteFields::SignerId)->Text(),
                                            QDateTime::currentDateTime(), {}, {}};
        CnoteSignDialog dialog(m_state.journey, prefill, m_form);
        if (!m_runDialog(dialog))
            return false;
        // The dialog can still refuse its entry after being accepted.
        if (const QString refusal = dialog.Refusal(); !refusal.isEmpty()) {
            tell(refusal);
            return false;
        }
        done = journey.Sign(note, dialog.Entry());
        break;
    }
    case HostCommand::ReceiptBack: {
        // Falls back to today's date when the application's operation date is unset.
        const QDate today = m_system->AppInfo().OperationDate.isValid() ? m_system->AppInfo().OperationDate : QDate::currentDate();
        CnoteDateDialog dialog(QStringLiteral("回单已回 - ") + number, QStringLiteral("回单日期"), today, m_form);
        if (!m_runDialog(dialog))
            return false;
        done = journey.ReceiptBack(note, dialog.Date()->date());
        break;
    }
    case HostCommand::Void:
        if (!confirm(QStringLiteral("确定作废运单%1吗？").arg(number)))
            return false;
        done = journey.Void(note);
        break;
    case HostCommand::ReceiptHandOver:
        if (!confirm(QStringLiteral("确定运单%1的回单已交给客户吗？").arg(number)))
            return false;
        done = journey.ReceiptHandOver(note);
        break;
    // Only Undo reaches this branch, since Run sends Journal elsewhere.
    default:
        if (!confirm(QStringLiteral("确定撤销运单%1的最后一步操作吗？").arg(number)))
            return false;
        done = journey.Undo(note);
        break;
    }
    // Refusals by the journey, including a version conflict, come back as its last error.
    if (!done) {
        tell(journey.LastError().Message);
        return false;
    }
    // Reloading refreshes states, version and the journal view.
    m_reload();
    return true;
}

bool CnoteJourneyCommands::showJournal()
{
    if (m_state.currentId <= 0) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("请注意！"), QStringLiteral("没有选择单据"));
        return false;
    }
    // m_journal is a QPointer, so it is null again if the view was destroyed, and a new one is
    // made.
    if (!m_journal)
        m_journal = new CnoteJournalView(m_form);
    if (!fillJournal())
        return false;
    // The view is modeless; raise brings an already open one to the front.
    m_journal->show();
    m_journal->raise();
    return true;
}

void CnoteJourneyCommands::RefreshJournal()
{
    // A hidden or never-opened view is left alone.
    if (m_journal && m_journal->isVisible())
        fillJournal();
}

bool CnoteJourneyCommands::fillJournal()
{
    QList<CnoteJournal::Line> lines;
    ErrorInfo error;
    // Without a database or a note, the read is skipped and the view shows an empty list.
    if (m_system && m_system->Database() && m_state.currentId > 0
        && !CnoteJournal::Read(*m_system->Database(), m_state.currentId, &lines, &error)) {
        tell(QStringLiteral("读取运单轨迹失败：") + error.Message);
        return false;
    }
    // With no note shown, the number passed is empty.
    m_journal->SetLines(m_state.currentId > 0 ? m_state.journey.number : QString(), lines);
    return true;
}
