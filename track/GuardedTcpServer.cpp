#include "GuardedTcpServer.h"

#include "TrackPages.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// Watches one connection: counts the bytes of the request the HTTP server has not answered yet.
class ConnectionGuard : public QObject {
public:
    explicit ConnectionGuard(QTcpSocket* socket) : QObject(socket), m_socket(socket)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ConnectionGuard::expired);
        m_timer.start(GuardedTcpServer::kRequestSeconds * 1000);
        // Connected before the HTTP server's own slot, so this one sees every read first.
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::received);
        // An answer ends the request: the next one starts counting afresh, and an idle connection
        // is closed after as long as a request may take.
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            m_pending = 0;
            m_timer.start(GuardedTcpServer::kRequestSeconds * 1000);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void received()
    {
        if (m_pending == 0)
            m_timer.start(GuardedTcpServer::kRequestSeconds * 1000);
        m_pending += m_socket->bytesAvailable();
        if (m_pending > GuardedTcpServer::kMaxRequestBytes)
            refuse("431 Request Header Fields Too Large", QStringLiteral("请求过长"));
    }

    void expired()
    {
        if (m_pending > 0)
            refuse("408 Request Timeout", QStringLiteral("请求超时"));
        else
            m_socket->disconnectFromHost();
    }

    // Answers and closes; the HTTP server never reads the request.
    void refuse(const char* status, const QString& title)
    {
        disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        m_timer.stop();
        const QByteArray body = TrackPages::Short(title, QStringLiteral("请求无法处理，连接已关闭。"));
        m_socket->write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        m_socket->disconnectFromHost();
    }

    QTcpSocket* m_socket;
    QTimer m_timer;
    qint64 m_pending = 0;
};

}  // namespace

void GuardedTcpServer::Take(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new ConnectionGuard(socket);
    addPendingConnection(socket);
    emit newConnection();
}
