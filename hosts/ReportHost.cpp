/*
 * Hosts a report component for one program. Py_Init creates the component, checks that it is a
 * ReportComponent, initialises it, loads the operator's layout file and sets the toolbar from the
 * operator's rights. Clear reverses these steps and saves the layout before the report is cleared.
 * Run turns toolbar commands into calls on the report once allowed has checked the command's
 * right. m_report, m_layoutFile and m_rights hold only between a successful Py_Init and the next
 * Clear, and the toolbar is disabled outside that span.
 */
#include "ReportHost.h"

#include "FormCommandRights.h"
#include "HostToolBar.h"
#include "platform/contracts/ReportComponent.h"
#include "platform/contracts/ReportHeading.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/FlexGrid.h"
#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

ReportHost::ReportHost(Kind kind, QWidget* parent)
    : HostBase(parent),
      m_kind(kind),
      m_history(this)
{
    ToolBar()->AddCommands({HostCommand::Refresh, HostCommand::Find, HostCommand::FindNext, HostCommand::Filter,
                            HostCommand::PrintPreview, HostCommand::Print, HostCommand::PrintSetup, HostCommand::Export,
                            HostCommand::History, HostCommand::Close},
                           [this](HostCommand command) { Run(command); });
    // Disabled until Py_Init succeeds, so no command is run without a report.
    ToolBar()->setEnabled(false);
}

ReportHost::~ReportHost()
{
    // Clear saves the layout and frees the component, so a host destroyed while running still
    // stores the operator's layout.
    Clear();
}

QString ReportHost::LayoutFileName(const QString& appPath, int program, const QString& user)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\s]"));
    QDir folder(appPath.isEmpty() ? QCoreApplication::applicationDirPath() : appPath);
    folder.mkpath(QStringLiteral("selfbb"));
    // user is copied because replace works in place; e.g. program 12 and user "ops 1" give
    // "RPT12_ops_1.txt".
    const QString name = QStringLiteral("RPT%1_%2.txt").arg(program).arg(QString(user).replace(unsafe, QStringLiteral("_")));
    return folder.filePath(QStringLiteral("selfbb/") + name);
}

QString ReportHost::StandardLayoutFileName(const QString& appPath, int program)
{
    const QDir folder(appPath.isEmpty() ? QCoreApplication::applicationDirPath() : appPath);
    return folder.filePath(QStringLiteral("selfbb/RPT%1.txt").arg(program));
}

bool ReportHost::Py_Init(AppSystem* pcSystem, QObject* /*config*/, int program, const HostStart& start)
{
    // Clearing first makes a repeated Py_Init save and drop the previous report before it starts
    // the next.
    Clear();
    m_system = pcSystem;
    m_program = program;
    // Only oeditrpt takes the start's parameters; the other kinds take its caption.
    if (m_kind == Kind::ReportWithParameters)
        m_parameters = start.parameters;
    else
        m_caption = start.caption;
    QWidget* component = createComponent(pcSystem, program);
    if (!component)
        return false;
    auto* report = qobject_cast<ReportComponent*>(component);
    if (!report) {
        releaseComponent();
        return fail(QStringLiteral("the component of program %1 is no report").arg(program));
    }
    if (!report->Init(pcSystem, program)) {
        // The report is cleared before its widget is deleted, as Clear does for a running report.
        report->Clear();
        releaseComponent();
        return fail(QStringLiteral("Init of the report of program %1 failed").arg(program));
    }
    m_report = report;
    if (m_kind == Kind::ReportWithParameters)
        m_report->SetParameters(m_parameters);
    const AppInfoData& info = pcSystem->AppInfo();
    m_layoutFile = LayoutFileName(info.AppPath, program, info.UserID.isEmpty() ? info.UserName : info.UserID);
    // An operator's first run copies the installation's layout; an existing personal layout is
    // left as it is.
    if (!QFile::exists(m_layoutFile))
        QFile::copy(StandardLayoutFileName(info.AppPath, program), m_layoutFile);
    m_report->DoGetFormStatus(m_layoutFile);
    m_rights = pcSystem->Rights(program);
    ToolBar()->setEnabled(true);
    for (const HostCommand command : {HostCommand::PrintPreview, HostCommand::Print, HostCommand::PrintSetup})
        ToolBar()->SetEnabled(command, allowed(command));
    // Export needs both the right and an oTable that is a FlexGrid, because exportGrid works on
    // its Grid.
    ToolBar()->SetEnabled(HostCommand::Export, grid() != nullptr && allowed(HostCommand::Export));
    // Connected after Init so that History follows the current row; the call to updateHistory
    // below sets its first state.
    connect(m_report, &ReportComponent::CurrentDocumentChanged, this, &ReportHost::updateHistory);
    updateHistory();
    return true;
}

