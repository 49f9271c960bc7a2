/*
 * Decides which toolbar commands an entry form offers and when they are enabled: OfferedCommands
 * fixes the set from the form's declarations, and FormCommandEnabled narrows it by editing state
 * and audit flag.
 */
#include "FormCommandStates.h"

bool FormRunsItself(HostCommand command)
{
    switch (command) {
    case HostCommand::Journal:
    case HostCommand::SignOff:
    case HostCommand::Void:
    case HostCommand::ReceiptBack:
    case HostCommand::ReceiptHandOver:
    case HostCommand::Undo:
        return true;
    default:
        return false;
    }
}

bool FormCommandEnabled(HostCommand command, FormState state, bool audited)
{
    const bool browsing = state == FormState::Browse;
    // The six commands a form runs itself are enabled only while browsing, whatever the audit
    // flag.
    if (FormRunsItself(command))
        return browsing;
    switch (command) {
    case HostCommand::Save:
    case HostCommand::Cancel:
        return !browsing;
    case HostCommand::First:
    case HostCommand::Previous:
    case HostCommand::Next:
    case HostCommand::Last:
    case HostCommand::Close:
        return true;
    case HostCommand::Check:
        return browsing && !audited;
    case HostCommand::UnCheck:
        return browsing && audited;
    case HostCommand::New:
    case HostCommand::Edit:
    case HostCommand::Delete:
    case HostCommand::Find:
    case HostCommand::FindNext:
    case HostCommand::Filter:
    case HostCommand::Refresh:
    case HostCommand::PrintPreview:
    case HostCommand::Print:
    case HostCommand::PrintSetup:
    case HostCommand::History:
        return browsing;
    default:  // 导出, not offered by the form host
        break;
    }
    return false;
}

QSet<HostCommand> OfferedCommands(const QList<HostCommand>& declared, const QList<HostCommand>& own)
{
    QSet<HostCommand> offered;
    for (const HostCommandInfo& info : HostCommands()) {
        // Own commands must be named in own even when declared is empty; e.g. declared {Refresh,
        // Close} and own {SignOff} offer those three, while both empty offer every command but the
        // six own ones.
        if (FormRunsItself(info.command) ? own.contains(info.command) : declared.isEmpty() || declared.contains(info.command))
            offered.insert(info.command);
    }
    return offered;
}
