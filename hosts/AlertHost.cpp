/*
 * Hosts today's work list. Py_Init stores the system and program and calls load, which reloads the
 * AlertListModel from the system's database for the sections of the operation date, limited to
 * programs the operator may open. load then spans each heading row over every column and shows the
 * total. Toolbar commands go through Run, and the Export and History buttons are re-enabled after
 * every reload and every change of current row. Clear drops the system, so afterwards Refresh
 * fails and Export is refused until Py_Init runs again.
 */
#include "AlertHost.h"

#include "AlertListModel.h"
#include "FormCommandRights.h"
#include "HostToolBar.h"
#include "platform/Twips.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/export/ExportHeading.h"
#include "platform/grid/export/ItemModelGrid.h"
#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

AlertHost::AlertHost(QWidget* parent)
    : HostBase(parent), m_list(new AlertListModel(this)), m_table(new QTableView), m_count(new QLabel), m_history(this)
{
    // Every toolbar command is passed to Run; its result is not used here.
    ToolBar()->AddCommands({HostCommand::Refresh, HostCommand::Export, HostCommand::History, HostCommand::Close},
                           [this](HostCommand command) { Run(command); });
    m_table->setModel(m_list);
    // A model reset also refreshes History, because a reload replaces every row under the current
    // index.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, &AlertHost::updateHistory);
    connect(m_list, &QAbstractItemModel::modelReset, this, &AlertHost::updateHistory);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_table, &QAbstractItemView::activated, this, &AlertHost::openNote);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_count);
    layout->addWidget(m_table, 1);
    setContent(content);
    // Sets both buttons before any Py_Init; with no system, Export starts disabled.
    updateHistory();
    updateExport();
}

AlertHost::~AlertHost() = default;

bool AlertHost::Py_Init(AppSystem* pcSystem, QObject* /*config*/, int program, const HostStart& /*start*/)
{
    // Clears the last error and the history state, so Py_Init's result reflects only this load.
    m_lastError = {};
    m_history.Reset();
    m_system = pcSystem;
    m_program = program;
    return load();
}

bool AlertHost::load()
{
    m_count->clear();
    Database* db = m_system ? m_system->Database() : nullptr;
    // Without a system or a database, the list is emptied and load fails with a fixed message.
    if (!db) {
        m_list->Clear();
        return fail(QStringLiteral("no database for the alert list"));
    }
    ErrorInfo error;
    // Reads at most kPageSize notes per section, only for programs that pass openable.
    const bool read = m_list->Reload(db, AlertSections::Today(*db, today()), openable(), AlertListModel::kPageSize, &error);
    // Old spans are dropped first because heading rows move between reloads.
    m_table->clearSpans();
    for (const AlertListModel::SectionRows& section : m_list->Sections())
        m_table->setSpan(section.heading, 0, 1, m_list->columnCount());
    // Runs even when the read failed; Reload then leaves Programs empty, which disables Export.
    updateExport();
    if (!read)
        return fail(error.Message);
    m_count->setText(QStringLiteral("今日工作：%1 项").arg(m_list->Total()));
    return true;
}

AlertListModel::ProgramFilter AlertHost::openable() const
{
    // Captures the system pointer by value and calls it for each program; it is built only after
    // load or Run have a system.
    return [system = m_system](int program) { return system->Rights(program).Allowed(ActionRights::Open); };
}

QDate AlertHost::today() const
{
    const QDate date = m_system->AppInfo().OperationDate;
    // Falls back to the computer's date when the operation date is not valid.
    return date.isValid() ? date : QDate::currentDate();
}

// A note row opens its note the way a report row does; headings open nothing.
void AlertHost::openNote(const QModelIndex& index)
{
    // Heading rows give no note, so activating them raises nothing; a note row raises Detaile with
    // its program and id.
    if (const std::optional<DocumentKey> note = index.isValid() ? m_list->NoteAt(index.row()) : std::nullopt)
        raise(HostEventKind::Detaile, {note->program, note->id});
}

// Export needs the export right on the program of every note listed.
bool AlertHost::exportAllowed() const
{
    // Export is disabled with no system and when no program is listed, as after a failed reload.
    if (!m_system || m_list->Programs().isEmpty())
        return false;
    const int right = *FormCommandRight(HostCommand::Export);
    // For example, with programs 3 and 7 listed and the export right held only on 3, this returns
    // false.
    for (int program : m_list->Programs()) {
        if (!m_system->Rights(program).Allowed(right))
            return false;
    }
    return true;
}

void AlertHost::updateExport()
{
    ToolBar()->SetEnabled(HostCommand::Export, exportAllowed());
}

void AlertHost::Clear()
{
    m_list->Clear();
    m_count->clear();
    // With the system dropped, the button updates below disable Export and pass a null system to
    // the history check.
    m_system = nullptr;
    m_history.Reset();
    updateHistory();
    updateExport();
}

std::optional<DocumentKey> AlertHost::currentNote() const
{
    return m_table->currentIndex().isValid() ? m_list->NoteAt(m_table->currentIndex().row()) : std::nullopt;
}

void AlertHost::updateHistory()
{
    ToolBar()->SetEnabled(HostCommand::History, m_history.Offered(m_system, currentNote()));
}

bool AlertHost::Run(HostCommand command)
{
    switch (command) {
    case HostCommand::Refresh:
        return load();
    case HostCommand::Export: {
        // Checked again at run time, whatever the button state. A refusal shows kRefused and
        // returns false.
        if (!exportAllowed()) {
            DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), ActionRights::kRefused);
            return false;
        }
        // Every note of the sections, not only the first rows shown.
        AlertListModel whole;
        ErrorInfo error;
        Database* db = m_system->Database();
        // A limit of 0 reads every note of every section into a separate model, so the shown page
        // is left as it is.
        if (!whole.Reload(db, AlertSections::Today(*db, today()), openable(), 0, &error))
            return fail(error.Message);
        GridModel grid;
        ItemModelGrid::Copy(whole, grid);
        // Column i of the copy matches column i of the table because both come from the same model
        // columns. Pixel widths are converted to twips.
        for (int col = 0; col < grid.Cols(); ++col)
            grid.SetColWidth(col, Twips::FromPixels(m_table->columnWidth(col)));
        // The export heading is the title, the count text shown above the list, and an empty third
        // part.
        return exportGrid(grid, {QStringLiteral("今日工作"), m_count->text(), {}});
    }
    case HostCommand::History:
        return m_history.Show(m_system, currentNote());
    case HostCommand::Close:
        raise(HostEventKind::Unload, {true});
        return true;
    // Commands this host does not offer return false.
    default:
        return false;
    }
}
