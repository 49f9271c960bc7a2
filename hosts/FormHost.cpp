/*
 * Hosts one entry-form component under a toolbar: Py_Init creates and initialises the form, fixes
 * the offered commands and rights, then starts the mode. Every toolbar command, menu item and
 * refusal key goes through Run, which checks offer and right before runCommand, after which
 * updateCommands derives every button's enabled state again. m_state tracks browse, new or edit as
 * the host's commands change it, and leaveDocument asks about unsaved edits. Clear undoes Py_Init
 * and runs before each Py_Init and in the destructor.
 */
#include "FormHost.h"

#include "FormCommandRights.h"
#include "HostToolBar.h"
#include "SearchDialog.h"
#include "platform/contracts/FormComponent.h"
#include "platform/dialogs/DialogService.h"
#include "platform/parameters/ParameterList.h"
#include "modules/cnote/print/NotePrinter.h"
#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"

#include <QAction>
#include <QShortcut>

namespace {

const QString kSavePrompt = QStringLiteral("当前单据已修改，是否保存？");

}  // namespace

FormHost::FormHost(QWidget* parent)
    : HostBase(parent),
      m_history(this),
      m_runDialog([](SearchDialog& dialog) { return dialog.exec() == QDialog::Accepted; })
{
    ToolBar()->AddCommands(
        {HostCommand::New, HostCommand::Edit, HostCommand::Save, HostCommand::Cancel, HostCommand::Delete,
         HostCommand::First, HostCommand::Previous, HostCommand::Next, HostCommand::Last, HostCommand::Find,
         HostCommand::FindNext, HostCommand::Filter, HostCommand::Refresh, HostCommand::Check, HostCommand::UnCheck,
         HostCommand::PrintPreview, HostCommand::Print, HostCommand::PrintSetup, HostCommand::History},
        [this](HostCommand command) { Run(command); });
    // The journey menu stays hidden until Py_Init finds a form that offers one of its commands.
    m_journeyMenu = ToolBar()->AddMenu(QStringLiteral("运单"),
                                       {HostCommand::Journal, HostCommand::SignOff, HostCommand::Void, HostCommand::ReceiptBack,
                                        HostCommand::ReceiptHandOver, HostCommand::Undo},
                                       [this](HostCommand command) { Run(command); });
    m_journeyMenu->setVisible(false);
    // Close is added after the menu, so it ends the command row; addQuickSearch appends the box
    // after it.
    ToolBar()->AddCommands({HostCommand::Close}, [this](HostCommand command) { Run(command); });
    m_quickSearchKey = new QAction(this);
    m_quickSearchKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // The key fires only while the focus is inside this host.
    m_quickSearchKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Off until a form gives a search box.
    m_quickSearchKey->setEnabled(false);
    addAction(m_quickSearchKey);
    connect(m_quickSearchKey, &QAction::triggered, this, [this] {
        if (QWidget* box = m_quickSearch ? ToolBar()->widgetForAction(m_quickSearch) : nullptr)
            box->setFocus(Qt::ShortcutFocusReason);
    });
    addRefusalKeys();
    // No form yet, so every command starts disabled.
    updateCommands();
}

