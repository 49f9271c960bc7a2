#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// The Code 128 symbol of a text, encoded by libzint: its bars as parts of a unit square whose
// width includes a quiet zone of ten modules on either side.
class ORVEL_PLATFORM_EXPORT Code128 {
public:
    // False with libzint's reason in *error when the text cannot be encoded (empty, not Latin-1).
    bool Encode(const QString& text, ErrorInfo* error = nullptr);
    bool IsEmpty() const { return m_bars.isEmpty(); }
    const QList<QRectF>& Bars() const { return m_bars; }
    // Width of the symbol in modules, quiet zones included.
    double Modules() const { return m_modules; }
    // Paints the bars in black over target.
    void Paint(QPainter& painter, const QRectF& target) const;

private:
    QList<QRectF> m_bars;
    double m_modules = 0;
};
