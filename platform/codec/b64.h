#pragma once

#include <QByteArray>
#include <QString>

// Decoding of Base64 text stored in navigation map documents: encoded-word captions and icons.
// Stored text comes in lines of 72 characters joined by one separator character.
namespace b64 {
// Bytes of Base64 text; decoding stops at the first padded group or at a character outside the
// alphabet, keeping what was decoded before it.
QByteArray DecodeBytes(const QString& text);
// "=?gb2312?B?" + Base64 + "?=" decoded as GB2312 text; any other text unchanged.
QString DecodeMimeWord(const QString& text);
// Decoded bytes as GB2312 text; empty when they are not valid GB2312.
QString DecodeBase64Text(const QString& text);
// Writes the decoded bytes to fileName; nothing for an empty text. False when the file cannot be written.
bool DecodeBase64ToFile(const QString& fileName, const QString& text);
}
