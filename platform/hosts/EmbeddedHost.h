#pragma once

#include "HostEvent.h"
#include "HostStart.h"
#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QVariant>
#include <QWidget>

#include <memory>

class AppSystem;

// What a window uses of an embedded host (the widget that creates a business component by the
// identifier paired with a program number, drives it through its contract and carries its
// toolbar). The host hands the component's events to its window as Event.
class ORVEL_PLATFORM_EXPORT EmbeddedHost : public QWidget {
    Q_OBJECT
public:
    explicit EmbeddedHost(QWidget* parent = nullptr) : QWidget(parent) {}

    // pcSystem (not owned), the configuration object (opaque, handed on), the program number and
    // what the host's kind starts with. True when the host and its component are ready. On false LastError tells why, and the
    // host has raised "errmessage" with that text and level 1 (log only) for the window's log.
    // An oeditrpt host may replace the parameter list: the window reads Parameters() afterwards.
    virtual bool Py_Init(AppSystem* pcSystem, QObject* config, int program, const HostStart& start) = 0;
    // Named values for the host ("sID": a text record id).
    virtual void SetParameters(ParameterListPtr parameters) { m_parameters = std::move(parameters); }
    virtual ParameterListPtr Parameters() const { return m_parameters; }
    // Releases the component; called right before the host is removed.
    virtual void Clear() = 0;
    // True when the component holds edits that are not saved.
    virtual bool IsDirty() const { return false; }
    // Saves the component's edits; true when saved (or nothing to save).
    virtual bool SaveChanges() { return true; }
    // Why the last Py_Init failed; empty after a successful one.
    const ErrorInfo& LastError() const { return m_lastError; }

signals:
    void Event(const HostEvent& event);

protected:
    ParameterListPtr m_parameters;
    ErrorInfo m_lastError;
};

Q_DECLARE_METATYPE(ParameterListPtr)
