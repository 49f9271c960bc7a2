#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QRawFont;

// Corrects the ToUnicode maps of the PDF files Qt writes. Qt maps each glyph back to the lowest
// code point the font gives it, so an ideograph that shares its glyph with a radical (青 and ⻘,
// 一 and ⼀, 示 and ⽰) would read back, search and copy as the radical. The correction maps such
// code points to the ideograph of the same glyph, in place and at the same length, so every
// offset of the file stays valid.
class ORVEL_PLATFORM_EXPORT PdfToUnicode {
public:
    explicit PdfToUnicode(const QRawFont& font);

    // The ideograph the font draws with the glyph of code; code itself when there is none.
    char16_t Ideograph(char16_t code) const { return m_ideographs.value(code, code); }
    // pdf with the targets of every uncompressed ToUnicode map corrected.
    QByteArray Repair(QByteArray pdf) const;
    // Repairs a PDF file in place; false with the reason in *error when it cannot be rewritten.
    bool RepairFile(const QString& fileName, ErrorInfo* error) const;

private:
    void repairMap(QByteArray& pdf, qsizetype begin, qsizetype end) const;

    QHash<char16_t, char16_t> m_ideographs;
};
