/*
 * Derives and checks the tracking keys that go into a note's public tracking address. A hex secret
 * from the system settings is parsed into raw bytes. ForNumber turns that secret and a note number
 * into a short base64url key: the truncated HMAC-SHA256 of the number. Address builds the link
 * from it, and Matches recomputes the key to check one given back. FromSettings validates the base
 * address and the secret together; an empty base address turns tracking off.
 */
#include "TrackKey.h"

#include <QUrl>

#include <sodium.h>

#include <array>

namespace {

using Mac = std::array<unsigned char, crypto_auth_hmacsha256_BYTES>;

// HMAC-SHA256 of the number's UTF-8 bytes, keyed by the raw secret bytes.
Mac mac(const QByteArray& secret, const QString& number)
{
    const QByteArray message = number.toUtf8();
    Mac out{};
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.constData()), size_t(secret.size()));
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
    crypto_auth_hmacsha256_final(&state, out.data());
    return out;
}

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

}  // namespace

// Returns kSecretBytes random bytes as lowercase hex, the form ParseSecret accepts.
QString TrackKey::NewSecret()
{
    static const bool ready = sodium_init() >= 0;
    Q_UNUSED(ready);
    QByteArray secret(kSecretBytes, Qt::Uninitialized);
    randombytes_buf(secret.data(), size_t(secret.size()));
    return QString::fromLatin1(secret.toHex());
}

bool TrackKey::ParseSecret(const QString& hex, QByteArray* secret, ErrorInfo* error)
{
    const QString text = hex.trimmed();
    static const QString digits = QStringLiteral("0123456789abcdefABCDEF");
    // Requires exactly two hex digits per secret byte, in either case. On failure *secret is left
    // untouched.
    bool valid = text.size() == 2 * kSecretBytes;
    for (const QChar c : text)
        valid = valid && digits.contains(c);
    if (!valid) {
        if (error)
            error->Message = QStringLiteral("跟踪密钥应为 %1 位十六进制数").arg(2 * kSecretBytes);
        return false;
    }
    *secret = QByteArray::fromHex(text.toLatin1());
    return true;
}

QString TrackKey::ForNumber(const QByteArray& secret, const QString& number)
{
    const Mac full = mac(secret, number);
    // Keeps the first kKeyBytes of the MAC, encoded as base64url without padding.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(full.data()), kKeyBytes).toBase64(kBase64Url));
}

bool TrackKey::Matches(const QByteArray& secret, const QString& number, const QString& key)
{
    const Mac expected = mac(secret, number);
    // A key of another length or alphabet still costs one decode and one full comparison.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(key.toLatin1(), kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    // All conditions must hold: exact text length, a clean decode and the exact byte count.
    const bool wellFormed = key.size() == kKeyChars && decoded && decoded.decoded.size() == kKeyBytes;
    std::array<unsigned char, kKeyBytes> given{};
    if (wellFormed)
        std::copy_n(decoded.decoded.constData(), kKeyBytes, given.begin());
    const bool same = sodium_memcmp(given.data(), expected.data(), kKeyBytes) == 0;
    // The bitwise & evaluates both results, so a malformed key takes the same path as a
    // well-formed one.
    return same & wellFormed;
}

QString TrackKey::Address(const QString& base, const QByteArray& secret, const QString& number)
{
    QString root = base.trimmed();
    // Strips every trailing slash, so a base ending in "//" gives the same address as one without.
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // The number is percent-encoded, so "A 1/2" appears as "A%201%2F2" and cannot add path
    // segments.
    return root + QStringLiteral("/t/") + QString::fromLatin1(QUrl::toPercentEncoding(number)) + QStringLiteral("?k=")
           + ForNumber(secret, number);
}

bool TrackKey::FromSettings(const QString& base, const QString& secretHex, QByteArray* secret, ErrorInfo* error)
{
    // Cleared first, so every failure below leaves the secret empty.
    secret->clear();
    if (base.trimmed().isEmpty())
        return true;
    const QUrl url(base.trimmed(), QUrl::StrictMode);
    // Accepts only absolute http or https addresses with a host; the message quotes at most 100
    // characters of the base.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.host().isEmpty()) {
        if (error)
            error->Message = QStringLiteral("系统设置 %1 不是 http 或 https 地址：%2").arg(kBaseUrlSetting, base.left(100));
        return false;
    }
    ErrorInfo reason;
    if (!ParseSecret(secretHex, secret, &reason)) {
        if (error)
            error->Message = QStringLiteral("已设置 %1，但系统设置 %2 无效：%3").arg(kBaseUrlSetting, kSecretSetting, reason.Message);
        return false;
    }
    return true;
}
