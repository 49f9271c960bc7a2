/*
 * A line edit that waits for typing to pause, using a single-shot timer. Each change restarts the
 * timer, and its timeout runs SearchNow, which emits Search. Emptying the box stops the timer and
 * emits Cleared instead. A leading action opens a menu of checkable field actions, kept in
 * m_fields, which the field methods address by 1-based number.
 */
#include "kvSearch.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QTimer>

kvSearch::kvSearch(QWidget* parent)
    : QLineEdit(parent)
    , m_menu(new QMenu(this))
    , m_timer(new QTimer(this))
{
    // Single shot, so one pause gives one search.
    m_timer->setSingleShot(true);
    QAction* fields = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    fields->setMenu(m_menu);
    connect(fields, &QAction::triggered, this, [this] { m_menu->popup(mapToGlobal(rect().bottomLeft())); });
    setClearButtonEnabled(true);
    connect(m_timer, &QTimer::timeout, this, &kvSearch::SearchNow);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            m_timer->stop();
            emit Cleared();
        } else {
            // start() restarts a running timer, so only the pause after the last change fires.
            m_timer->start();
        }
    });
}

void kvSearch::SetSetting(const QString& setting)
{
    // toInt gives 0 for text that is not a number, and negatives are raised to 0; " 500 " gives
    // 500. A delay of 0 searches on the next pass of the event loop.
    m_timer->setInterval(std::max(0, setting.trimmed().toInt()));
}

bool kvSearch::SearchPending() const
{
    return m_timer->isActive();
}

int kvSearch::Delay() const
{
    return m_timer->interval();
}

void kvSearch::SetFields(const QStringList& captions)
{
    m_menu->clear();
    m_fields.clear();
    for (const QString& caption : captions) {
        QAction* action = m_menu->addAction(caption);
        action->setCheckable(true);
        m_fields << action;
    }
}

bool kvSearch::FieldTicked(int field) const
{
    // Field 1 is m_fields[0]; numbers out of range read as unticked.
    return field >= 1 && field <= FieldCount() && m_fields.at(field - 1)->isChecked();
}

void kvSearch::SetFieldTicked(int field, bool ticked)
{
    if (field >= 1 && field <= FieldCount())
        m_fields.at(field - 1)->setChecked(ticked);
}

QList<int> kvSearch::TickedFields() const
{
    QList<int> ticked;
    for (int field = 1; field <= FieldCount(); ++field)
        if (FieldTicked(field))
            ticked << field;
    return ticked;
}

void kvSearch::SearchNow()
{
    // Stopping here cancels a pending timeout, so a direct call does not search the same text
    // twice.
    m_timer->stop();
    emit Search(text());
}
