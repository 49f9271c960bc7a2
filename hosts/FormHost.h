#pragma once

#include "DocumentHistory.h"
#include "FormCommandStates.h"
#include "HostBase.h"
#include "platform/contracts/PvData.h"
#include "platform/system/RightsRecord.h"

#include <functional>
#include <memory>

class FormComponent;
class QAction;
class QShortcut;
class SearchDialog;

// OrvelEdit.oedit: hosts an entry form (IFormUI) with its toolbar.
//
// Py_Init starts with the start's record id (0 for none) and mode (1 new, 2 edit, 3 detail,
// 0 plain). After the form's Init the host restores the form's layout and
// runs the first command of the mode as the operator would (Run: the same rights check): new
// (FileNew), edit (first document, then FileEdit), else the first document; a refused new
// shows the first document.
//
// What the host reads of the form besides the contract comes from its optional IFormOffers:
// - SearchColumns: the columns the find and filter dialogs offer.
// - RecordKeyColumn: the column a text record id ("sID" of SetParameters) is found in; the host
//   then calls Find with that column equal to the id.
// - QuickSearchWidget: a search box the host shows at the end of its toolbar and focuses on
//   Ctrl+K; its signal Chosen(QString column, QVariant value) opens the document whose column
//   holds value (the host leaves the shown one first, as for navigation). The host owns the box.
// - OfferedCommands: the commands the form supports, e.g. refresh and close for a screen that
//   edits no documents; the host shows and runs only those. Without them every command is
//   offered, the audit commands only to a form whose CanAudit is true.
// - OwnCommands, Applies, RunCommand: the commands the form runs itself (a note's journey: 运单轨迹,
//   签收, 作废, 回单已回, 回单交客户, 撤销), in the toolbar's menu 运单 and on their keys, behind
//   the same right check; each is enabled while browsing and while it Applies to the shown document.
//
// Before a command that leaves the shown document (navigation, new, find, filter, refresh,
// close) with unsaved edits, the host asks whether to save them: yes saves (a failed save stays),
// no drops them (FileCancel), cancel stays. Close raises "unload" (true).
//
// A command whose action right (FormCommandRight) the operator lacks on the program is disabled;
// run anyway (its key, Run) it is refused with "当前操作没有权限！". History shows the change log of
// the shown document.
class FormHost : public HostBase {
    Q_OBJECT
public:
    // Shows the find or filter dialog and returns whether the operator confirmed it.
    using DialogRunner = std::function<bool(SearchDialog&)>;

    explicit FormHost(QWidget* parent = nullptr);
    ~FormHost() override;

    bool Py_Init(AppSystem* pcSystem, QObject* config, int program, const HostStart& start) override;
    void SetParameters(ParameterListPtr parameters) override;
    void Clear() override;
    bool IsDirty() const override;
    bool SaveChanges() override;
    bool Run(HostCommand command) override;

    FormState State() const { return m_state; }
    bool CanAudit() const { return m_canAudit; }
    // Whether the shown form supports command (offeredCommands, audit).
    bool Offers(HostCommand command) const { return m_form && m_offered.contains(command); }
    // Whether the operator's rights allow command.
    bool Allowed(HostCommand command) const;
    // The change-log view History showed last; nullptr before.
    ChangeHistoryView* HistoryView() const { return m_history.View(); }
    // Replaces the modal showing of the search dialogs (tests fill them and confirm).
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

private slots:
    void openChosen(const QString& column, const QVariant& value);

private:
    void addQuickSearch();
    bool findWhere(const QString& column, const QVariant& value);
    bool runCommand(HostCommand command);
    bool leaveDocument();
    bool search(PvData::Slot slot);
    bool audit(bool check);
    bool print(HostCommand command);
    bool findTextId(const QString& id);
    void addRefusalKeys();
    void startMode(int mode);
    void updateCommands();
    void componentEvent(HostEventKind kind) override;

    FormComponent* m_form = nullptr;
    IFormOffers* m_offers = nullptr;  // the form's, when it has them
    FormState m_state = FormState::Browse;
    bool m_canAudit = false;
    QSet<HostCommand> m_offered;
    RightsRecord m_rights;
    QMap<HostCommand, QShortcut*> m_refusalKeys;  // the keys of commands refused for want of a right
    DocumentHistory m_history;
    DialogRunner m_runDialog;
    std::unique_ptr<SearchDialog> m_findDialog;
    std::unique_ptr<SearchDialog> m_filterDialog;
    QAction* m_journeyMenu = nullptr;     // the button of the commands the form runs itself
    QAction* m_quickSearch = nullptr;     // the toolbar's box
    QAction* m_quickSearchKey = nullptr;  // Ctrl+K
};
