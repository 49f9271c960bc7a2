#pragma once

#include "modules/cnote/journey/CnoteJourney.h"
#include "modules/reports/components/RPT_JLQD.h"
#include "platform/system/RightsRecord.h"

#include <functional>
#include <memory>

class QPushButton;

// The goods handover list with the journey steps of its notes, created for "CNOTE.RPT_JLQD":
// 发车 (the vehicle asked, one trip for the notes, then the 发车单 offered) and 到货 work on the
// ticked notes, or on every listed note when none is ticked, at the versions listed, in one step
// of CnoteJourney; 发车单 prints the trip of the current row's note again. A step needs its right
// on the notes' program (CnoteJourney::May): the command is disabled without it and refused when
// run anyway. A refusal is shown with its text and nothing is written; a step done refreshes the list.
class HandoverReport : public RPT_JLQD {
    Q_OBJECT
public:
    explicit HandoverReport(QWidget* parent = nullptr);
    ~HandoverReport() override;

    bool Init(AppSystem* pcSystem, int plCzID) override;
    bool Clear() override;
    bool Refresh() override;

    bool Dispatch();
    bool Arrive();
    // The 发车单 of the current row's note's trip, previewed or written to pdfFile.
    bool PrintTrip(const QString& pdfFile = {});

    QPushButton* DispatchCommand() const { return m_dispatch; }
    QPushButton* ArriveCommand() const { return m_arrive; }
    QPushButton* TripCommand() const { return m_trip; }

private:
    // A step of the journey on the listed notes; false when it is cancelled or refused.
    using Step = std::function<bool(CnoteJourney& journey, const QList<CnoteJourney::NoteRef>& notes)>;

    // Runs step on the listed notes with the journey of their program: shows a refusal of the
    // core with its text, refreshes the list after a step done.
    bool runStep(int right, const QString& verb, const Step& step);
    // The journey of the notes' program when they share one and the operator holds right there;
    // otherwise shows why not and gives none.
    std::unique_ptr<CnoteJourney> journeyFor(int right, const QList<ListedNote>& notes, const QString& verb) const;
    // The program of the listed notes, 0 when there are none or they belong to more than one.
    int notesProgram(const QList<ListedNote>& notes) const;
    bool mayPrint() const;
    bool printTrip(qint64 trip, const QString& pdfFile);
    qint64 currentTrip() const;
    // 发车 and 到货 by the rights on the listed notes' program, after the list changed.
    void updateCommands();
    void tell(const QString& text) const;

    AppSystem* m_system = nullptr;
    RightsRecord m_reportRights;  // 打印 of the 发车单
    QPushButton* m_dispatch;
    QPushButton* m_arrive;
    QPushButton* m_trip;
};
