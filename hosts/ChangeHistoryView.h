#pragma once

#include "changelog/ChangeLog.h"

#include <QDialog>

class QTableWidget;

// The change log of one document, newest record first: one row per changed field (time,
// operator, station, action, field, old value, new value); a record without fields has one row.
class ChangeHistoryView : public QDialog {
    Q_OBJECT
public:
    explicit ChangeHistoryView(QWidget* parent = nullptr);

    void SetEntries(const QList<ChangeEntry>& entries);
    QTableWidget* Table() const { return m_table; }

private:
    QTableWidget* m_table;
};
