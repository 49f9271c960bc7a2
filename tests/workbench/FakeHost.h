/*
 * Stands in for an embedded host. Each call it gets is appended to a Journal the test owns, and
 * Py_Init also records the program and start data and returns the result given at construction.
 * raise() lets a test emit a host event as if the hosted window had sent it.
 */
#pragma once

#include "platform/hosts/EmbeddedHost.h"

#include <QStringList>
#include <QVariantList>

// An embedded host that records what its window did with it.
class FakeHost : public EmbeddedHost {
public:
    struct Journal {
        QStringList calls;
        HostStart start;
        int program = 0;
    };
    FakeHost(Journal& journal, bool initResult, bool dirty) : m_journal(journal), m_initResult(initResult), m_dirty(dirty) {}

    bool Py_Init(AppSystem*, QObject*, int program, const HostStart& start) override
    {
        m_journal.calls << QStringLiteral("Py_Init");
        m_journal.program = program;
        m_journal.start = start;
        return m_initResult;
    }
    void Clear() override { m_journal.calls << QStringLiteral("Clear"); }
    bool IsDirty() const override { return m_dirty; }
    bool SaveChanges() override
    {
        m_journal.calls << QStringLiteral("Save");
        // Saving clears the dirty flag, so IsDirty answers false afterwards.
        m_dirty = false;
        return true;
    }
    void raise(HostEventKind kind, const QVariantList& values) { emit Event({kind, values}); }

private:
    Journal& m_journal;
    bool m_initResult;
    bool m_dirty;
};
