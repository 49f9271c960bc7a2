/*
 * A line edit that runs the injected search on every user edit and shows the hits in a frameless
 * tool-tip tree under the box. Picking a hit emits Chosen with the column "cnoteID" and that hit's
 * id. refresh rebuilds the tree from m_search, then sizes and places it, and choose reads its
 * current row. While the list shows, event, keyPressEvent and focusOutEvent route Up, Down, Enter
 * and Escape to it, and they hide it when the box loses focus. The tree has no parent, so the
 * destructor deletes it.
 */
#include "QuickSearchBox.h"

#include "platform/contracts/CnoteDescription.h"
#include "platform/grid/NumberText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTreeWidget>

QuickSearchBox::QuickSearchBox(Search search, QWidget* parent)
    : QLineEdit(parent), m_search(std::move(search)), m_list(new QTreeWidget)
{
    setObjectName(QStringLiteral("quickSearch"));
    setPlaceholderText(QStringLiteral("运单号 / 电话 / 单位"));
    setToolTip(QStringLiteral("快速查找 (Ctrl+K)：运单号或其末几位、电话、托运人或收货人单位的开头"));
    setClearButtonEnabled(true);
    // The box is made as wide as its placeholder text plus 40 pixels.
    setMinimumWidth(fontMetrics().horizontalAdvance(placeholderText()) + 40);
    // A tool-tip window shows without taking the focus, so typing goes on in the box.
    m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_list->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    using namespace CnoteFields;
    auto heading = [](int box) { return QString::fromUtf8(OfBox(box).heading); };
    m_list->setHeaderLabels({heading(Number), heading(NoteDate), QStringLiteral("路线"), heading(FromName), heading(ToName), heading(Subtotal)});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // textEdited fires only on user edits, so setText from code never starts a search.
    connect(this, &QLineEdit::textEdited, this, &QuickSearchBox::refresh);
    connect(m_list, &QTreeWidget::itemClicked, this, &QuickSearchBox::choose);
}

QuickSearchBox::~QuickSearchBox()
{
    delete m_list;
}

void QuickSearchBox::refresh(const QString& text)
{
    m_list->clear();
    for (const QuickSearchHit& hit : m_search(text)) {
        auto* item = new QTreeWidgetItem(m_list, {hit.number, hit.date.toString(QStringLiteral("yyyy-MM-dd")),
                                                  hit.startway + QStringLiteral("→") + hit.endway, hit.fromName, hit.toName,
                                                  NumberText::Plain(hit.subtotal)});
        // The hit's id is kept in column 0 under Qt::UserRole, and choose reads it back from
        // there.
        item->setData(0, Qt::UserRole, hit.id);
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (m_list->topLevelItemCount() == 0) {
        m_list->hide();
        return;
    }
    // The first hit is preselected, so Enter opens it without any arrow key.
    m_list->setCurrentItem(m_list->topLevelItem(0));
    // The width is at least the box's own and grows to the header length plus 4. The height is the
    // header plus one row-0 height per hit plus 6, which relies on uniform row heights.
    const QSize size(std::max(width(), m_list->header()->length() + 4),
                     m_list->header()->height() + m_list->topLevelItemCount() * m_list->sizeHintForRow(0) + 6);
    // Below the box, its right edge kept on the screen.
    QPoint at = mapToGlobal(QPoint(width() - size.width(), height()));
    // The list is right-aligned with the box. When it is wider than the room left of the box's
    // right edge, its left edge is clamped to the screen's available area.
    at.setX(std::max(at.x(), screen()->availableGeometry().left()));
    m_list->setGeometry(QRect(at, size));
    m_list->show();
}

void QuickSearchBox::choose()
{
    const QTreeWidgetItem* item = m_list->currentItem();
    // Enter with the list hidden does nothing, even if a current item is left over from an earlier
    // search.
    if (!item || m_list->isHidden())
        return;
    const QVariant id = item->data(0, Qt::UserRole);
    // The list is hidden before emitting, so it is already closed whatever the receiver does.
    m_list->hide();
    emit Chosen(QStringLiteral("cnoteID"), id);
}

// While the list is open its keys are the box's, not shortcuts of the host (Escape cancels an edit).
bool QuickSearchBox::event(QEvent* event)
{
    // Accepting ShortcutOverride makes Qt send these keys to keyPressEvent instead of firing a
    // host shortcut. With the list hidden they pass on as usual.
    if (event->type() == QEvent::ShortcutOverride && !m_list->isHidden()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void QuickSearchBox::keyPressEvent(QKeyEvent* event)
{
    const int row = m_list->currentIndex().row();
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!m_list->isHidden()) {
            // The new row is clamped to the list, so Down on the last row stays there. Up and Down
            // are consumed even while the list is hidden, so the line edit never sees them.
            const int next = std::clamp(row + (event->key() == Qt::Key_Down ? 1 : -1), 0, m_list->topLevelItemCount() - 1);
            m_list->setCurrentItem(m_list->topLevelItem(next));
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose();
        return;
    case Qt::Key_Escape:
        if (!m_list->isHidden()) {
            m_list->hide();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void QuickSearchBox::focusOutEvent(QFocusEvent* event)
{
    m_list->hide();
    QLineEdit::focusOutEvent(event);
}
