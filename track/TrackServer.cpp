#include "TrackServer.h"

#include "TrackPages.h"

#include "platform/security/TrackKey.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QUrlQuery>

#include <chrono>

namespace {

const QByteArray kPrefix = QByteArrayLiteral("/t/");

TrackServer::Response shortPage(int status, const QString& title, const QString& line)
{
    return {status, TrackPages::Short(title, line), {}};
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

}  // namespace

TrackServer::TrackServer(Database& central, const TrackConfig& config, RateLimiter& limiter, QObject* parent)
    : QAbstractHttpServer(parent), m_central(central), m_reader(central), m_config(config), m_limiter(limiter)
{
}

TrackServer::Response TrackServer::Answer(const QByteArray& method, const QUrl& url, const QHostAddress& client)
{
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (!m_limiter.Allow(client, now)) {
        Response r = shortPage(429, QStringLiteral("请求过于频繁"), QStringLiteral("请稍后再试。"));
        r.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(m_limiter.RetryAfter(client, now))));
        return r;
    }
    if (method != "GET" && method != "HEAD") {
        Response r = shortPage(405, QStringLiteral("不支持的请求"), QStringLiteral("本页只能查看。"));
        r.headers.append(qMakePair(QByteArray("Allow"), QByteArray("GET, HEAD")));
        return r;
    }
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (path.size() + query.size() > kMaxTarget)
        return shortPage(414, QStringLiteral("地址过长"), QStringLiteral("请核对地址。"));
    const QByteArray encodedNumber = path.mid(kPrefix.size());
    if (!path.startsWith(kPrefix) || encodedNumber.isEmpty() || encodedNumber.contains('/'))
        return shortPage(404, QStringLiteral("页面不存在"), QStringLiteral("请扫描运单上的二维码查询。"));
    // The key only when the query is exactly k=...; any other query finds nothing.
    const QUrlQuery parameters(url);
    const auto items = parameters.queryItems(QUrl::FullyDecoded);
    const QString key = items.size() == 1 && items.first().first == QLatin1String("k") ? items.first().second : QString();
    QString number = QString::fromUtf8(QByteArray::fromPercentEncoding(encodedNumber));
    // No control character reaches the centre (PostgreSQL refuses a NUL in a text); such a number
    // is still looked up, as one that cannot exist.
    for (QChar& c : number) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return note(number, key);
}

TrackServer::Response TrackServer::note(const QString& number, const QString& key)
{
    // The key first: without the number's key a request costs the same whether or not the note
    // exists (one HMAC, compared in constant time) and never reaches the centre.
    if (!TrackKey::Matches(m_config.secret, number, key))
        return {404, TrackPages::NotFound(), {}};
    TrackedNote tracked;
    bool found = false;
    ErrorInfo error;
    if (!m_reader.Read(number, &tracked, &found, &error)) {
        qWarning("orvel-track: %s", qUtf8Printable(error.Message));
        // The next request finds a fresh connection when this one was lost.
        m_central.Close();
        m_central.ClearError();
        m_central.OpenConnection(m_config.central);
        return shortPage(503, QStringLiteral("暂时无法查询"), QStringLiteral("请稍后再试。"));
    }
    if (!found)
        return {404, TrackPages::NotFound(), {}};
    return {200, TrackPages::Note(tracked), {}};
}

bool TrackServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QByteArray method = methodName(request.method());
    const Response response = Answer(method, request.url(), request.remoteAddress());
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
    responder.writeHeader("Content-Type", "text/html; charset=utf-8");
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    // The key is in the address: no page it links to may learn it.
    responder.writeHeader("Referrer-Policy", "no-referrer");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeHeader("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    for (const auto& [name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeBody(method == "HEAD" ? QByteArray() : response.body);
    return true;
}

void TrackServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    handleRequest(request, socket);
}
