#pragma once

#include "modules/cnote/journey/CnoteJournal.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// 运单轨迹: the journal of the shown note, oldest first, under a line that counts the records or
// says there are none. Shown without blocking; the form fills it again after every step.
class CnoteJournalView : public QDialog {
    Q_OBJECT
public:
    explicit CnoteJournalView(QWidget* parent = nullptr);

    void SetLines(const QString& number, const QList<CnoteJournal::Line>& lines);
    QTableWidget* Table() const { return m_table; }
    QString Summary() const;

private:
    QLabel* m_summary;
    QTableWidget* m_table;
};
