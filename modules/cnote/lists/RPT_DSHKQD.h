#pragma once

#include "modules/cnote/journey/CnoteJourney.h"
#include "modules/reports/framework/NoteReport.h"

class QPushButton;

// The list of collected goods money (代收货款清单): the notes with 向收货人代收货款 of a date range, in
// one money state or in any, with the money taken, the remittance and the payout. 汇回 sends
// the 已收 notes in one remittance batch, 付款 pays the 已汇回 notes out less the office's fee,
// both through CnoteJourney and refreshed after. They act on the rows the operator selected
// when he selected several, else on every row shown. Created by the identifier "CNOTE.RPT_DSHKQD".
class RPT_DSHKQD : public NoteReport {
    Q_OBJECT
public:
    explicit RPT_DSHKQD(QWidget* parent = nullptr);

    static ReportDescription Description();

    bool Init(AppSystem* pcSystem, int plCzID) override;

    QPushButton* RemitButton() const { return m_remit; }
    QPushButton* PayOutButton() const { return m_payOut; }
    // 汇回 and 付款; false when nothing was done (refused, cancelled or failed).
    bool Remit();
    bool PayOut();

private:
    struct Chosen {
        int program = 0;
        QList<CnoteJourney::NoteRef> notes;
        qint64 collectedCents = 0;
        QList<qint64> amounts;  // the money taken of each note, in cents
    };
    // The notes in state the step acts on; false with the refusal shown when they belong to
    // several programs or the operator may not take the step.
    bool choose(const QString& state, int right, Chosen* chosen);
    QList<int> rowsActedOn() const;
    // Shows the step's refusal or failure, refreshes, and tells whether it was done.
    bool finish(bool done, const CnoteJourney& journey);
    void warn(const QString& text);

    QPushButton* m_remit;
    QPushButton* m_payOut;
};
