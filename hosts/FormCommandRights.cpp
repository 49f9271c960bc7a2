#include "FormCommandRights.h"

#include "security/ActionRights.h"

std::optional<int> FormCommandRight(HostCommand command)
{
    switch (command) {
    case HostCommand::New: return ActionRights::New;
    case HostCommand::Edit: return ActionRights::Change;
    case HostCommand::Delete: return ActionRights::Delete;
    case HostCommand::Check: return ActionRights::Check;
    case HostCommand::UnCheck: return ActionRights::UnCheck;
    case HostCommand::PrintPreview:
    case HostCommand::Print: return ActionRights::Print;
    case HostCommand::Export: return ActionRights::Export;
    default: return std::nullopt;
    }
}
