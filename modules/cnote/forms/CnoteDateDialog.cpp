/*
 * A one-row form with the caption beside a calendar date edit shown as yyyy-MM-dd, and OK and
 * Cancel wired to accept and reject; callers read the chosen date through Date().
 */
#include "CnoteDateDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>

CnoteDateDialog::CnoteDateDialog(const QString& title, const QString& caption, const QDate& date, QWidget* parent)
    : QDialog(parent), m_date(new QDateEdit(date, this))
{
    setWindowTitle(title);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    auto* form = new QFormLayout(this);
    form->addRow(caption, m_date);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}
