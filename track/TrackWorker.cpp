/*
 * Begin starts the thread and waits on a semaphore. run releases it once it has either failed its
 * checks or built the objects it then serves from its event loop.
 */
#include "TrackWorker.h"

#include "GuardedTcpServer.h"
#include "NoteReader.h"
#include "TrackServer.h"

#include "platform/database/Database.h"

TrackWorker::TrackWorker(const TrackConfig& config, RateLimiter& limiter) : m_config(config), m_limiter(limiter)
{
}

bool TrackWorker::Begin()
{
    start();
    m_ready.acquire();
    return m_error.IsEmpty();
}

void TrackWorker::run()
{
    Database central;
    TrackedNote none;
    bool found = false;
    // A look-up of no note: the tables, columns and the role's grants are as the page needs.
    if (!central.OpenConnection(m_config.central))
        m_error = central.LastError();
    else
        NoteReader(central).Read(QString(), &none, &found, &m_error);
    if (!m_error.IsEmpty()) {
        m_ready.release();
        return;
    }
    GuardedTcpServer connections;
    TrackServer server(central, m_config, m_limiter);
    server.bind(&connections);
    // Set before the release, so Connections() is valid once Begin returns true; these objects
    // live on run's stack until exec returns.
    m_connections = &connections;
    m_ready.release();
    exec();
}
