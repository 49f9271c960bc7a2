/*
 * Encodes a text with libzint into a vector symbol and keeps its bar rectangles scaled into a unit
 * square; Paint hands them to ZintSymbol to draw over a target.
 */
#include "Code128.h"
#include "ZintSymbol.h"

namespace {

constexpr int kQuietModules = 10;

}  // namespace

bool Code128::Encode(const QString& text, ErrorInfo* error)
{
    // Cleared first, so after a failed Encode IsEmpty is true and Modules is 0.
    m_bars.clear();
    m_modules = 0;
    const ZintSymbol::Owned symbol = ZintSymbol::Create(BARCODE_CODE128, error);
    if (!symbol)
        return false;
    symbol->show_hrt = 0;
    // The whitespace becomes part of the vector's width, so the scaled bars leave the quiet zones
    // inside the unit square.
    symbol->whitespace_width = kQuietModules;
    const QByteArray data = text.toLatin1();
    // toLatin1 replaces characters it cannot hold, so only a text that survives the round trip is
    // encoded.
    const bool latin1 = QString::fromLatin1(data) == text;
    if (text.isEmpty() || !latin1 || ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0) {
        return Fail(error, text.isEmpty() ? QStringLiteral("no text to encode")
                     : !latin1      ? QStringLiteral("\"%1\" has characters Code 128 cannot carry").arg(text)
                                    : QString::fromLatin1(symbol->errtxt));
    }
    const zint_vector& vector = *symbol->vector;
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        // Dividing by the vector's width and height puts every bar between 0 and 1 on both axes.
        m_bars.append(QRectF(r->x / vector.width, r->y / vector.height, r->width / vector.width, r->height / vector.height));
    }
    // The symbol's width counts the bar modules only, so a 68-module symbol gives 88.
    m_modules = symbol->width + 2 * kQuietModules;
    return true;
}

void Code128::Paint(QPainter& painter, const QRectF& target) const
{
    ZintSymbol::Paint(painter, m_bars, target);
}
