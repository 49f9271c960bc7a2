/*
 * Wraps QTabBar with 1-based tab numbers in every public call and signal, converting to Qt's
 * 0-based indexes inside. m_current tracks the last selected tab, so a change emits TabLeaving for
 * the old tab before TabEntering for the new one.
 */
#include "kvVSTab.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

kvVSTab::kvVSTab(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("kvVSTab"));
    setDocumentMode(true);
    setExpanding(false);
    setDrawBase(false);
    setElideMode(Qt::ElideRight);
    connect(this, &QTabBar::currentChanged, this, &kvVSTab::onCurrentChanged);
}

int kvVSTab::Add(const QString& caption, const QString& key)
{
    const int index = addTab(caption);
    setTabData(index, key);
    // The first tab added returns 1, not 0.
    return index + 1;
}

void kvVSTab::Remove(int tab)
{
    if (tab == Selected())
        m_current = -1;  // the tab being removed is not left: its area is gone
    removeTab(tab - 1);
    // Resynchronises with whatever tab Qt selected after the removal; any currentChanged fired
    // during removeTab saw -1 and skipped TabLeaving.
    m_current = currentIndex();
}

QString kvVSTab::Key(int tab) const
{
    return tabData(tab - 1).toString();
}

QString kvVSTab::Caption(int tab) const
{
    return tabText(tab - 1);
}

void kvVSTab::Select(int tab)
{
    if (tab == Selected())
        emit TabEntering(tab);
    else
        setCurrentIndex(tab - 1);
}

void kvVSTab::onCurrentChanged(int index)
{
    // The range check skips a stale index after tabs were removed.
    if (m_current >= 0 && m_current < count())
        emit TabLeaving(m_current + 1);
    m_current = index;
    if (index >= 0)
        emit TabEntering(index + 1);
}

void kvVSTab::mouseReleaseEvent(QMouseEvent* event)
{
    // A middle click asks to close the tab under the pointer and is not passed on to QTabBar.
    if (event->button() == Qt::MiddleButton) {
        if (const int index = tabAt(event->position().toPoint()); index >= 0)
            emit CloseRequested(index + 1);
        return;
    }
    QTabBar::mouseReleaseEvent(event);
}

void kvVSTab::contextMenuEvent(QContextMenuEvent* event)
{
    const int index = tabAt(event->pos());
    if (index < 0)
        return;
    auto* menu = new QMenu(this);
    // The menu deletes itself when closed; the captured index is the tab that was under the
    // pointer when the menu opened.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(QStringLiteral("关闭")), &QAction::triggered, this, [this, index] { emit CloseRequested(index + 1); });
    menu->popup(event->globalPos());
}
