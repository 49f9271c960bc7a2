/*
 * Shows one map entry as a picture above its caption, both painted by paintEvent. A left-button
 * release inside the widget calls Press, which emits clicked with the entry's index.
 */
#include "kvPilot.h"

#include "shell/common/bCommon.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kDefaultIcon = 32;

}

kvPilot::kvPilot(QWidget* parent, int index) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("kvPilot"));
    setProperty("index", index);
    setCursor(Qt::PointingHandCursor);
}

void kvPilot::SetCaption(const QString& caption)
{
    m_caption = caption;
    setToolTip(caption);
    update();
}

void kvPilot::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void kvPilot::SetRightToLeft(const QString& value)
{
    m_rightToLeft = value;
    // Only values that bCommon::IsTrue accepts flip the layout; any other value sets left to
    // right.
    setLayoutDirection(bCommon::IsTrue(value) ? Qt::RightToLeft : Qt::LeftToRight);
}

void kvPilot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps room for one line of caption plus 4 pixels of spacing.
    const int textHeight = fontMetrics().height() + 4;
    // The icon never grows beyond the space above the caption.
    const int edge = std::clamp(m_iconSize > 0 ? m_iconSize : kDefaultIcon, 0, std::max(0, std::min(width(), height() - textHeight)));
    if (!m_picture.isNull())
        p.drawPixmap(QRect((width() - edge) / 2, 0, edge, edge), m_picture);
    Qt::Alignment align = m_textAlign == 0 ? Qt::AlignLeft : m_textAlign == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    // The caption starts just below the icon's edge, whether or not a picture was drawn.
    p.drawText(QRect(0, edge, width(), height() - edge), int(align | Qt::AlignTop | Qt::TextWordWrap), m_caption);
}

void kvPilot::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the widget cancels the click, so the user can drag away to avoid opening
    // the entry.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Press();
}