// A disabled action's key does nothing; these keys, on while the action is refused, tell why.
void FormHost::addRefusalKeys()
{
    for (const HostCommandInfo& info : HostCommands()) {
        // A command without an action right is never refused, so it needs no refusal key.
        if (info.shortcut.isEmpty() || !FormCommandRight(info.command))
            continue;
        auto* key = new QShortcut(info.shortcut, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        // Starts off; updateCommands switches it on only while its command is offered but refused,
        // so it is never on together with an enabled toolbar action for the same command.
        key->setEnabled(false);
        connect(key, &QShortcut::activated, this, [this, command = info.command] { Run(command); });
        m_refusalKeys.insert(info.command, key);
    }
}

FormHost::~FormHost()
{
    Clear();
}

bool FormHost::Py_Init(AppSystem* pcSystem, QObject* /*config*/, int program, const HostStart& start)
{
    // Releases any form of a previous Py_Init, saving its layout, before the new one is made.
    Clear();
    m_system = pcSystem;
    m_program = program;
    QWidget* component = createComponent(pcSystem, program);
    if (!component)
        return false;
    auto* form = qobject_cast<FormComponent*>(component);
    if (!form) {
        releaseComponent();
        return fail(QStringLiteral("the component of program %1 is no entry form").arg(program));
    }
    if (!form->Init(pcSystem, program, qRound(start.recordId))) {
        // Init failed: the form is cleared before its component is released.
        form->Clear();
        releaseComponent();
        return fail(QStringLiteral("Init of the entry form of program %1 failed").arg(program));
    }
    // m_form is set only after a successful Init, so Offers and updateCommands see no form after
    // any failure above.
    m_form = form;
    // Focusing the host (opening or switching to its tab) puts the focus into the form.
    setFocusProxy(m_form);
    // Rights are read once per Py_Init; Allowed uses this copy until the next Clear.
    m_rights = pcSystem->Rights(program);
    m_offers = qobject_cast<IFormOffers*>(form);
    m_canAudit = m_offers && m_offers->CanAudit();
    m_offered = m_offers ? OfferedCommands(m_offers->OfferedCommands(), m_offers->OwnCommands()) : OfferedCommands({}, {});
    // Without CanAudit the audit commands are dropped even when declared, so their buttons are
    // hidden as well as disabled.
    if (!m_canAudit) {
        m_offered.remove(HostCommand::Check);
        m_offered.remove(HostCommand::UnCheck);
    }
    bool ownOffered = false;
    for (const HostCommandInfo& info : HostCommands()) {
        if (QAction* action = ToolBar()->Action(info.command))
            action->setVisible(m_offered.contains(info.command));
        // The menu is shown when at least one of the six own commands is offered.
        ownOffered = ownOffered || (FormRunsItself(info.command) && m_offered.contains(info.command));
    }
    m_journeyMenu->setVisible(ownOffered);
    // Restores the form's saved layout; Clear saves it back with DoSaveFormStatus.
    m_form->DoGetFormStatus();
    addQuickSearch();
    // Runs last, because Run needs m_form, m_offered and m_rights set.
    startMode(start.mode);
    return true;
}

// The first command of the mode goes through Run, so it needs the same right as on the toolbar;
// a new note refused or not offered leaves the host browsing from the first document.
void FormHost::startMode(int mode)
{
    m_state = FormState::Browse;
    // Example: mode 1 with New refused shows the refusal, Run returns false and the host falls
    // through to browsing the first document.
    if (mode == 1 && Run(HostCommand::New))
        return;
    m_form->RecordTop();
    // Edit runs on the first document; modes 0, 3 and others just browse it.
    if (mode == 2)
        Run(HostCommand::Edit);
    updateCommands();
}

void FormHost::SetParameters(ParameterListPtr parameters)
{
    EmbeddedHost::SetParameters(parameters);
    const QString id = parameters ? parameters->Item(QStringLiteral("sID")).Value.toString().trimmed() : QString();
    // A blank or missing sID finds nothing; a non-blank one needs a form already initialised.
    if (m_form && !id.isEmpty())
        findTextId(id);
}

void FormHost::addQuickSearch()
{
    QWidget* box = m_offers ? m_offers->QuickSearchWidget() : nullptr;
    if (!box)
        return;
    m_quickSearch = ToolBar()->addWidget(box);
    m_quickSearch->setVisible(true);
    m_quickSearchKey->setEnabled(true);
    // Connected by name because the box is known only as a QWidget; a box without a
    // Chosen(QString, QVariant) signal stays unconnected and opens nothing.
    connect(box, SIGNAL(Chosen(QString, QVariant)), this, SLOT(openChosen(QString, QVariant)));
}

void FormHost::openChosen(const QString& column, const QVariant& value)
{
    // When the operator stays on unsaved edits nothing is searched; the commands are refreshed and
    // focus returns to the form either way.
    if (m_form && leaveDocument())
        findWhere(column, value);
    updateCommands();
    if (m_form)
        m_form->setFocus(Qt::OtherFocusReason);
}

bool FormHost::findWhere(const QString& column, const QVariant& value)
{
    PvData data;
    data.AppendLine(PvData::FindSlot, column, QStringLiteral("="), value);
    const bool found = m_form->Find(data.ToVariant());
    updateCommands();
    return found;
}

bool FormHost::findTextId(const QString& id)
{
    const QString column = m_offers ? m_offers->RecordKeyColumn() : QString();
    // A form without a record key column cannot look up a text id: the host raises an error event
    // and the shown document stays.
    if (column.isEmpty()) {
        raise(HostEventKind::ErrMessage,
              {QStringLiteral("OrvelEdit.oedit-->sID::the form names no record key column"), 8, QStringLiteral("OrvelEdit")});
        return false;
    }
    return findWhere(column, id);
}

void FormHost::Clear()
{
    // The box searches through the form: it goes first.
    delete m_quickSearch;
    m_quickSearch = nullptr;
    m_quickSearchKey->setEnabled(false);
    if (m_form) {
        // The layout is saved while the form still exists, before its Clear.
        m_form->DoSaveFormStatus();
        m_form->Clear();
    }
    setFocusProxy(nullptr);
    m_form = nullptr;
    releaseComponent();
    // The dialogs are dropped because their columns came from this form's SearchColumns.
    m_findDialog.reset();
    m_filterDialog.reset();
    m_system = nullptr;
    m_state = FormState::Browse;
    m_offers = nullptr;
    m_canAudit = false;
    m_offered.clear();
    m_rights = {};
    // Forgets the cached rights and closes the history view, as another operator or office may
    // follow.
    m_history.Reset();
    // With m_form null, Offers is false for every command, so every button goes off.
    updateCommands();
}

bool FormHost::IsDirty() const
{
    return m_form && m_form->IsDirty();
}

bool FormHost::SaveChanges()
{
    // Nothing to save counts as success; otherwise the save goes through Run, so a form that does
    // not offer Save returns false.
    if (!IsDirty())
        return true;
    return Run(HostCommand::Save);
}

bool FormHost::Allowed(HostCommand command) const
{
    const std::optional<int> right = FormCommandRight(command);
    // Commands for which FormCommandRight gives nullopt are always allowed here.
    return !right || m_rights.Allowed(*right);
}

bool FormHost::Run(HostCommand command)
{
    // A command not offered fails silently; a refused one shows the refusal message and never
    // reaches runCommand.
    if (!Offers(command))
        return false;
    if (!Allowed(command)) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), ActionRights::kRefused);
        return false;
    }
    const bool done = runCommand(command);
    // Refreshed after success and failure alike, so the buttons follow whatever state runCommand
    // left.
    updateCommands();
    return done;
}

