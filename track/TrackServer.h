#pragma once

#include "NoteReader.h"
#include "RateLimiter.h"
#include "TrackConfig.h"

#include "platform/database/Database.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QList>
#include <QPair>

// The HTTP server of one worker of the tracking service: GET or HEAD /t/<waybill number>?k=<key> answers with the note's page
// when the key is the number's (TrackKey) and the centre has the note, and with 查无此单 (404)
// otherwise. The key is checked first: a request without it takes one HMAC and a constant-time
// comparison whether or not the note exists, so neither its answer nor its time tells.
// Every request counts against its client's limit first (429 past it); any other method is
// refused with 405, any other path with 404, a target longer than kMaxTarget with 414. The
// service only reads the centre.
class TrackServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    static constexpr int kMaxTarget = 256;  // path and query, percent-encoded

    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;  // besides the type, length and the fixed ones
    };

    // central must be open; it is reopened with config.central after a failure. The limiter may
    // be shared with other workers.
    TrackServer(Database& central, const TrackConfig& config, RateLimiter& limiter, QObject* parent = nullptr);

    // The answer to one request (method as the request line names it).
    Response Answer(const QByteArray& method, const QUrl& url, const QHostAddress& client);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Response note(const QString& number, const QString& key);

    Database& m_central;
    NoteReader m_reader;
    const TrackConfig& m_config;
    RateLimiter& m_limiter;
};
