#pragma once

#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <zint.h>

#include <memory>

class QPainter;

// What the barcodes of the print engine share: a libzint symbol that frees itself, and the paint
// of dark parts given as parts of a unit square.
namespace ZintSymbol {

struct Deleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Owned = std::unique_ptr<zint_symbol, Deleter>;

// A new symbol of the symbology; null with the reason in *error when libzint has no memory.
Owned Create(int symbology, ErrorInfo* error);
// Paints parts in black over target; grow widens each part (in target units) so that no seam
// shows between neighbours.
void Paint(QPainter& painter, const QList<QRectF>& parts, const QRectF& target, double grow = 0);

}  // namespace ZintSymbol
