#pragma once

#include <QKeySequence>
#include <QString>

#include <span>

// The toolbar commands of the embedded hosts.
enum class HostCommand {
    New,
    Edit,
    Save,
    Cancel,
    Delete,
    First,
    Previous,
    Next,
    Last,
    Find,
    FindNext,
    Filter,
    Refresh,
    Check,
    UnCheck,
    PrintPreview,
    Print,
    PrintSetup,
    Export,
    History,
    Close,
};

struct HostCommandInfo {
    HostCommand command;
    const char* text;        // operator text (UTF-8)
    QKeySequence shortcut;   // every command has one, shown in its tooltip
};

// Every command with its text and shortcut, in toolbar order.
std::span<const HostCommandInfo> HostCommands();
const HostCommandInfo& HostCommandFor(HostCommand command);
