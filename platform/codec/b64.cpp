/*
 * Decodes Base64 text from stored documents into bytes, GB2312 text or a file. DecodeBytes is the
 * shared path for all of them. It turns the text into bytes as GB2312, falling back to UTF-8,
 * drops the separator after every 72 characters, and pads to a multiple of four. It then decodes
 * groups until a padded or invalid one. The other functions strip the encoded-word wrapper, decode
 * the bytes as GB2312, or write them out.
 */
#include "b64.h"

#include "GbkCodec.h"

#include <QFile>
#include <QLatin1StringView>
#include <array>

namespace {

constexpr qsizetype kLineLength = 72;
constexpr unsigned char kNotInAlphabet = 255;
constexpr QLatin1StringView kWordPrefix("=?gb2312?B?");
constexpr qsizetype kWordSuffixLength = 2;

// Maps each byte to its 6-bit value, or 255 for bytes outside the alphabet; the table is built
// once, on first use.
const std::array<unsigned char, 256>& alphabet()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        t.fill(kNotInAlphabet);
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (unsigned char v = 0; v < 64; ++v)
            t[static_cast<unsigned char>(letters[v])] = v;
        return t;
    }();
    return table;
}

QByteArray withoutSeparators(const QByteArray& bytes)
{
    // Text of one line or less has no separators.
    if (bytes.size() <= kLineLength)
        return bytes;
    QByteArray kept;
    kept.reserve(bytes.size());
    // Each step takes 72 characters and skips the one after them: for 150 bytes, 0..71, 73..144
    // and 146..149 are kept.
    for (qsizetype i = 0; i < bytes.size(); i += kLineLength + 1)
        kept += bytes.mid(i, kLineLength);
    return kept;
}

}

QByteArray b64::DecodeBytes(const QString& text)
{
    QByteArray in = withoutSeparators(GbkCodec::encode(text).value_or(text.toUtf8()));
    // Padding makes every group four long, so in[i + valid] never reads past the end.
    while (in.size() % 4 != 0)
        in += '=';
    const auto& table = alphabet();
    QByteArray out;
    out.reserve(in.size() / 4 * 3);
    for (qsizetype i = 0; i < in.size(); i += 4) {
        unsigned char v[4];
        int valid = 0;
        // valid counts the leading characters of the group that are in the alphabet; "=" or any
        // other byte stops it.
        while (valid < 4 && (v[valid] = table[static_cast<unsigned char>(in[i + valid])]) != kNotInAlphabet)
            ++valid;
        // Fewer than two valid characters make no whole byte; "QQ==" has two and gives the single
        // byte 0x41 (16 << 2 | 16 >> 4).
        if (valid < 2)
            break;
        out += static_cast<char>(v[0] << 2 | v[1] >> 4);
        if (valid >= 3)
            out += static_cast<char>((v[1] & 0x0F) << 4 | v[2] >> 2);
        // A short group ends the data, so anything after a padded group is ignored.
        if (valid == 4)
            out += static_cast<char>((v[2] & 0x03) << 6 | v[3]);
        else
            break;
    }
    return out;
}

QString b64::DecodeMimeWord(const QString& text)
{
    if (!text.startsWith(kWordPrefix, Qt::CaseSensitive))
        return text;
    // The suffix is the closing "?="; the length is clamped at 0 for text no longer than the
    // prefix.
    const qsizetype length = text.size() - kWordPrefix.size() - kWordSuffixLength;
    return DecodeBase64Text(text.mid(kWordPrefix.size(), std::max<qsizetype>(0, length)));
}

QString b64::DecodeBase64Text(const QString& text)
{
    return GbkCodec::decode(DecodeBytes(text)).value_or(QString());
}

bool b64::DecodeBase64ToFile(const QString& fileName, const QString& text)
{
    // Empty text counts as success and leaves no file behind.
    if (text.isEmpty())
        return true;
    QFile file(fileName);
    const QByteArray bytes = DecodeBytes(text);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
