/*
 * A dialog that collects one note's sign-off. Entry reads the widgets, and Refusal checks what
 * they hold. accept closes only when Refusal is empty; otherwise the reason is shown in m_error
 * and the dialog stays open.
 */
#include "CnoteSignDialog.h"

#include "platform/grid/NumberText.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

CnoteSignDialog::CnoteSignDialog(const JourneyRules::NoteStates& note, const CnoteJourney::SignOff& prefill, QWidget* parent)
    : QDialog(parent)
    , m_note(note)
    , m_signer(new QLineEdit(prefill.signer, this))
    , m_document(new QLineEdit(prefill.document, this))
    , m_time(new QDateTimeEdit(prefill.time, this))
    , m_error(new QLabel(this))
{
    setWindowTitle(QStringLiteral("签收 - ") + note.number);
    m_time->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    m_time->setCalendarPopup(true);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("签收人"), m_signer);
    form->addRow(QStringLiteral("证件号"), m_document);
    form->addRow(QStringLiteral("签收时间"), m_time);
    // The money rows exist only for a note with goods money. Otherwise m_collected and m_reason
    // stay null, and Entry and Refusal test for that.
    if (note.goodsMoney > 0) {
        form->addRow(QStringLiteral("代收货款"), new QLabel(NumberText::Plain(note.goodsMoney), this));
        // The prefilled amount is used when there is one; otherwise the field shows the note's own
        // amount.
        m_collected = new QLineEdit(NumberText::Plain(prefill.collected.value_or(note.goodsMoney)), this);
        m_reason = new QLineEdit(prefill.reason, this);
        form->addRow(QStringLiteral("实收金额"), m_collected);
        form->addRow(QStringLiteral("差额原因"), m_reason);
    }
    m_error->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_error->setWordWrap(true);
    form->addRow(m_error);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CnoteSignDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CnoteSignDialog::reject);
    form->addRow(buttons);
}

CnoteJourney::SignOff CnoteSignDialog::Entry() const
{
    // collected and reason start empty and stay empty when there are no money rows.
    CnoteJourney::SignOff entry{m_signer->text().trimmed(), m_document->text().trimmed(), m_time->dateTime(), {}, {}};
    if (m_collected) {
        // Text that is not a number gives an empty optional here.
        entry.collected = NumberText::Parse(m_collected->text().trimmed());
        entry.reason = m_reason->text().trimmed();
    }
    return entry;
}

QString CnoteSignDialog::Refusal() const
{
    const CnoteJourney::SignOff entry = Entry();
    // A money field that holds no number is refused here, before the journey rules are checked.
    if (m_collected && !entry.collected)
        return QStringLiteral("实收金额输入有误，请重新输入！");
    return CnoteJourney::SignOffRefusal(m_note.number, m_note.goodsMoney, entry);
}

void CnoteSignDialog::accept()
{
    const QString refusal = Refusal();
    // The label is always set, so an accepted entry clears any earlier message.
    m_error->setText(refusal);
    if (refusal.isEmpty())
        QDialog::accept();
}
