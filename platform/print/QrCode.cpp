/*
 * Encodes text with libzint and turns the set bits of its module rows into rectangles. The
 * rectangles sit in a unit square with a four-module quiet zone, which Paint scales onto a target.
 */
#include "QrCode.h"
#include "ZintSymbol.h"

namespace {

constexpr int kQuietModules = 4;

}  // namespace

bool QrCode::Encode(const QString& text, ErrorInfo* error)
{
    // Both are cleared first, so a failed encode leaves an empty code.
    m_modules.clear();
    m_size = 0;
    const ZintSymbol::Owned symbol = ZintSymbol::Create(BARCODE_QRCODE, error);
    if (!symbol)
        return false;
    symbol->option_1 = 2;  // error correction level M
    const QByteArray data = text.toUtf8();
    // Return codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (text.isEmpty() || ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) >= ZINT_ERROR) {
        return Fail(error, text.isEmpty() ? QStringLiteral("no text to encode") : QString::fromLatin1(symbol->errtxt));
    }
    const int side = symbol->width;
    // A 21-module symbol gives a side of 29, so its first module starts at 4/29 of the square.
    m_size = side + 2 * kQuietModules;
    for (int row = 0; row < symbol->rows; ++row) {
        for (int col = 0; col < side; ++col) {
            // Each row holds one bit per column, eight columns to a byte, lowest bit first.
            if ((symbol->encoded_data[row][col >> 3] >> (col & 7)) & 1) {
                m_modules.append(QRectF(double(col + kQuietModules) / m_size, double(row + kQuietModules) / m_size, 1.0 / m_size,
                                        1.0 / m_size));
            }
        }
    }
    return true;
}

void QrCode::Paint(QPainter& painter, const QRectF& target) const
{
    // Neighbouring modules overlap by a hair so that no seam shows between them.
    ZintSymbol::Paint(painter, m_modules, target, 0.05);
}
