#include "Code128.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace {

constexpr int kQuietModules = 10;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

bool Code128::Encode(const QString& text, ErrorInfo* error)
{
    m_bars.clear();
    m_modules = 0;
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return Fail(error, QStringLiteral("libzint: no memory"));
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->whitespace_width = kQuietModules;
    const QByteArray data = text.toLatin1();
    const bool latin1 = QString::fromLatin1(data) == text;
    if (text.isEmpty() || !latin1 || ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0) {
        return Fail(error, text.isEmpty() ? QStringLiteral("no text to encode")
                     : !latin1      ? QStringLiteral("\"%1\" has characters Code 128 cannot carry").arg(text)
                                    : QString::fromLatin1(symbol->errtxt));
    }
    const zint_vector& vector = *symbol->vector;
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        m_bars.append(QRectF(r->x / vector.width, r->y / vector.height, r->width / vector.width, r->height / vector.height));
    }
    m_modules = symbol->width + 2 * kQuietModules;
    return true;
}

void Code128::Paint(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& bar : m_bars) {
        painter.drawRect(QRectF(target.x() + bar.x() * target.width(), target.y() + bar.y() * target.height(),
                                bar.width() * target.width(), bar.height() * target.height()));
    }
    painter.restore();
}
