#include "AlertHost.h"

#include "AlertListModel.h"
#include "HostToolBar.h"
#include "Twips.h"
#include "grid/GridModel.h"
#include "grid/export/ExportHeading.h"
#include "grid/export/ItemModelGrid.h"
#include "system/AppSystem.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

AlertHost::AlertHost(QWidget* parent)
    : HostBase(parent), m_list(new AlertListModel(this)), m_table(new QTableView), m_count(new QLabel)
{
    ToolBar()->AddCommands({HostCommand::Refresh, HostCommand::Export, HostCommand::Close}, [this](HostCommand command) { Run(command); });
    m_table->setModel(m_list);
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
}

AlertHost::~AlertHost() = default;

bool AlertHost::Py_Init(AppSystem* pcSystem, QObject* /*config*/, int program, const QVariantList& /*arguments*/)
{
    m_lastError.clear();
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
    if (!m_list->Reload(db, &error))
        return fail(error);
    m_count->setText(QStringLiteral("未审核托运单：%1 张").arg(m_list->Total()));
    return true;
}

void AlertHost::Clear()
{
    m_list->Clear();
    m_count->clear();
    m_system = nullptr;
}

bool AlertHost::Run(HostCommand command)
{
    switch (command) {
    case HostCommand::Refresh:
        return load();
    case HostCommand::Export: {
        GridModel grid;
        ItemModelGrid::Copy(*m_list, grid);
        for (int col = 0; col < grid.Cols(); ++col)
            grid.SetColWidth(col, Twips::FromPixels(m_table->columnWidth(col)));
        return exportGrid(grid, {QStringLiteral("未审核托运单"), m_count->text(), {}});
    }
    case HostCommand::Close:
        raise(HostEventKind::Unload, {true});
        return true;
    default:
        return false;
    }
}
