/*
 * A navigation panel: a scrolling column of entry buttons above group headers, of which the first
 * SetVisibleItems are full-width captioned buttons and the rest compact icons in a row beneath.
 * Headers are exclusive; clicking one activates it and emits groupActivated with its caption.
 * Entry buttons are placed in twips, each below the one before, copying a hidden template at index
 * 0; clicking one checks it alone and emits buttonClicked with its index. The container's height
 * follows the last button, and each container resize recentres every button.
 */
#include "NavPanel.h"

#include "platform/Twips.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonWidth = 2700;   // twips
constexpr int kButtonHeight = 540;   // twips
constexpr int kFirstTop = 150;       // twips

}  // namespace

NavPanel::NavPanel(QWidget* parent)
    : QWidget(parent), m_scroller(new QScrollArea(this)), m_container(new QWidget), m_headerArea(new QWidget(this)),
      m_headerLayout(new QVBoxLayout(m_headerArea)), m_iconRow(new QWidget(m_headerArea)), m_headerGroup(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("NavPanel"));
    setAttribute(Qt::WA_StyledBackground);
    m_container->setObjectName(QStringLiteral("NavContainer"));
    m_container->setAttribute(Qt::WA_StyledBackground);
    m_container->installEventFilter(this);
    m_scroller->setObjectName(QStringLiteral("NavScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroller->setWidgetResizable(true);
    // Resizable: the container follows the viewport width, which fires centreButtons through the
    // filter, while fitContainerHeight's minimum height brings up the vertical bar when buttons
    // overflow.
    m_scroller->setWidget(m_container);
    m_headerArea->setObjectName(QStringLiteral("NavHeaders"));
    m_headerArea->setAttribute(Qt::WA_StyledBackground);
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->setSpacing(0);
    auto* iconLayout = new QHBoxLayout(m_iconRow);
    iconLayout->setContentsMargins(6, 2, 6, 2);
    // The stretch stays last; layoutHeaders inserts icons before it so they pack to the left in
    // group order.
    iconLayout->addStretch();
    m_headerLayout->addWidget(m_iconRow);
    m_headerGroup->setExclusive(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroller, 1);
    layout->addWidget(m_headerArea);

    // The template sits one step above kFirstTop, so the first real button, placed a button height
    // plus kButtonSpacing below it, lands at kFirstTop.
    auto* templateButton = new QToolButton(m_container);
    templateButton->setObjectName(QStringLiteral("But"));
    templateButton->setProperty("index", 0);
    templateButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    templateButton->setIconSize(QSize(24, 24));
    templateButton->setCheckable(true);
    templateButton->setAutoRaise(true);
    templateButton->setGeometry(0, Twips::ToPixels(kFirstTop) - Twips::ToPixels(kButtonHeight + kButtonSpacing),
                                Twips::ToPixels(kButtonWidth), Twips::ToPixels(kButtonHeight));
    templateButton->hide();
    // Index 0 is the template: ClearButtons keeps it and the click handlers skip it.
    m_buttons.append(templateButton);
    layoutHeaders();
}

void NavPanel::AddGroup(const QString& caption, const QString& key, const QIcon& icon)
{
    auto* header = new QPushButton(m_headerArea);
    header->setObjectName(QStringLiteral("NavGroup"));
    header->setToolTip(caption);
    header->setIcon(icon);
    header->setIconSize(QSize(20, 20));
    header->setCheckable(true);
    header->setFlat(true);
    // The index is both the list position and the button-group id, captured by the click handler.
    const int index = m_groups.size();
    m_headerGroup->addButton(header, index);
    connect(header, &QPushButton::clicked, this, [this, index] { SetActiveGroup(index); });
    m_groups.append({caption, key, header});
    layoutHeaders();
}

QString NavPanel::GroupCaption(int index) const
{
    // Out-of-range indexes give an empty string, so ActiveCaption and ActiveKey are empty while
    // m_active names no group.
    return index >= 0 && index < m_groups.size() ? m_groups.at(index).caption : QString();
}

QString NavPanel::GroupKey(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index).key : QString();
}

QString NavPanel::ActiveCaption() const
{
    return GroupCaption(m_active);
}

QString NavPanel::ActiveKey() const
{
    return GroupKey(m_active);
}

int NavPanel::FindGroup(const QString& key) const
{
    // The first group with the key wins; -1 when none has it.
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i).key == key)
            return i;
    }
    return -1;
}

