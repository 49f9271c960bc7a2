#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

// Asks one date of a step (回单已回: the day the receipt came back).
class CnoteDateDialog : public QDialog {
    Q_OBJECT
public:
    CnoteDateDialog(const QString& title, const QString& caption, const QDate& date, QWidget* parent = nullptr);

    QDateEdit* Date() const { return m_date; }

private:
    QDateEdit* m_date;
};
