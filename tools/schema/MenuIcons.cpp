/*
 * Paints each menu sign as a 32x32 PNG held in memory. Png clears a transparent image, fills a
 * rounded square in the sign's colour, then switches to a white round-capped pen with no brush and
 * lets drawSign trace the sign on top. The painter is closed before the image is encoded into a
 * byte buffer. The coordinates in drawSign are fixed pixel positions on the 32-pixel canvas, and
 * most signs are centred on (16, 16).
 */
#include "MenuIcons.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// The canvas edge. The drawing coordinates assume 32, so changing this means rescaling every point
// in drawSign and drawArrow.
constexpr int kSize = 32;

QColor background(MenuIcons::Sign sign)
{
    switch (sign) {
    case MenuIcons::Sign::Document: return QColor(0x1a, 0x73, 0xe8);
    case MenuIcons::Sign::List: return QColor(0x18, 0x80, 0x38);
    case MenuIcons::Sign::Money: return QColor(0xe3, 0x74, 0x00);
    case MenuIcons::Sign::Chart: return QColor(0x86, 0x4b, 0xd8);
    case MenuIcons::Sign::Import: return QColor(0x00, 0x89, 0x7b);
    case MenuIcons::Sign::Upload: return QColor(0x03, 0x7b, 0xc4);
    case MenuIcons::Sign::Tools: return QColor(0x5f, 0x6b, 0x7a);
    case MenuIcons::Sign::Addins: return QColor(0x4e, 0x5d, 0x6c);
    case MenuIcons::Sign::Alert: return QColor(0xd9, 0x30, 0x25);
    case MenuIcons::Sign::Operators: return QColor(0x2e, 0x6b, 0x9e);
    }
    // Reached only by a value outside the listed signs; such a sign gets a gray square and no sign
    // drawn on it.
    return Qt::gray;
}

// A vertical stem from y 7 to y 19 has its head at the top when up and at the bottom otherwise. It
// sits over an open tray whose sides rise from y 24 to y 19. Import passes false and Upload passes
// true.
void drawArrow(QPainter& p, bool up)
{
    p.drawLine(16, 7, 16, 19);
    if (up) {
        p.drawLine(11, 12, 16, 7);
        p.drawLine(21, 12, 16, 7);
    } else {
        p.drawLine(11, 14, 16, 19);
        p.drawLine(21, 14, 16, 19);
    }
    p.drawPolyline(QPolygon({QPoint(8, 19), QPoint(8, 24), QPoint(24, 24), QPoint(24, 19)}));
}

void drawSign(QPainter& p, MenuIcons::Sign sign)
{
    switch (sign) {
    case MenuIcons::Sign::Document:
        p.drawPolygon(QPolygon({QPoint(10, 7), QPoint(19, 7), QPoint(23, 11), QPoint(23, 25), QPoint(10, 25)}));
        for (int y : {13, 17, 21})
            p.drawLine(13, y, 20, y);
        break;
    case MenuIcons::Sign::List:
        for (int y : {10, 16, 22}) {
            p.drawPoint(10, y);
            p.drawLine(14, y, 23, y);
        }
        break;
    case MenuIcons::Sign::Money:
        p.drawEllipse(QPointF(16, 16), 9, 9);
        p.drawLine(12, 11, 16, 16);
        p.drawLine(20, 11, 16, 16);
        p.drawLine(16, 16, 16, 22);
        p.drawLine(13, 17, 19, 17);
        break;
    case MenuIcons::Sign::Chart:
        p.drawLine(8, 24, 24, 24);
        p.drawLine(11, 24, 11, 17);
        p.drawLine(16, 24, 16, 9);
        p.drawLine(21, 24, 21, 13);
        break;
    case MenuIcons::Sign::Import:
        drawArrow(p, false);
        break;
    case MenuIcons::Sign::Upload:
        drawArrow(p, true);
        break;
    case MenuIcons::Sign::Tools:
        // Eight ticks 45 degrees apart. Each rotation about the centre sits between save and
        // restore so the transforms do not pile up. Each tick runs from radius 7 to radius 10,
        // just outside the ring of radius 6.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawLine(0, -7, 0, -10);
            p.restore();
        }
        p.drawEllipse(QPointF(16, 16), 6, 6);
        p.drawEllipse(QPointF(16, 16), 2, 2);
        break;
    case MenuIcons::Sign::Addins:
        for (int x : {9, 17})
            for (int y : {9, 17})
                p.drawRoundedRect(QRectF(x, y, 6, 6), 1.5, 1.5);
        break;
    case MenuIcons::Sign::Alert:
        p.drawPolygon(QPolygon({QPoint(16, 7), QPoint(25, 24), QPoint(7, 24)}));
        p.drawLine(16, 13, 16, 18);
        p.drawPoint(16, 21);
        break;
    case MenuIcons::Sign::Operators:
        p.drawEllipse(QPointF(16, 12), 4, 4);
        // Arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the
        // ellipse, forming shoulders under the head.
        p.drawArc(QRectF(8, 18, 16, 12), 0, 180 * 16);
        break;
    }
}

}  // namespace

QByteArray MenuIcons::Png(Sign sign)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(background(sign));
        // A one-pixel inset keeps the antialiased edge of the square inside the canvas.
        p.drawRoundedRect(QRectF(1, 1, kSize - 2, kSize - 2), 7, 7);
        // With a round-capped 2.2-pixel pen, drawPoint gives a visible dot, which the List bullets
        // and the Alert dot rely on.
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        drawSign(p, sign);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
