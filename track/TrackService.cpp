/*
 * Starts the worker threads, then accepts connections on the main thread and passes each
 * descriptor to the next worker's server in turn. That server's Take runs in the worker's own
 * thread through a queued call.
 */
#include "TrackService.h"

#include "GuardedTcpServer.h"
#include "TrackWorker.h"

TrackService::TrackService(TrackConfig config, QObject* parent)
    : QTcpServer(parent), m_config(std::move(config)), m_limiter(m_config.burst, m_config.perMinute)
{
}

TrackService::~TrackService()
{
    close();
    for (const auto& worker : m_workers) {
        worker->quit();
        worker->wait();
    }
}

quint16 TrackService::Start(const QHostAddress& address, quint16 port, int workers)
{
    for (int i = 0; i < workers; ++i) {
        m_workers.push_back(std::make_unique<TrackWorker>(m_config, m_limiter));
        // Begin blocks until the worker serves or fails; Start stops at the first failure, and the
        // destructor stops the workers already started.
        if (!m_workers.back()->Begin()) {
            m_error = m_workers.back()->LastError();
            return 0;
        }
    }
    if (!listen(address, port)) {
        m_error.Message = QStringLiteral("cannot listen on %1:%2: %3").arg(address.toString(), QString::number(port), errorString());
        return 0;
    }
    return serverPort();
}

void TrackService::incomingConnection(qintptr descriptor)
{
    GuardedTcpServer* target = m_workers[m_next]->Connections();
    // With three workers the descriptors go to 0, 1, 2, 0 and so on.
    m_next = (m_next + 1) % qsizetype(m_workers.size());
    QMetaObject::invokeMethod(target, [target, descriptor] { target->Take(descriptor); }, Qt::QueuedConnection);
}
