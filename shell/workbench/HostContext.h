#pragma once

#include "platform/hosts/HostStart.h"

#include <QString>

#include <functional>

class AppSystem;
class EmbeddedHost;
class QWidget;
class clsConfig;

// What host windows and the host-event handling need of the running program.
struct HostContext {
    AppSystem* system = nullptr;
    clsConfig* config = nullptr;
    // Creates the embedded host of a host type ("OrvelEdit.oedit", ...); nullptr when it cannot.
    std::function<EmbeddedHost*(const QString& hostType)> createHost;
    // The workbench's status line (ShowStatus).
    std::function<void(const QString&)> showStatus;
    // The window that owns host windows (the workbench); may be null.
    QWidget* owner = nullptr;
};

// Loads the host of a host window: creates the host of type as the child name of parent, hands it
// to adopt (which connects its events, since the host may raise some while it starts), starts it
// on program with start and hands it to ready, which answers whether the window keeps it.
// False when a step fails; failures are written to the run log.
bool LoadHost(const HostContext& context, const QString& type, QWidget* parent, const QString& name, int program,
              const HostStart& start, const std::function<void(EmbeddedHost*)>& adopt,
              const std::function<bool(EmbeddedHost*)>& ready);
