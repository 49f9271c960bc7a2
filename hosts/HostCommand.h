#pragma once

#include "platform/contracts/IFormOffers.h"

#include <QKeySequence>
#include <QString>

#include <span>

struct HostCommandInfo {
    HostCommand command;
    const char* text;        // operator text (UTF-8)
    QKeySequence shortcut;   // every command has one, shown in its tooltip
};

// Every command with its text and shortcut, in the order of HostCommand.
std::span<const HostCommandInfo> HostCommands();
const HostCommandInfo& HostCommandFor(HostCommand command);
