#pragma once

#include <QTcpServer>

// The connections of one worker of the tracking service. It does not listen: the listener hands
// it accepted sockets (Take), in its own thread. Each connection is watched before the HTTP
// server reads it: a request (line and headers) longer than kMaxRequestBytes, or one that has
// not arrived kRequestSeconds after its first byte, is answered with a short page (431 or 408)
// and the connection closed; an idle connection is closed after kRequestSeconds. So no client
// makes the service hold its bytes or wait on it.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    static constexpr qint64 kMaxRequestBytes = 8 * 1024;
    static constexpr int kRequestSeconds = 10;

    using QTcpServer::QTcpServer;

    // Takes an accepted connection; call in this object's thread.
    void Take(qintptr descriptor);
};
