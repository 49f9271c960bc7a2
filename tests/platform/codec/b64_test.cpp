/*
 * Tests the b64 decoders: MIME encoded words in GB2312, stored base64 split into 72-character
 * lines, GBK text, and decoding to a file. Inputs are built from known bytes with GbkCodec and
 * QByteArray::toBase64, so each case checks only the decoder.
 */
#include "platform/codec/b64.h"

#include "platform/codec/GbkCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString gbkBase64(const QString& text)
{
    return QString::fromLatin1(GbkCodec::encode(text).value().toBase64());
}

// Base64 of bytes laid out as stored: lines of 72 characters joined by one separator.
QString storedLines(const QByteArray& bytes, char separator)
{
    const QByteArray plain = bytes.toBase64();
    QByteArray lines;
    // The separator goes only between lines, never after the last one.
    for (qsizetype i = 0; i < plain.size(); i += 72)
        lines += (i ? QByteArray(1, separator) : QByteArray()) + plain.mid(i, 72);
    return QString::fromLatin1(lines);
}

QByteArray sampleBytes(int count)
{
    QByteArray bytes;
    // 37 is odd, so any 256 consecutive values of i give all 256 byte values.
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    return bytes;
}

TEST(B64Test, MimeWords)
{
    const QString caption = QStringLiteral("运输管理");
    const QString encoded = gbkBase64(caption);
    // Only the exact prefix =?gb2312?B? is decoded; an upper-case charset, a lower-case b or
    // another charset comes back unchanged, and the bare prefix gives an empty string.
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {"=?gb2312?B?" + encoded + "?=", caption},
        {"=?gb2312?B?" + gbkBase64("托运单 A-1") + "?=", "托运单 A-1"},
        {"=?GB2312?B?" + encoded + "?=", "=?GB2312?B?" + encoded + "?="},
        {"=?gb2312?b?" + encoded + "?=", "=?gb2312?b?" + encoded + "?="},
        {"=?utf-8?B?" + encoded + "?=", "=?utf-8?B?" + encoded + "?="},
        {"审核", "审核"},
        {"=?gb2312?B?", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(b64::DecodeMimeWord(c.input), c.expected);
    }
}

TEST(B64Test, BytesFromStoredText)
{
    // 75 bytes make 100 base64 characters: one full line of 72, a separator, then 28 more.
    const QByteArray hundredChars = sampleBytes(75);
    // A non-base64 character is accepted after each 72 characters but ends decoding anywhere else,
    // keeping the bytes decoded before it.
    const struct {
        const char* name;
        QString input;
        QByteArray expected;
    } cases[] = {
        {"72 + separator + 28 characters", storedLines(hundredChars, '\n'), hundredChars},
        {"any separator character", storedLines(hundredChars, '*'), hundredChars},
        {"several lines", storedLines(sampleBytes(400), '\r'), sampleBytes(400)},
        {"one '=' gives two bytes", "QUJDREU=", "ABCDE"},
        {"'==' gives one byte", "QUJDRA==", "ABCD"},
        {"missing padding is added", "QUJDRA", "ABCD"},
        {"decoding stops after a padded group", "QQ==QUJD", "A"},
        {"junk keeps what came before", "QUJD*EVG", "ABC"},
        {"junk only", "!!!!", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(b64::DecodeBytes(c.input), c.expected);
    }
    // The separator must add no byte to the result.
    EXPECT_EQ(b64::DecodeBytes(storedLines(hundredChars, '\n')).size(), 75);
}

TEST(B64Test, TextAndFile)
{
    EXPECT_EQ(b64::DecodeBase64Text(gbkBase64("数据上传")), "数据上传");
    EXPECT_EQ(b64::DecodeBase64Text(""), "");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray icon = sampleBytes(300);
    ASSERT_TRUE(b64::DecodeBase64ToFile(dir.filePath("a.ico"), storedLines(icon, '\n')));
    QFile written(dir.filePath("a.ico"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), icon);

    // Empty input counts as success but creates no file.
    EXPECT_TRUE(b64::DecodeBase64ToFile(dir.filePath("empty.ico"), ""));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.ico")));
    EXPECT_FALSE(b64::DecodeBase64ToFile(dir.filePath("no/such/folder.ico"), "QUJD"));
}

}
