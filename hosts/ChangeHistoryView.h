#pragma once

#include "platform/changelog/ChangeLog.h"

#include <QDialog>

class ChangeHistoryModel;
class QLabel;
class QTableView;

// The change log of one document, newest record first (ChangeHistoryModel's rows), under a line
// that counts the records or says there are none.
class ChangeHistoryView : public QDialog {
    Q_OBJECT
public:
    explicit ChangeHistoryView(QWidget* parent = nullptr);

    void SetEntries(const QList<ChangeEntry>& entries);
    const ChangeHistoryModel& Model() const { return *m_model; }
    QString Summary() const;

private:
    ChangeHistoryModel* m_model;
    QLabel* m_summary;
    QTableView* m_table;
};
