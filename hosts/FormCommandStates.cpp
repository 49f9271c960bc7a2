#include "FormCommandStates.h"

bool FormCommandEnabled(HostCommand command, FormState state, bool audited)
{
    const bool browsing = state == FormState::Browse;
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
    case HostCommand::Journal:
    case HostCommand::SignOff:
    case HostCommand::Void:
    case HostCommand::ReceiptBack:
    case HostCommand::ReceiptHandOver:
    case HostCommand::Undo:
        return browsing;
    case HostCommand::Export:  // not offered by the form host
        break;
    }
    return false;
}

namespace {

// The commands a form runs itself (IFormOffers::RunCommand): never offered unless it names them.
bool formsOwn(HostCommand command)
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

}  // namespace

QSet<HostCommand> OfferedCommands(const QList<HostCommand>& declared, const QList<HostCommand>& own)
{
    QSet<HostCommand> offered;
    for (const HostCommandInfo& info : HostCommands()) {
        if (formsOwn(info.command) ? own.contains(info.command) : declared.isEmpty() || declared.contains(info.command))
            offered.insert(info.command);
    }
    return offered;
}
