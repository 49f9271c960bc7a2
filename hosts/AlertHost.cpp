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
    ToolBar()->AddCommands({HostCommand::Refresh, HostCommand::Export, HostCommand::History, HostCommand::Close},
                           [this](HostCommand command) { Run(command); });
    m_table->setModel(m_list);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, &AlertHost::updateHistory);
    connect(m_list, &QAbstractItemModel::modelReset, this, &AlertHost::updateHistory);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_list, &AlertListModel::readFailed, this, [this](const QString& error) { fail(error); });
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_count);
    layout->addWidget(m_table, 1);
    setContent(content);
    updateHistory();
    updateExport();
}

AlertHost::~AlertHost() = default;

bool AlertHost::Py_Init(AppSystem* pcSystem, QObject* /*config*/, int program, const HostStart& /*start*/)
{
    m_lastError.clear();
    m_history.Reset();
    m_system = pcSystem;
    m_program = program;
    return load();
}

bool AlertHost::load()
{
    m_count->clear();
    Database* db = m_system ? m_system->Database() : nullptr;
    if (!db) {
        m_list->Clear();
        return fail(QStringLiteral("no database for the alert list"));
    }
    QString error;
    const bool read = m_list->Reload(
        db, [this](int program) { return m_system->Rights(program).Allowed(ActionRights::Open); }, &error);
    updateExport();
    if (!read)
        return fail(error);
    m_count->setText(QStringLiteral("未审核托运单：%1 张").arg(m_list->Total()));
    return true;
}

// Export needs the export right on the program of every note listed.
bool AlertHost::exportAllowed() const
{
    if (!m_system || m_list->Programs().isEmpty())
        return false;
    const int right = *FormCommandRight(HostCommand::Export);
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
        if (!exportAllowed()) {
            DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), ActionRights::kRefused);
            return false;
        }
        GridModel grid;
        ItemModelGrid::Copy(*m_list, grid);
        for (int col = 0; col < grid.Cols(); ++col)
            grid.SetColWidth(col, Twips::FromPixels(m_table->columnWidth(col)));
        return exportGrid(grid, {QStringLiteral("未审核托运单"), m_count->text(), {}});
    }
    case HostCommand::History:
        return m_history.Show(m_system, currentNote());
    case HostCommand::Close:
        raise(HostEventKind::Unload, {true});
        return true;
    default:
        return false;
    }
}
