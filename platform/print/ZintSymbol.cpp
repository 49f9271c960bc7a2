/*
 * Creates libzint symbols owned by a unique_ptr whose deleter calls ZBarcode_Delete, and paints
 * dark parts given in unit-square coordinates.
 */
#include "ZintSymbol.h"

#include <QPainter>

ZintSymbol::Owned ZintSymbol::Create(int symbology, ErrorInfo* error)
{
    Owned symbol(ZBarcode_Create());
    if (!symbol) {
        Fail(error, QStringLiteral("libzint: no memory"));
        return symbol;
    }
    symbol->symbology = symbology;
    return symbol;
}

void ZintSymbol::Paint(QPainter& painter, const QList<QRectF>& parts, const QRectF& target, double grow)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& part : parts) {
        // Parts are scaled into target. For example, part x 0.5 and width 0.1 on a target at x 10
        // and width 200 give a rect at 110, 20 + grow wide. save and restore keep the caller's pen
        // and brush.
        painter.drawRect(QRectF(target.x() + part.x() * target.width(), target.y() + part.y() * target.height(),
                                part.width() * target.width() + grow, part.height() * target.height() + grow));
    }
    painter.restore();
}
