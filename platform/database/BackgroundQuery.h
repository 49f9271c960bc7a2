#pragma once

#include "ConnectionSettings.h"
#include "platform/PlatformExport.h"

#include <QFutureWatcher>
#include <QVariant>

#include <functional>
#include <memory>

class Database;

// One reading statement run on a connection of its own in a worker thread, so that a count over
// millions of rows does not hold up the screen. Its first row reaches done through the event
// loop of the thread that started it; the row is empty when the statement failed. Nothing
// reaches done after Cancel, Wait, another Start or the destruction of the BackgroundQuery.
class ORVEL_PLATFORM_EXPORT BackgroundQuery {
public:
    BackgroundQuery();
    ~BackgroundQuery();

    // Whether db's statements can run on a connection of their own now: it is open and has no
    // transaction whose uncommitted rows another connection would not see.
    static bool Possible(const Database& db);

    void Start(const ConnectionSettings& settings, const QString& sql, const QVariantList& values,
               std::function<void(const QVariantList&)> done);
    bool Running() const { return m_watcher != nullptr; }
    // Waits for the statement and answers its first row instead of handing it to done.
    QVariantList Wait();
    void Cancel();

private:
    std::unique_ptr<QFutureWatcher<QVariantList>> m_watcher;
};
