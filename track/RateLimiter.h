#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>

class QHostAddress;

// Requests per client: a burst at once, then a steady rate (a token bucket per client). An IPv4
// address is one client, an IPv6 address counts by its /64 network, which one host can fill. The
// table is bounded: when it is full, clients whose bucket has filled up again are forgotten.
// Threads may share one limiter.
class RateLimiter {
public:
    RateLimiter(int burst, int perMinute, int maxClients = 100000);

    // True when a request of address at nowMs (a steady clock) may be served; it takes a token.
    bool Allow(const QHostAddress& address, qint64 nowMs);
    // Whole seconds until the client has a token again (at least 1).
    int RetryAfter(const QHostAddress& address, qint64 nowMs) const;

private:
    struct Bucket {
        double tokens;
        qint64 at;
    };
    static QByteArray clientOf(const QHostAddress& address);
    double refilled(const Bucket& bucket, qint64 nowMs) const;
    void forgetFull(qint64 nowMs);

    double m_burst;
    double m_perMs;
    int m_maxClients;
    mutable QMutex m_mutex;
    QHash<QByteArray, Bucket> m_buckets;
};
