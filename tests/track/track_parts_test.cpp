/*
 * Unit tests for the parts the tracking service builds on, run in-process without a database.
 * TrackKey derives and checks the key for a note number under a secret, builds the tracking
 * address and reads a secret from the settings. Masking hides parts of personal data. RateLimiter
 * gives each client a burst of requests that refills over time, with times passed in milliseconds.
 */
#include "track/Masking.h"
#include "track/RateLimiter.h"

#include "platform/security/TrackKey.h"

#include <QHostAddress>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Builds a secret of the required kSecretBytes length filled with a single byte, so each fill
// character gives a different fixed secret.
QByteArray secretOf(char fill)
{
    return QByteArray(TrackKey::kSecretBytes, fill);
}

TEST(TrackKeyTest, OnlyTheKeyOfTheNumberUnderTheSecretMatches)
{
    const QByteArray secret = secretOf('a');
    const QString number = QStringLiteral("BJ-20260301-0001");
    const QString key = TrackKey::ForNumber(secret, number);
    EXPECT_EQ(key.size(), TrackKey::kKeyChars);
    // Printed codes rely on the key's form: HMAC-SHA256, its first 12 bytes, base64url unpadded
    // (computed apart with Python's hmac module).
    EXPECT_EQ(key, QStringLiteral("MDf53qDczhg5ONGT"));
    EXPECT_TRUE(TrackKey::Matches(secret, number, key));

    QString flipped = key;
    // Swapping between A and B makes sure the key differs at index 5, whatever character was
    // there.
    flipped[5] = flipped[5] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // Each case changes the matching triple in just one way, and every one of them must be
    // refused.
    const struct {
        const char* what;
        QByteArray secret;
        QString number;
        QString key;
    } refused[] = {
        {"another number", secret, QStringLiteral("BJ-20260301-0002"), key},
        {"another secret", secretOf('b'), number, key},
        {"one character changed", secret, number, flipped},
        {"missing", secret, number, QString()},
        {"cut short", secret, number, key.left(15)},
        {"one character more", secret, number, key + QLatin1Char('A')},
        {"padded", secret, number, key + QStringLiteral("==")},
        {"not base64url", secret, number, QStringLiteral("%%%%%%%%%%%%%%%%")},
        {"the full HMAC", secret, number, key + key},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(TrackKey::Matches(c.secret, c.number, c.key)) << c.what;
}

TEST(TrackKeyTest, AddressCarriesTheNumberPercentEncodedAndItsKey)
{
    const QByteArray secret = secretOf('s');
    const QString number = QStringLiteral("O'Neil %1/?#&");
    // With or without trailing slashes on the base, the path has exactly two slashes, so the extra
    // slashes are dropped and the slash inside the number is percent-encoded.
    for (const QString& base : {QStringLiteral("https://t.example.com"), QStringLiteral("https://t.example.com//")}) {
        const QUrl url(TrackKey::Address(base, secret, number));
        EXPECT_EQ(url.host(), QStringLiteral("t.example.com"));
        EXPECT_EQ(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 2) << url.toString().toStdString();
        // Once decoded, the path gives back the number with its quote, percent sign, slash,
        // question mark, hash and ampersand intact.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("/t/") + number);
        EXPECT_EQ(url.query(QUrl::FullyDecoded), QStringLiteral("k=") + TrackKey::ForNumber(secret, number));
    }
}

TEST(TrackKeyTest, SettingsGiveASecretOnlyWithABaseAndRefuseABaseWithoutOne)
{
    // NewSecret returns hex with two characters per secret byte, and two calls give different
    // secrets.
    const QString hex = TrackKey::NewSecret();
    ASSERT_EQ(hex.size(), 2 * TrackKey::kSecretBytes);
    EXPECT_NE(hex, TrackKey::NewSecret());
    // A blank base, whether empty or spaces, is accepted but yields no secret; a set base needs a
    // valid hex secret of full length, and a base with no scheme or a javascript: base is refused.
    const struct {
        QString base;
        QString secret;
        bool ok;
        bool hasSecret;
    } cases[] = {
        {QString(), QString(), true, false},
        {QStringLiteral("  "), hex, true, false},
        {QStringLiteral("https://track.example.com"), hex, true, true},
        {QStringLiteral("https://track.example.com"), QString(), false, false},
        {QStringLiteral("https://track.example.com"), hex.left(63), false, false},
        {QStringLiteral("https://track.example.com"), hex.left(63) + QLatin1Char('g'), false, false},
        {QStringLiteral("track.example.com"), hex, false, false},
        {QStringLiteral("javascript:alert(1)"), hex, false, false},
    };
    for (const auto& c : cases) {
        QByteArray secret("left over");
        ErrorInfo error;
        EXPECT_EQ(TrackKey::FromSettings(c.base, c.secret, &secret, &error), c.ok) << c.base.toStdString();
        EXPECT_EQ(secret.size() == TrackKey::kSecretBytes, c.hasSecret) << c.base.toStdString();
        // An error is filled in exactly when the call returns false.
        EXPECT_EQ(error.IsEmpty(), c.ok) << c.base.toStdString();
    }
}

TEST(MaskingTest, PersonalDataNeverShowsInFull)
{
    // In these cases, a long phone number keeps its first three and last four digits and a short
    // one keeps only its first character; phone, address and id masks add four stars, a name keeps
    // its first character followed by two stars, and blank input gives empty text.
    const struct {
        QString (*mask)(const QString&);
        const char* in;
        const char* out;
    } cases[] = {
        {Masking::Phone, "13812345678", "138****5678"},
        {Masking::Phone, "020-5678", "0****"},
        {Masking::Phone, "", ""},
        {Masking::Address, "北京市朝阳区建国路88号", "北京市朝阳区****"},
        {Masking::Address, "上海", "上****"},
        {Masking::IdNumber, "110101199001011234", "11****34"},
        {Masking::IdNumber, "A1", "A****"},
        {Masking::Name, "张三丰", "张**"},
        {Masking::Name, "广州百货公司", "广**"},
        {Masking::Name, "  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mask(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(RateLimiterTest, ABurstThenTheRateAndEachClientOnItsOwn)
{
    RateLimiter limiter(3, 60);  // one a second after the burst
    const QHostAddress a(QStringLiteral("192.0.2.1"));
    const QHostAddress b(QStringLiteral("192.0.2.2"));
    // At time 0 the burst of three passes and the fourth request fails, with RetryAfter giving 1
    // second.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.Allow(a, 0)) << i;
    EXPECT_FALSE(limiter.Allow(a, 0));
    EXPECT_EQ(limiter.RetryAfter(a, 0), 1);
    // Client b has its own bucket, which a's burst does not touch.
    EXPECT_TRUE(limiter.Allow(b, 0));
    // At 999 ms a's token has not yet come back; at 1000 ms one has, and only one.
    EXPECT_FALSE(limiter.Allow(a, 999));
    EXPECT_TRUE(limiter.Allow(a, 1000));
    EXPECT_FALSE(limiter.Allow(a, 1000));
    // A long pause refills the burst, never more.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.Allow(a, 3'600'000)) << i;
    EXPECT_FALSE(limiter.Allow(a, 3'600'000));
}

TEST(RateLimiterTest, AnIpv6NetworkIsOneClientAndAMappedIpv4IsItsAddress)
{
    RateLimiter limiter(2, 60);
    // The first three addresses share the first 64 bits, 2001:db8:1:2, so they count as one client
    // with a burst of two; 2001:db8:1:3::1 lies in another /64.
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("2001:db8:1:2::1")), 0));
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("2001:db8:1:2::ffff:9")), 0));
    EXPECT_FALSE(limiter.Allow(QHostAddress(QStringLiteral("2001:db8:1:2:aaaa::7")), 0));
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("2001:db8:1:3::1")), 0));

    // The ::ffff: mapped form counts as the plain IPv4 address, so the third request from that
    // address is refused.
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("198.51.100.7")), 0));
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("::ffff:198.51.100.7")), 0));
    EXPECT_FALSE(limiter.Allow(QHostAddress(QStringLiteral("198.51.100.7")), 0));
}

TEST(RateLimiterTest, AFullTableForgetsTheClientsThatAreBackToTheirBurst)
{
    // At time 0, busy spends its burst of two and .2 spends one token, leaving two clients in the
    // table.
    RateLimiter limiter(2, 1, 3);  // a token a minute, three clients at most
    const QHostAddress busy(QStringLiteral("203.0.113.1"));
    EXPECT_TRUE(limiter.Allow(busy, 0));
    EXPECT_TRUE(limiter.Allow(busy, 0));
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("203.0.113.2")), 0));
    // A minute on, .2 has its burst back and makes room; the busy client keeps its one token.
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("203.0.113.3")), 60000));
    // When .4 arrives the table already holds three clients; .2 has refilled to its burst of two
    // and is dropped, while busy, with one token regained, stays.
    EXPECT_TRUE(limiter.Allow(QHostAddress(QStringLiteral("203.0.113.4")), 60000));
    // busy keeps its state, with one token after a minute, so its second request fails; had it
    // been forgotten, it would have had a full burst.
    EXPECT_TRUE(limiter.Allow(busy, 60000));
    EXPECT_FALSE(limiter.Allow(busy, 60000));
}

}  // namespace
