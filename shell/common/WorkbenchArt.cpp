/*
 * Draws the workbench's pictures with QPainter onto transparent pixmaps. It also looks up
 * replacement picture files. Logo and LockPicture scale every coordinate by the requested size.
 * Icon draws each glyph as line strokes in logical units on a double-resolution pixmap. drawParcel
 * is shared by Logo.
 */
#include "WorkbenchArt.h"

#include "platform/system/AppSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace WorkbenchArt {

namespace {

QPixmap canvas(int size)
{
    QPixmap pixmap(size, size);
    // The pixmap is filled transparent, so only the painted shapes show.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A parcel seen from the front at an angle, drawn into the square r.
void drawParcel(QPainter& p, const QRectF& r, const QColor& face, const QColor& line)
{
    const qreal w = r.width();
    // Every offset is a fraction of r's width, so the parcel keeps its shape at any size, while
    // bottom and the lower corners follow r.bottom().
    const QPointF top(r.center().x(), r.top() + w * 0.12);
    const QPointF left(r.left() + w * 0.14, r.top() + w * 0.32);
    const QPointF right(r.right() - w * 0.14, r.top() + w * 0.32);
    const QPointF middle(r.center().x(), r.top() + w * 0.52);
    const QPointF bottom(r.center().x(), r.bottom() - w * 0.1);
    const QPointF leftBottom(left.x(), r.bottom() - w * 0.3);
    const QPointF rightBottom(right.x(), r.bottom() - w * 0.3);
    // The stroke is a twenty-second of the width, and never below one pixel: a width of 44 gives a
    // pen of 2.
    p.setPen(QPen(line, std::max<qreal>(1.0, w / 22), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(face);
    p.drawPolygon(QPolygonF({top, right, middle, left}));
    // The top face keeps the base colour, the left face is darkened by factor 112 and the right by
    // 125, so the three faces differ in shade.
    p.setBrush(face.darker(112));
    p.drawPolygon(QPolygonF({left, middle, bottom, leftBottom}));
    p.setBrush(face.darker(125));
    p.drawPolygon(QPolygonF({middle, right, rightBottom, bottom}));
}

}  // namespace

QPixmap Logo(int size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from top to bottom over the full height.
    QLinearGradient background(0, 0, 0, size);
    background.setColorAt(0, QColor(0x2f, 0x6f, 0xd8));
    background.setColorAt(1, QColor(0x17, 0x45, 0x9c));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    // The corner radius is 22 percent of the size: 14.08 for a 64-pixel logo.
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.22, size * 0.22);
    // For size 64 the parcel's rectangle is 48.64 wide and 51.2 high, starting at (7.68, 6.4).
    drawParcel(p, QRectF(size * 0.12, size * 0.1, size * 0.76, size * 0.8), QColor(0xff, 0xc2, 0x5c), QColor(0x5a, 0x34, 0x00));
    return pixmap;
}

QPixmap LockPicture(int size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xf0, 0xfd));
    p.drawEllipse(QRectF(0, 0, size, size));
    // u divides the picture into a 10 by 10 grid, so all lock coordinates below are in grid units.
    const qreal u = size / 10.0;
    p.setPen(QPen(QColor(0x1a, 0x56, 0xc4), u * 0.7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree counted counterclockwise from three o'clock, so 0 to
    // 180*16 draws the upper half: the shackle.
    p.drawArc(QRectF(u * 3.4, u * 2.0, u * 3.2, u * 3.6), 0, 180 * 16);
    // The shackle's legs run down to 4.6u, past the top of the body at 4.4u, so they join the body
    // with no gap.
    p.drawLine(QPointF(u * 3.4, u * 3.8), QPointF(u * 3.4, u * 4.6));
    p.drawLine(QPointF(u * 6.6, u * 3.8), QPointF(u * 6.6, u * 4.6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1a, 0x56, 0xc4));
    p.drawRoundedRect(QRectF(u * 2.6, u * 4.4, u * 4.8, u * 3.6), u * 0.6, u * 0.6);
    // The keyhole, a circle and a slot, is painted in the background colour on top of the body.
    p.setBrush(QColor(0xe8, 0xf0, 0xfd));
    p.drawEllipse(QPointF(u * 5, u * 5.9), u * 0.55, u * 0.55);
    p.drawRect(QRectF(u * 4.75, u * 6.1, u * 0.5, u * 1.0));
    return pixmap;
}

QIcon Icon(Glyph glyph, const QColor& color, int size)
{
    // Drawn at twice the size so that the icon stays sharp on high-density screens.
    const int scale = 2;
    QPixmap pixmap = canvas(size * scale);
    // With a pixel ratio of 2, the painter works in logical units: coordinates up to s fill the
    // 2s-pixel canvas.
    pixmap.setDevicePixelRatio(scale);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The stroke is s/11 but at least 1.3: about 1.45 for the default size of 16.
    p.setPen(QPen(color, std::max<qreal>(1.3, s / 11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF box(s * 0.15, s * 0.15, s * 0.7, s * 0.7);
    switch (glyph) {
    case Glyph::Exit:
        // The arc starts at 120° and spans 300°, leaving a 60° gap at the top, and the vertical
        // stroke passes through that gap.
        p.drawArc(box, 120 * 16, 300 * 16);
        p.drawLine(QPointF(s / 2, s * 0.08), QPointF(s / 2, s * 0.5));
        break;
    case Glyph::Lock:
    case Glyph::Unlock:
        p.drawRoundedRect(QRectF(s * 0.2, s * 0.45, s * 0.6, s * 0.42), s * 0.06, s * 0.06);
        // Lock and Unlock share the body. For Unlock the shackle arc starts 30° further round.
        p.drawArc(QRectF(s * 0.32, s * 0.12, s * 0.36, s * 0.5), glyph == Glyph::Lock ? 0 : 30 * 16, 180 * 16);
        break;
    case Glyph::Help:
        p.drawEllipse(box);
        p.drawArc(QRectF(s * 0.38, s * 0.3, s * 0.24, s * 0.22), -90 * 16, 270 * 16);
        p.drawLine(QPointF(s / 2, s * 0.52), QPointF(s / 2, s * 0.58));
        p.drawPoint(QPointF(s / 2, s * 0.7));
        break;
    case Glyph::Alert: {
        QPainterPath bell;
        bell.moveTo(s * 0.22, s * 0.7);
        bell.cubicTo(s * 0.3, s * 0.6, s * 0.26, s * 0.2, s * 0.5, s * 0.18);
        bell.cubicTo(s * 0.74, s * 0.2, s * 0.7, s * 0.6, s * 0.78, s * 0.7);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawLine(QPointF(s * 0.44, s * 0.82), QPointF(s * 0.56, s * 0.82));
        break;
    }
    case Glyph::PanelShown:
    case Glyph::PanelHidden: {
        p.drawRoundedRect(QRectF(s * 0.1, s * 0.18, s * 0.8, s * 0.64), s * 0.08, s * 0.08);
        p.drawLine(QPointF(s * 0.38, s * 0.18), QPointF(s * 0.38, s * 0.82));
        // PanelShown has its tip at 0.54 and its back at 0.7, so the chevron points left toward
        // the divider at 0.38. PanelHidden swaps them to 0.72 and 0.56 and points right.
        const qreal tip = glyph == Glyph::PanelShown ? s * 0.54 : s * 0.72;
        const qreal back = glyph == Glyph::PanelShown ? s * 0.7 : s * 0.56;
        p.drawPolyline(QPolygonF({QPointF(back, s * 0.38), QPointF(tip, s * 0.5), QPointF(back, s * 0.62)}));
        break;
    }
    case Glyph::Web:
        p.drawEllipse(box);
        // The inner ellipse is a third as wide as the circle but just as tall, drawn within the
        // circle's bounds.
        p.drawEllipse(QRectF(s * 0.35, s * 0.15, s * 0.3, s * 0.7));
        p.drawLine(QPointF(s * 0.15, s / 2), QPointF(s * 0.85, s / 2));
        break;
    case Glyph::Support: {
        // The arc is the upper half of a circle, and the two rounded boxes sit at its ends.
        p.drawArc(QRectF(s * 0.18, s * 0.15, s * 0.64, s * 0.64), 0, 180 * 16);
        p.drawRoundedRect(QRectF(s * 0.14, s * 0.45, s * 0.16, s * 0.26), s * 0.04, s * 0.04);
        p.drawRoundedRect(QRectF(s * 0.7, s * 0.45, s * 0.16, s * 0.26), s * 0.04, s * 0.04);
        break;
    }
    case Glyph::Mail:
        p.drawRoundedRect(QRectF(s * 0.12, s * 0.24, s * 0.76, s * 0.52), s * 0.06, s * 0.06);
        p.drawPolyline(QPolygonF({QPointF(s * 0.14, s * 0.28), QPointF(s / 2, s * 0.54), QPointF(s * 0.86, s * 0.28)}));
        break;
    }
    return QIcon(pixmap);
}

QString FindPicture(AppSystem& system, const QString& name)
{
    // Backslashes become slashes, so "\\logo.gif" becomes "/logo.gif".
    const QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The theme folder is tried before the program folder, and an empty folder is skipped.
    const QString folders[] = {system.Theme().Folder(), system.AppInfo().AppPath};
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        // cleanPath merges the doubled separator in folder + "/" + "/logo.gif".
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + relative);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

}  // namespace WorkbenchArt
