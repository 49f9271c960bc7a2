#pragma once

#include "platform/PlatformExport.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>

class QAction;
class QMenu;
class QTimer;

// The search box: a line edit with a menu of search fields that the operator ticks, and a filter
// flag its owner reads. A search runs when typing has paused for the delay (the box's setting,
// in milliseconds) or at once through SearchNow. Fields are numbered from 1.
class ORVEL_PLATFORM_EXPORT kvSearch : public QLineEdit {
    Q_OBJECT
public:
    explicit kvSearch(QWidget* parent = nullptr);

    // The delay in milliseconds after the last key, as text ("500").
    void SetSetting(const QString& setting);
    int Delay() const;

    // One field per caption, none ticked.
    void SetFields(const QStringList& captions);
    int FieldCount() const { return int(m_fields.size()); }
    bool FieldTicked(int field) const;
    void SetFieldTicked(int field, bool ticked);
    // The ticked fields in the menu's order.
    QList<int> TickedFields() const;

    bool Filter() const { return m_filter; }
    void SetFilter(bool filter) { m_filter = filter; }

    QMenu* FieldMenu() const { return m_menu; }
    // True while typed text waits for its search.
    bool SearchPending() const;

public slots:
    // Runs a pending search now.
    void SearchNow();

signals:
    // The text to search for; the box was emptied when it is empty.
    void Search(const QString& text);
    void Cleared();

private:
    QMenu* m_menu;
    QTimer* m_timer;
    QList<QAction*> m_fields;
    bool m_filter = false;
};