void NavPanel::SetActiveGroup(int index)
{
    if (index < 0 || index >= m_groups.size())
        return;
    m_active = index;
    // setChecked does not emit clicked, so there is no recursion; the exclusive group unchecks the
    // previous header.
    m_groups.at(index).header->setChecked(true);
    emit groupActivated(m_groups.at(index).caption);
}

void NavPanel::SetVisibleItems(int count)
{
    // A negative count becomes 0, which makes every header an icon.
    m_visibleItems = std::max(count, 0);
    layoutHeaders();
}

void NavPanel::layoutHeaders()
{
    // Full headers first, in group order; the rest become icons in the row below them.
    auto* iconLayout = static_cast<QHBoxLayout*>(m_iconRow->layout());
    // Each header leaves both layouts before reinsertion, so it sits in exactly one. Example: 5
    // groups with 3 visible put headers 0–2 above the icon row, which holds 3 and 4.
    for (int i = 0; i < m_groups.size(); ++i) {
        QPushButton* header = m_groups.at(i).header;
        m_headerLayout->removeWidget(header);
        iconLayout->removeWidget(header);
        const bool full = i < m_visibleItems;
        header->setText(full ? m_groups.at(i).caption : QString());
        header->setProperty("compact", !full);
        header->setSizePolicy(full ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (full)
            m_headerLayout->insertWidget(i, header);
        else
            iconLayout->insertWidget(iconLayout->count() - 1, header);
    }
    // The icon row shows only while some header is compact.
    m_iconRow->setVisible(m_groups.size() > m_visibleItems);
}

int NavPanel::AddButton(const QString& caption, const QString& tag, const QIcon& icon)
{
    // The first real button copies the template; later ones copy the button before them.
    QToolButton* above = m_buttons.last();
    const int index = m_buttons.size();
    auto* button = new QToolButton(m_container);
    button->setObjectName(QStringLiteral("But"));
    button->setProperty("index", index);
    button->setText(caption);
    button->setProperty("tag", tag);
    button->setIcon(icon);
    // The template's look, copied from the button above.
    button->setToolButtonStyle(above->toolButtonStyle());
    button->setIconSize(above->iconSize());
    button->setCheckable(above->isCheckable());
    button->setAutoRaise(above->autoRaise());
    // The top, in twips, is the bottom of the button above plus kButtonSpacing; x and width come
    // from that button, so they follow centreButtons.
    const int top = Twips::FromPixels(above->y()) + Twips::FromPixels(above->height()) + kButtonSpacing;
    button->setGeometry(above->x(), Twips::ToPixels(top), above->width(), above->height());
    button->raise();
    // Checked state is kept by hand: every real button other than this one is unchecked.
    connect(button, &QToolButton::clicked, this, [this, index] {
        for (int i = 1; i < m_buttons.size(); ++i)
            m_buttons.at(i)->setChecked(i == index);
        emit buttonClicked(index);
    });
    button->show();
    m_buttons.append(button);
    fitContainerHeight();
    return index;
}

void NavPanel::ClearButtons()
{
    // Deleting the buttons also drops their connections; the next AddButton starts again at index
    // 1.
    while (m_buttons.size() > 1)
        delete m_buttons.takeLast();
    fitContainerHeight();
}

QToolButton* NavPanel::Button(int index) const
{
    // Index 0 returns the hidden template, not nullptr.
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

QString NavPanel::ButtonCaption(int index) const
{
    const QToolButton* button = Button(index);
    return button ? button->text() : QString();
}

QString NavPanel::ButtonTag(int index) const
{
    const QToolButton* button = Button(index);
    return button ? button->property("tag").toString() : QString();
}

bool NavPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        centreButtons();
    return QWidget::eventFilter(watched, event);
}

// The container is as tall as its buttons need, so the scroller reaches the last one.
void NavPanel::fitContainerHeight()
{
    const QToolButton* last = m_buttons.last();
    // With only the template left, the minimum height is 0.
    m_container->setMinimumHeight(m_buttons.size() > 1 ? last->y() + last->height() + Twips::ToPixels(kButtonSpacing) : 0);
}

void NavPanel::centreButtons()
{
    // Leaves 16 pixels of margin but never goes below 40: a 200-pixel container gives buttons 184
    // wide at x 8; a 30-pixel one gives 40 wide at x -5.
    const int width = std::max(m_container->width() - 16, 40);
    for (QToolButton* button : m_buttons)
        button->setGeometry((m_container->width() - width) / 2, button->y(), width, button->height());
}
