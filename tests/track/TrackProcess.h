#pragma once

#include "platform/security/TrackKey.h"
#include "tests/support/TestDatabases.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

// One answer of the service as read off the socket; status 0 when none came.
struct HttpReply {
    int status = 0;
    QByteArray head;
    QString body;

    // Matches a line in head that follows a CRLF, so the status line is never taken, and the name
    // matches case-insensitively; for example, head HTTP/1.1 200 OK CRLF Content-Type: text/html
    // CRLF with name content-type gives text/html, while a missing header gives an empty array.
    QByteArray Header(const QByteArray& name) const
    {
        const QRegularExpression re(QStringLiteral("\\r\\n%1: ([^\\r]*)").arg(QString::fromLatin1(name)), QRegularExpression::CaseInsensitiveOption);
        return re.match(QString::fromLatin1(head)).captured(1).toLatin1();
    }
};

// Sends raw bytes to 127.0.0.1:port and reads one answer: its head and, unless the request was
// HEAD, Content-Length bytes of body; waits at most waitMs.
inline HttpReply SendRaw(quint16 port, const QByteArray& request, int waitMs = 10000)
{
    // An answer to HEAD has no body even when it carries Content-Length, so its body length is
    // taken as 0.
    const bool head = request.startsWith("HEAD ");
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // If no connection is made within 5 seconds, the reply returned has status 0.
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    qsizetype bodyStart = -1;
    qint64 length = -1;
    // Reads until the head and its whole body have arrived, the peer has closed, or waitMs has run
    // out.
    while (clock.elapsed() < waitMs) {
        // The head end is searched for only until it is found, and bodyStart then points just past
        // the blank line; for example, HTTP/1.1 404 Not Found CRLF Content-Length: 3 CRLF CRLF abc
        // gives length 3, and the loop stops once abc is in.
        if (bodyStart < 0 && (bodyStart = data.indexOf("\r\n\r\n")) >= 0) {
            bodyStart += 4;
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("\\r\\nContent-Length: (\\d+)"), QRegularExpression::CaseInsensitiveOption)
                    .match(QString::fromLatin1(data.left(bodyStart)));
            // Without a Content-Length the length is 0, so the loop stops as soon as the head is
            // complete.
            length = m.hasMatch() && !head ? m.captured(1).toLongLong() : 0;
        }
        if (bodyStart >= 0 && data.size() - bodyStart >= length)
            break;
        // Waits at most one second at a time, and stops early only when no data came and the
        // socket is no longer connected.
        if (!socket.waitForReadyRead(std::min(1000, waitMs)) && socket.state() != QAbstractSocket::ConnectedState)
            break;
        data += socket.readAll();
    }
    // Picks up any bytes that arrived after the loop's last read.
    data += socket.readAll();
    HttpReply reply;
    // Only the first 20 bytes are searched for a status line such as HTTP/1.1 200 followed by a
    // space; anything else leaves the status at 0.
    const QRegularExpressionMatch status = QRegularExpression(QStringLiteral("^HTTP/1\\.[01] (\\d{3}) ")).match(QString::fromLatin1(data.left(20)));
    if (!status.hasMatch())
        return reply;
    reply.status = status.captured(1).toInt();
    // If the head never completed, all the data counts as head and the body stays empty.
    reply.head = data.left(bodyStart < 0 ? data.size() : bodyStart);
    reply.body = bodyStart < 0 ? QString() : QString::fromUtf8(data.mid(bodyStart));
    return reply;
}

inline HttpReply Request(quint16 port, const QByteArray& method, const QByteArray& target, const QByteArray& extra = {})
{
    // extra must be whole header lines, each ending in CRLF, because the final CRLF closes the
    // head.
    return SendRaw(port, method + ' ' + target + " HTTP/1.1\r\nHost: track.test\r\nConnection: close\r\n" + extra + "\r\n");
}

// orvel-track started on a free loopback port with a configuration file in folder that names the
// centre and the service's secret file; stopped when destroyed.
class TrackProcess {
public:
    TrackProcess(const QString& folder, const ConnectionSettings& central, const QString& trackElement)
    {
        // s_count gives each configuration file its own number, so services started in the same
        // folder during one run never overwrite each other's file.
        const QString config = folder + QStringLiteral("/track-") + QString::number(++s_count) + QStringLiteral(".config");
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // trackElement is inserted verbatim as one element inside the configuration.
        QTextStream(&file) << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration>\n"
                                             "  <central driver=\"pgsql\" host=\"%1\" port=\"%2\" name=\"%3\" user=\"%4\"/>\n  %5\n</configuration>\n")
                                  .arg(central.host, QString::number(central.port), central.name, central.user, trackElement);
        file.close();
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // Making stderr the read channel means waitForReadyRead below waits for the service's log
        // lines.
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(QStringLiteral(ORVEL_TRACK), {QStringLiteral("--config"), config, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        QElapsedTimer clock;
        clock.start();
        const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        // Port 0 lets the system choose a port; the loop reads stderr until the log names that
        // port, the service exits, or 20 seconds pass.
        while (m_port == 0 && clock.elapsed() < 20000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            m_log += QString::fromUtf8(m_process.readAllStandardError());
            const QRegularExpressionMatch m = listening.match(m_log);
            if (m.hasMatch())
                m_port = quint16(m.captured(1).toUInt());
        }
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        // A port still at 0 means startup failed, and the log collected so far is printed with the
        // failure.
        EXPECT_NE(m_port, 0) << m_log.toStdString();
    }

    ~TrackProcess()
    {
        // Asks the service to stop, then waits up to 5 seconds for it to exit.
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    quint16 Port() const { return m_port; }
    bool Running() const { return m_process.state() == QProcess::Running; }
    // Appends whatever stderr holds now, so each call returns the whole log up to that point.
    QString Log()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }

private:
    static inline int s_count = 0;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_log;
};
