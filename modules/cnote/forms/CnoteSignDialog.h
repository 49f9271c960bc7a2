#pragma once

#include "modules/cnote/journey/CnoteJourney.h"

#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;

// 签收 of one note: 签收人, 证件号, the time and, for a note with 代收货款, the money taken
// (prefilled with the note's amount) and why it differs. OK stays open while the entry would be
// refused (CnoteJourney::SignOffRefusal) and says why.
class CnoteSignDialog : public QDialog {
    Q_OBJECT
public:
    CnoteSignDialog(const JourneyRules::NoteStates& note, const CnoteJourney::SignOff& prefill, QWidget* parent = nullptr);

    // The entry; collected is empty (the note's amount) for a note without 代收货款 and nullopt
    // for money text that is not a number.
    CnoteJourney::SignOff Entry() const;
    // Why the entry may not be confirmed; empty when it may.
    QString Refusal() const;

    QLineEdit* Signer() const { return m_signer; }
    QLineEdit* Document() const { return m_document; }
    QDateTimeEdit* Time() const { return m_time; }
    QLineEdit* Collected() const { return m_collected; }  // nullptr without 代收货款
    QLineEdit* Reason() const { return m_reason; }        // nullptr without 代收货款

    void accept() override;

private:
    JourneyRules::NoteStates m_note;
    QLineEdit* m_signer;
    QLineEdit* m_document;
    QDateTimeEdit* m_time;
    QLineEdit* m_collected = nullptr;
    QLineEdit* m_reason = nullptr;
    QLabel* m_error;
};
