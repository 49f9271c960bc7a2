#pragma once

#include "TrackConfig.h"

#include "platform/database/ErrorInfo.h"

#include <QSemaphore>
#include <QThread>

class GuardedTcpServer;
class RateLimiter;

// One worker thread of the tracking service: its connection to the centre, its HTTP server and
// the connections handed to it.
class TrackWorker : public QThread {
    Q_OBJECT
public:
    TrackWorker(const TrackConfig& config, RateLimiter& limiter);

    // Starts the thread and waits until it is serving or has failed (the reason in LastError).
    bool Begin();
    // The server that takes this worker's connections (lives in the worker's thread).
    GuardedTcpServer* Connections() const { return m_connections; }
    const ErrorInfo& LastError() const { return m_error; }

protected:
    void run() override;

private:
    const TrackConfig& m_config;
    RateLimiter& m_limiter;
    GuardedTcpServer* m_connections = nullptr;
    ErrorInfo m_error;
    QSemaphore m_ready;
};
