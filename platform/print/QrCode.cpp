#include "QrCode.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace {

constexpr int kQuietModules = 4;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

bool QrCode::Encode(const QString& text, QString* error)
{
    m_modules.clear();
    m_size = 0;
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        if (error)
            *error = QStringLiteral("libzint: no memory");
        return false;
    }
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = 2;  // error correction level M
    const QByteArray data = text.toUtf8();
    if (text.isEmpty() || ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) >= ZINT_ERROR) {
        if (error)
            *error = text.isEmpty() ? QStringLiteral("no text to encode") : QString::fromLatin1(symbol->errtxt);
        return false;
    }
    const int side = symbol->width;
    m_size = side + 2 * kQuietModules;
    for (int row = 0; row < symbol->rows; ++row) {
        for (int col = 0; col < side; ++col) {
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
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& m : m_modules) {
        // Neighbouring modules overlap by a hair so that no seam shows between them.
        painter.drawRect(QRectF(target.x() + m.x() * target.width(), target.y() + m.y() * target.height(),
                                m.width() * target.width() + 0.05, m.height() * target.height() + 0.05));
    }
    painter.restore();
}
