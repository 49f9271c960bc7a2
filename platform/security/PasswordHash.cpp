/*
 * Hashes and checks operator passwords with libsodium's Argon2id string form. Sodium is
 * initialised once on first use, and a failed initialisation makes Hash return empty text and
 * Verify return false. An atomic flag switches the hashing cost for tests.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <atomic>

namespace {

// Atomic, so a test can switch the cost while other threads hash.
std::atomic<bool> lowestCost{false};

bool sodiumReady()
{
    // A function-local static runs sodium_init only once, even across threads.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString PasswordHash::Hash(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login stays well under a second on an office PC.
    const bool lowest = lowestCost;
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              lowest ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              lowest ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    // The buffer is NUL-terminated ASCII, so fromLatin1 stops at the terminator.
    return QString::fromLatin1(out);
}

void PasswordHash::UseLowestCostForTests(bool lowest)
{
    lowestCost = lowest;
}

bool PasswordHash::Verify(const QString& hash, const QString& password)
{
    // An empty stored hash, such as that of an empty password, never verifies.
    if (!sodiumReady() || hash.isEmpty())
        return false;
    const QByteArray stored = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

QString PasswordHash::NewPasswordRefusal(const QString& newPassword)
{
    // " abc" is refused; an empty password equals its trimmed form and passes.
    if (newPassword != newPassword.trimmed())
        return QStringLiteral("新密码的开头和结尾不能有空格，请重输！");
    return {};
}
