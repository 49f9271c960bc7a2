/*
 * Draws a block arrow from its stored settings, scaled to the widget. paintEvent first paints a
 * translucent offset copy as a shadow, then the arrow itself, taking both outlines from shape.
 */
#include "kvArrow.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

kvArrow::kvArrow(QWidget* parent, int index) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("kvArrow"));
    setProperty("index", index);
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor kvArrow::FromStored(quint32 color)
{
    // The low byte is red, the next green and the third blue; the top byte is dropped, so
    // 0x000000FF gives pure red.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QPolygonF kvArrow::shape(const QRectF& box) const
{
    // A right-pointing arrow in a unit box, turned for the other directions.
    const QPolygonF unit{{0, 0.3}, {0.6, 0.3}, {0.6, 0}, {1, 0.5}, {0.6, 1}, {0.6, 0.7}, {0, 0.7}};
    QTransform turn;
    switch (m_direction) {
    // Mirrors x (x becomes 1 - x), so the tip at (1, 0.5) moves to (0, 0.5).
    case Left: turn = QTransform(-1, 0, 0, 1, 1, 0); break;
    // Maps (x, y) to (y, 1 - x), so the tip lands at (0.5, 0), the top edge.
    case Up: turn = QTransform(0, -1, 1, 0, 0, 1); break;
    // Maps (x, y) to (y, x), so the tip lands at (0.5, 1), the bottom edge.
    case Down: turn = QTransform(0, 1, 1, 0, 0, 0); break;
    default: break;
    }
    const QTransform fit = QTransform::fromTranslate(box.left(), box.top()).scale(box.width(), box.height());
    // Qt applies turn first, then fit scales and moves the unit box onto box.
    return (turn * fit).map(unit);
}

void kvArrow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_alpha / 255.0);
    // The shadow takes up to a quarter of the box, so an outsized length cannot hide the arrow.
    const qreal offset = std::clamp<qreal>(m_shadowLength, 0, std::min(width(), height()) / 4.0);
    // Leaves room at the right and bottom for the shadow, so the shadow stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1 - offset, -1 - offset);
    if (offset > 0) {
        // Step 2 gives alpha 127, step 10 gives 40, and step 0 or less gives 100.
        QColor shadow(0, 0, 0, m_shadowStep > 0 ? std::clamp(255 / m_shadowStep, 40, 160) : 100);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawPolygon(shape(box.translated(offset, offset)));
    }
    if (m_appearance != 0) {
        // A non-zero appearance fills the arrow lighter at the top and darker at the bottom.
        QLinearGradient raised(box.topLeft(), box.bottomLeft());
        raised.setColorAt(0, m_backColor.lighter(140));
        raised.setColorAt(1, m_backColor.darker(120));
        p.setBrush(raised);
    } else {
        p.setBrush(m_backColor);
    }
    p.setPen(m_borderStyle != 0 ? QPen(m_foreColor, 1) : QPen(Qt::NoPen));
    p.drawPolygon(shape(box));
}
