#pragma once

#include "changelog/ChangeLog.h"

#include <QDialog>

class ChangeHistoryModel;
class QTableView;

// The change log of one document, newest record first (ChangeHistoryModel's rows).
class ChangeHistoryView : public QDialog {
    Q_OBJECT
public:
    explicit ChangeHistoryView(QWidget* parent = nullptr);

    void SetEntries(const QList<ChangeEntry>& entries);
    const ChangeHistoryModel& Model() const { return *m_model; }

private:
    ChangeHistoryModel* m_model;
    QTableView* m_table;
};
