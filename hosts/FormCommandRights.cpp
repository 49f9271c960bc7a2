#include "FormCommandRights.h"

#include "platform/security/ActionRights.h"

std::optional<int> FormCommandRight(HostCommand command)
{
    switch (command) {
    case HostCommand::New: return ActionRights::New;
    case HostCommand::Edit: return ActionRights::Change;
    case HostCommand::Delete: return ActionRights::Delete;
    case HostCommand::Check: return ActionRights::Check;
    case HostCommand::UnCheck: return ActionRights::UnCheck;
    // Every way to paper or PDF: the preview has its own print and PDF buttons, the set-up
    // ends in the print dialog.
    case HostCommand::PrintPreview:
    case HostCommand::Print:
    case HostCommand::PrintSetup: return ActionRights::Print;
    case HostCommand::Export: return ActionRights::Export;
    case HostCommand::SignOff: return ActionRights::SignOff;
    case HostCommand::Void: return ActionRights::Void;
    case HostCommand::ReceiptBack:
    case HostCommand::ReceiptHandOver: return ActionRights::Receipt;
    case HostCommand::Undo: return ActionRights::Undo;
    default: return std::nullopt;
    }
}
