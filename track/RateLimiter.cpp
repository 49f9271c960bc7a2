/*
 * Keeps one token bucket per client key in a mutex-guarded hash; a bucket is refilled lazily from
 * the time since it was last looked at, never above the burst.
 */
#include "RateLimiter.h"

#include <QHostAddress>

#include <algorithm>
#include <cmath>

RateLimiter::RateLimiter(int burst, int perMinute, int maxClients)
    : m_burst(burst), m_perMs(perMinute / 60000.0), m_maxClients(maxClients)
{
}

QByteArray RateLimiter::clientOf(const QHostAddress& address)
{
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    if (v4)
        return QByteArray::number(ip4);
    const Q_IPV6ADDR ip6 = address.toIPv6Address();
    // The first 8 bytes are the /64 network prefix.
    return QByteArray(reinterpret_cast<const char*>(ip6.c), 8);
}

double RateLimiter::refilled(const Bucket& bucket, qint64 nowMs) const
{
    return std::min(m_burst, bucket.tokens + std::max<qint64>(0, nowMs - bucket.at) * m_perMs);
}

void RateLimiter::forgetFull(qint64 nowMs)
{
    for (auto it = m_buckets.begin(); it != m_buckets.end();)
        it = refilled(it.value(), nowMs) >= m_burst ? m_buckets.erase(it) : std::next(it);
    // If dropping the refilled buckets did not free room, the whole table is cleared.
    if (m_buckets.size() >= m_maxClients)
        m_buckets.clear();
}

bool RateLimiter::Allow(const QHostAddress& address, qint64 nowMs)
{
    const QByteArray client = clientOf(address);
    const QMutexLocker lock(&m_mutex);
    auto it = m_buckets.find(client);
    if (it == m_buckets.end()) {
        if (m_buckets.size() >= m_maxClients)
            forgetFull(nowMs);
        it = m_buckets.insert(client, {m_burst, nowMs});
    }
    Bucket& bucket = it.value();
    bucket.tokens = refilled(bucket, nowMs);
    bucket.at = nowMs;
    if (bucket.tokens < 1)
        return false;
    bucket.tokens -= 1;
    return true;
}

int RateLimiter::RetryAfter(const QHostAddress& address, qint64 nowMs) const
{
    const QMutexLocker lock(&m_mutex);
    const auto it = m_buckets.constFind(clientOf(address));
    const double tokens = it == m_buckets.cend() ? m_burst : refilled(it.value(), nowMs);
    // With 0.2 tokens at 30 per minute: (1 − 0.2) / 0.5 = 1.6, rounded up to 2 seconds; an unknown
    // client has a full bucket and gets 1.
    return std::max(1, int(std::ceil((1 - tokens) / (m_perMs * 1000))));
}
