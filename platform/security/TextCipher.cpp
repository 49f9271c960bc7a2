/*
 * Seals text as base64 of an 8-byte random nonce, a 4-byte tag and the XOR-ed UTF-8 body. Decipher
 * takes that layout apart, regenerates the same keystream from key and nonce, and accepts the
 * result only if the recomputed tag matches and the bytes are valid UTF-8. For example, "ab" gives
 * 2 + 12 = 14 bytes, which is 20 base64 characters.
 */
#include "TextCipher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringDecoder>

namespace {

constexpr qsizetype kNonceSize = 8;
constexpr qsizetype kTagSize = 4;

// The stream must be at least as long as data; keystream always returns exactly the requested
// length.
QByteArray xorBytes(QByteArray data, const QByteArray& stream)
{
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(data[i] ^ stream[i]);
    return data;
}

}  // namespace

TextCipher::TextCipher(const QString& key)
    : m_key(key.toUtf8())
{
}

QString TextCipher::Encipher(const QString& text) const
{
    if (text.isEmpty())
        return {};
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    // fillRange writes 32-bit words, so 8 bytes means two words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(nonce.data()), kNonceSize / 4);
    const QByteArray plain = text.toUtf8();
    const QByteArray sealed = nonce + tag(nonce, plain) + xorBytes(plain, keystream(nonce, plain.size()));
    return QString::fromLatin1(sealed.toBase64());
}

QString TextCipher::Decipher(const QString& cipherText) const
{
    const auto decoded = QByteArray::fromBase64Encoding(cipherText.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Needs more than 12 bytes, that is at least one body byte; an empty input is rejected here.
    if (!decoded || decoded.decoded.size() <= kNonceSize + kTagSize)
        return {};
    const QByteArray nonce = decoded.decoded.left(kNonceSize);
    const QByteArray body = decoded.decoded.mid(kNonceSize + kTagSize);
    const QByteArray plain = xorBytes(body, keystream(nonce, body.size()));
    if (tag(nonce, plain) != decoded.decoded.mid(kNonceSize, kTagSize))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(plain);
    return utf8.hasError() ? QString() : text;
}

// Each block is 32 SHA-256 bytes of key, nonce and the decimal block number. A length of 70 takes
// blocks 0 to 2 (96 bytes) and cuts the result to 70.
QByteArray TextCipher::keystream(const QByteArray& nonce, qsizetype length) const
{
    QByteArray stream;
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(m_key);
        hash.addData(nonce);
        hash.addData(QByteArray::number(block));
        stream += hash.result();
    }
    return stream.left(length);
}

QByteArray TextCipher::tag(const QByteArray& nonce, const QByteArray& plain) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The "tag" prefix keeps tag hashes apart from keystream hashes for the same key and nonce.
    hash.addData(QByteArrayLiteral("tag"));
    hash.addData(m_key);
    hash.addData(nonce);
    hash.addData(plain);
    return hash.result().left(kTagSize);
}