bool FormHost::runCommand(HostCommand command)
{
    // Own commands never change m_state; their buttons are enabled only while browsing.
    if (FormRunsItself(command))
        return m_offers && m_offers->RunCommand(command);
    switch (command) {
    case HostCommand::New:
        // A new document leaves the shown one first; m_state changes only when FileNew succeeds.
        if (!leaveDocument() || !m_form->FileNew())
            return false;
        m_state = FormState::New;
        return true;
    case HostCommand::Edit:
        // Edit does not call leaveDocument; its button is enabled only while browsing.
        if (!m_form->FileEdit())
            return false;
        m_state = FormState::Edit;
        return true;
    case HostCommand::Save:
    case HostCommand::Cancel:
        if (!(command == HostCommand::Save ? m_form->FileSave() : m_form->FileCancel()))
            return false;
        // A failed save or cancel stays in new or edit.
        m_state = FormState::Browse;
        return true;
    case HostCommand::Delete:
        return m_form->FileDelete();
    case HostCommand::First:
        return leaveDocument() && m_form->RecordTop();
    case HostCommand::Previous:
        return leaveDocument() && m_form->RecordPrevious();
    case HostCommand::Next:
        return leaveDocument() && m_form->RecordNext();
    case HostCommand::Last:
        return leaveDocument() && m_form->RecordBottom();
    case HostCommand::Find:
        // The shown document is left before the dialog opens, so cancelling the dialog still
        // leaves the host browsing.
        return leaveDocument() && search(PvData::FindSlot);
    case HostCommand::FindNext:
        return leaveDocument() && m_form->FindNext();
    case HostCommand::Filter:
        return leaveDocument() && search(PvData::FilterSlot);
    case HostCommand::Refresh:
        return leaveDocument() && m_form->Refresh();
    case HostCommand::Check:
    case HostCommand::UnCheck:
        return audit(command == HostCommand::Check);
    case HostCommand::PrintPreview:
    case HostCommand::Print:
    case HostCommand::PrintSetup:
        return print(command);
    case HostCommand::History:
        // The key is this program and the form's current id; DocumentHistory checks the Open right
        // itself.
        return m_history.Show(m_system, DocumentKey{m_program, m_form->GetID()});
    case HostCommand::Close:
        if (!leaveDocument())
            return false;
        // Unload is raised only after the document was left; staying keeps the host open.
        raise(HostEventKind::Unload, {true});
        return true;
    default:
        break;
    }
    return false;
}

