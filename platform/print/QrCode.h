#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// The QR code of a text (UTF-8 bytes), encoded by libzint: its dark modules as parts of a unit
// square that includes a quiet zone of four modules on every side.
class ORVEL_PLATFORM_EXPORT QrCode {
public:
    // False with libzint's reason in *error when the text cannot be encoded (empty, too long).
    bool Encode(const QString& text, ErrorInfo* error = nullptr);
    bool IsEmpty() const { return m_modules.isEmpty(); }
    // Modules per side, quiet zone included.
    int Size() const { return m_size; }
    // Paints the dark modules in black over target (a square).
    void Paint(QPainter& painter, const QRectF& target) const;

private:
    QList<QRectF> m_modules;
    int m_size = 0;
};