void ReportHost::SetParameters(ParameterListPtr parameters)
{
    EmbeddedHost::SetParameters(parameters);
    if (m_report)
        m_report->SetParameters(parameters);
}

ParameterListPtr ReportHost::Parameters() const
{
    return m_report ? m_report->Parameters() : m_parameters;
}

void ReportHost::Clear()
{
    if (m_report) {
        // Disconnecting before the report's Clear keeps a document change during that Clear from
        // reaching updateHistory.
        disconnect(m_report, &ReportComponent::CurrentDocumentChanged, this, nullptr);
        // Saved to the same file that Py_Init loaded, before the report drops its state.
        m_report->DoSaveFormStatus(m_layoutFile);
        m_report->Clear();
    }
    m_report = nullptr;
    releaseComponent();
    m_system = nullptr;
    m_layoutFile.clear();
    m_rights = {};
    m_history.Reset();
    ToolBar()->setEnabled(false);
}

bool ReportHost::allowed(HostCommand command) const
{
    // Commands that FormCommandRight maps to no right are always allowed.
    const std::optional<int> right = FormCommandRight(command);
    return !right || m_rights.Allowed(*right);
}

bool ReportHost::Run(HostCommand command)
{
    if (!m_report)
        return false;
    // A refused command shows ActionRights::kRefused and runs nothing.
    if (!allowed(command)) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), ActionRights::kRefused);
        return false;
    }
    switch (command) {
    case HostCommand::Refresh:
        return m_report->Refresh();
    case HostCommand::Find:
        return m_report->Find(QVariant());
    case HostCommand::FindNext:
        return m_report->FindNext();
    case HostCommand::Filter:
        return m_report->Filter(QVariant());
    case HostCommand::PrintPreview:
    case HostCommand::Print:
    case HostCommand::PrintSetup:
        return print(command);
    case HostCommand::Export:
        // grid() is null when the report's oTable is not a FlexGrid; the heading of the file comes
        // from the report.
        return grid() && exportGrid(grid()->Grid(), ReportHeading::Of(*m_report));
    case HostCommand::History:
        return m_history.Show(m_system, m_report->CurrentDocument());
    case HostCommand::Close:
        raise(HostEventKind::Unload, {true});
        return true;
    default:
        // Commands this host does not put on its toolbar do nothing.
        return false;
    }
}

bool ReportHost::print(HostCommand command)
{
    // The report prints through its own engine and reports its failures itself.
    return command == HostCommand::PrintPreview ? m_report->PrintPreview()
           : command == HostCommand::Print     ? m_report->DoPrint()
                                               : m_report->PrintSetup();
}

void ReportHost::updateHistory()
{
    // Off without a running report; otherwise m_history decides from the current document.
    ToolBar()->SetEnabled(HostCommand::History, m_report && m_history.Offered(m_system, m_report->CurrentDocument()));
}

FlexGrid* ReportHost::grid() const
{
    // m_report must be set, and callers reach this only while a report runs; qobject_cast yields
    // null when oTable is not a FlexGrid.
    return qobject_cast<FlexGrid*>(m_report->oTable());
}
