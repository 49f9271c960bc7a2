#pragma once

#include "RateLimiter.h"
#include "TrackConfig.h"

#include "platform/database/ErrorInfo.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>

#include <memory>

class GuardedTcpServer;
class TrackWorker;

// orvel-track at run time: one listener that hands each accepted connection to the next of its
// workers, each a thread with its own connection to the centre and its own HTTP server, so that
// one worker's wait on the centre does not hold the others. The clients' limits are shared.
class TrackService : public QTcpServer {
    Q_OBJECT
public:
    explicit TrackService(TrackConfig config, QObject* parent = nullptr);
    ~TrackService() override;

    // Starts workers (each opens the centre and checks it can read what the page needs) and
    // listens on address:port (0: a free port). The port, or 0 with the reason in LastError.
    quint16 Start(const QHostAddress& address, quint16 port, int workers);
    const ErrorInfo& LastError() const { return m_error; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    TrackConfig m_config;
    RateLimiter m_limiter;
    std::vector<std::unique_ptr<TrackWorker>> m_workers;
    qsizetype m_next = 0;
    ErrorInfo m_error;
};
