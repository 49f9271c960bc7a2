#pragma once

#include "HostCommand.h"

#include <optional>

// The action right (ActionRights) a host command needs besides the right to
// open the program; nullopt when opening it is enough.
std::optional<int> FormCommandRight(HostCommand command);
