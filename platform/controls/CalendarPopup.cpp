/*
 * A popup frame around a calendar. It opens below an anchor widget and reports the chosen date
 * through DatePicked, after hiding itself.
 */
#include "CalendarPopup.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

CalendarPopup::CalendarPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_calendar(new QCalendarWidget(this))
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    m_calendar->setGridVisible(true);
    // Both a click and activation (Enter or double click) pick, so mouse and keyboard choose a
    // date the same way.
    const auto pick = [this](const QDate& date) {
        hide();
        emit DatePicked(date);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, pick);
    connect(m_calendar, &QCalendarWidget::activated, this, pick);
}

void CalendarPopup::ShowBelow(QWidget* anchor, const QDate& date)
{
    // An invalid date, such as the Value of an empty Date box, opens the calendar on today.
    m_calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
    m_calendar->setFocus();
}
