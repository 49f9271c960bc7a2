/*
 * A popup with a filter line above a two-column list of codes and names. ShowBelow refills the
 * list, applies the starting filter and gives the filter the focus. applyFilter hides the lines
 * that do not match and makes the first visible line current, and pickCurrent emits Picked for the
 * current line. The event filter is installed on both children, so the arrow keys move the current
 * line while typing stays in the filter, and Enter picks from either child.
 */
#include "CodeListPopup.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

CodeListPopup::CodeListPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_filter(new QLineEdit(this))
    , m_lines(new QTreeWidget(this))
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(m_filter);
    layout->addWidget(m_lines);
    m_filter->setPlaceholderText(QStringLiteral("输入代码或名称筛选"));
    // Watched so that Up, Down and Enter typed into the filter reach eventFilter.
    m_filter->installEventFilter(this);
    m_lines->setColumnCount(2);
    m_lines->setHeaderLabels({QStringLiteral("代码"), QStringLiteral("名称")});
    m_lines->setRootIsDecorated(false);
    m_lines->setUniformRowHeights(true);
    m_lines->header()->setStretchLastSection(true);
    // Watched as well, so Enter picks while the list has the focus.
    m_lines->installEventFilter(this);
    connect(m_filter, &QLineEdit::textChanged, this, &CodeListPopup::applyFilter);
    connect(m_lines, &QTreeWidget::itemDoubleClicked, this, &CodeListPopup::pickCurrent);
    resize(320, 240);
}

void CodeListPopup::ShowBelow(QWidget* anchor, const CodeHelpList& list, const QString& filter)
{
    setWindowTitle(list.Title);
    m_lines->clear();
    for (const CodeHelpItem& item : list.Items)
        m_lines->addTopLevelItem(new QTreeWidgetItem({item.Code, item.Name}));
    m_filter->setText(filter);
    // setText emits textChanged only when the text differs, so the filter is applied here to the
    // freshly loaded lines even when the text is unchanged.
    applyFilter(filter);
    // The popup is never narrower than its anchor, and never shrinks below its current width.
    resize(std::max(width(), anchor->width()), height());
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
    m_filter->setFocus();
}

QStringList CodeListPopup::ShownLines() const
{
    QStringList shown;
    for (int i = 0; i < m_lines->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lines->topLevelItem(i);
        if (!item->isHidden())
            shown << item->text(0) + u'=' + item->text(1);
    }
    return shown;
}

void CodeListPopup::applyFilter(const QString& text)
{
    const QString wanted = text.trimmed();
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < m_lines->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lines->topLevelItem(i);
        // A case-insensitive substring match on either column; an empty filter shows every line,
        // because every text contains the empty string.
        const bool shown = item->text(0).contains(wanted, Qt::CaseInsensitive) || item->text(1).contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // When no line matches, first stays null and the list has no current line, so Enter then picks
    // nothing.
    m_lines->setCurrentItem(first);
}

void CodeListPopup::pickCurrent()
{
    const QTreeWidgetItem* item = m_lines->currentItem();
    // A hidden current line is never picked.
    if (!item || item->isHidden())
        return;
    // The popup hides before Picked is emitted, so the receiver can give the focus back to its
    // box.
    hide();
    emit Picked(item->text(0), item->text(1));
}

// Up and down move through the lines while the filter keeps the focus; Enter picks.
bool CodeListPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        pickCurrent();
        return true;
    }
    if (watched == m_filter && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        QTreeWidgetItem* current = m_lines->currentItem();
        // With no current line, or at either end of the list, next is null and the current line
        // stays. The key is consumed in every case.
        QTreeWidgetItem* next = current ? (key == Qt::Key_Down ? m_lines->itemBelow(current) : m_lines->itemAbove(current)) : nullptr;
        if (next)
            m_lines->setCurrentItem(next);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
