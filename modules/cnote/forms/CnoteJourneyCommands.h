#pragma once

#include "CnoteJournalView.h"
#include "CnoteState.h"
#include "platform/contracts/IFormOffers.h"

#include <QPointer>

#include <functional>

class AppSystem;
class CnoteFormView;
class QDialog;
class QWidget;

// The journey commands of the note form: 运单轨迹 and the steps 签收, 作废, 回单已回, 回单交客户 and
// 撤销 on the shown note, each through CnoteJourney at the version the form loaded. A step needs a
// stored note shown and not being edited; refusals and conflicts are shown with the journey's
// text. After a step the form shows the note again (reload), so its states, its version and the
// journal view follow.
class CnoteJourneyCommands {
public:
    // Shows a dialog modally; true when the operator confirmed it.
    using DialogRunner = std::function<bool(QDialog&)>;

    CnoteJourneyCommands(QWidget* form, const CnoteFormView& view, CnoteState& state, std::function<void()> reload);

    void Bind(AppSystem* system) { m_system = system; }
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    static QList<HostCommand> Commands();
    // Whether command may be run on the shown note in its states; true for other commands.
    bool Applies(HostCommand command) const;
    bool Run(HostCommand command);
    // Fills the journal view again for the shown note while it is open.
    void RefreshJournal();
    // The view 运单轨迹 showed last; nullptr before.
    CnoteJournalView* JournalView() const { return m_journal; }

private:
    bool showJournal();
    bool step(HostCommand command);
    // Whether a step named verb may start on the form as it is; tells the operator why not.
    bool ready(const QString& verb) const;
    bool confirm(const QString& text) const;
    void tell(const QString& text) const;
    bool fillJournal();

    QWidget* m_form;
    const CnoteFormView& m_view;
    CnoteState& m_state;
    std::function<void()> m_reload;
    AppSystem* m_system = nullptr;
    DialogRunner m_runDialog;
    QPointer<CnoteJournalView> m_journal;
};