// Leaves the new or edit state, asking first when there are unsaved edits; false to stay.
bool FormHost::leaveDocument()
{
    // Dirty: Yes saves, No drops the edits with FileCancel, Cancel stays; a failed save or cancel
    // also stays, in the same state.
    if (m_form->IsDirty()) {
        const DialogAnswer answer = DialogService::Current().Show(DialogIcon::Question, QStringLiteral("提示："),
                                                                  kSavePrompt, DialogButtons::YesNoCancel);
        if (answer == DialogAnswer::Cancel)
            return false;
        if (!(answer == DialogAnswer::Yes ? m_form->FileSave() : m_form->FileCancel()))
            return false;
    } else if (m_state != FormState::Browse && !m_form->FileCancel()) {
        return false;
    }
    m_state = FormState::Browse;
    return true;
}

bool FormHost::search(PvData::Slot slot)
{
    // Find and filter each keep their own dialog, built on first use from the form's SearchColumns
    // and reused afterwards.
    std::unique_ptr<SearchDialog>& dialog = slot == PvData::FindSlot ? m_findDialog : m_filterDialog;
    if (!dialog) {
        const auto columns = SearchDialog::ParseColumns(m_offers ? m_offers->SearchColumns() : QStringList{});
        dialog = std::make_unique<SearchDialog>(slot, columns, this);
    }
    // m_runDialog is exec unless SetDialogRunner replaced it; a dialog not confirmed runs no
    // search.
    if (!m_runDialog(*dialog))
        return false;
    const QVariant pvData = dialog->Definition().ToVariant();
    return slot == PvData::FindSlot ? m_form->Find(pvData) : m_form->Filter(pvData);
}

bool FormHost::audit(bool check)
{
    if (!(check ? m_form->Check() : m_form->UnCheck()))
        return false;
    // The new audit state is stored under "check", the key updateCommands reads through
    // CheckStatus to choose between Check and UnCheck.
    return m_form->DoSetStatus(QStringLiteral("check"), check);
}

bool FormHost::print(HostCommand command)
{
    const PrintMode mode = command == HostCommand::PrintPreview ? PrintMode::Preview
                           : command == HostCommand::Print     ? PrintMode::Print
                                                               : PrintMode::Setup;
    // The form first writes its print file for the mode; NotePrinter then prints the file named by
    // ReturnPrintName.
    const bool written = mode == PrintMode::Preview ? m_form->PrintPreview()
                         : mode == PrintMode::Print ? m_form->DoPrint()
                                                    : m_form->PrintSetup();
    // A form that could not write its print file has said why; an old file is not printed.
    if (!written || !m_system)
        return false;
    NotePrinter printer(*m_system);
    const bool printed = printer.Print(m_form->ReturnPrintName(), mode, this);
    // A warning goes to the log only and does not make printing fail; a failure is shown with the
    // printer's reason.
    if (!printer.LastWarning().isEmpty())
        raise(HostEventKind::ErrMessage, {printer.LastWarning(), kLogOnlyLevel, QStringLiteral("OrvelEdit")});
    if (!printed)
        raise(HostEventKind::ErrMessage, {QStringLiteral("打印失败：") + printer.LastError().Message, kShownLevel, QStringLiteral("OrvelEdit")});
    return printed;
}

void FormHost::componentEvent(HostEventKind kind)
{
    // A refresh from the form can change the shown document, so its audit state and what Applies
    // are read again.
    if (kind == HostEventKind::FormRefreshed)
        updateCommands();
}

void FormHost::updateCommands()
{
    // With no form, audited is false.
    const bool audited = m_form && m_form->CheckStatus(QStringLiteral("check"));
    for (const HostCommandInfo& info : HostCommands()) {
        // Example: an operator without the delete right sees Delete offered but disabled, and if
        // Delete has a key its refusal key is on, so pressing it goes through Run and shows the
        // refusal.
        const bool offered = Offers(info.command) && FormCommandEnabled(info.command, m_state, audited);
        // Without IFormOffers every command applies.
        const bool applies = !m_offers || m_offers->Applies(info.command);
        ToolBar()->SetEnabled(info.command, offered && applies && Allowed(info.command));
        if (QShortcut* key = m_refusalKeys.value(info.command))
            key->setEnabled(offered && !Allowed(info.command));
    }
}
