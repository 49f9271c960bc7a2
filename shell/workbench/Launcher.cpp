/*
 * Resolves a menu code to its xt_menu row through MenuModel and decides what opening it means. An
 * add-in is run; a program, or an alert list with program 0, opens in a WorkArea tab; any other
 * entry shows its navigation map and report list. List routes (report buttons, map entries) check
 * the operator's right first, may open a standalone host window when the program's command line
 * carries the "s" option, and otherwise pass on to OpenMenuEntry. Both public entry points catch
 * std::exception: OpenMenuEntry answers false, and OpenEntryFromList shows the reason.
 */
#include "Launcher.h"

#include "MenuModel.h"
#include "WorkArea.h"
#include "frmEdit.h"
#include "kvVSTab.h"
#include "platform/commandline/CommandLineParser.h"
#include "platform/dialogs/DialogService.h"
#include "platform/system/AppSystem.h"
#include "shell/addins/MenuAddin.h"
#include "shell/addins/frmPluginRun.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"

#include <QLabel>

#include <exception>

namespace {

// Only an AddinManager entry with this program opens the add-in manager; any other program of that
// kind does nothing.
constexpr int kAddinManagerProgram = 100027;

void inform(const QString& text)
{
    DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), text);
}

}  // namespace

Launcher::Launcher(HostContext context, MenuModel& menus, WorkArea& area, View view)
    : m_context(std::move(context)), m_menus(menus), m_area(area), m_view(std::move(view))
{
}

// An exception thrown anywhere in openEntry is reported as false, the same answer as an unknown
// code.
bool Launcher::OpenMenuEntry(const QString& code, int mode, const QString& name, const QString& keyCode)
{
    try {
        return openEntry(code, mode, name, keyCode);
    } catch (const std::exception&) {
        return false;
    }
}

// Mirrors openEntry's navigation check: an unknown code is refused, and the right is consulted
// only where needsRight says so, so add-ins and program-0 entries pass without it.
bool Launcher::MayOpen(const QString& code)
{
    const MenuEntry entry = navigationEntry(code);
    return entry.found && (!needsRight(entry) || allowed(entry.program));
}

bool Launcher::MayOpenUnasked(const QString& code)
{
    return navigationEntry(code).kind != MenuKind::Addin && MayOpen(code);
}

MenuEntry Launcher::navigationEntry(const QString& code)
{
    // The select ends with "menucode=" because MenuModel::Entry appends the bound parameter after
    // it.
    return m_menus.Entry(code, QStringLiteral("select menucatalog,progid,menuname,systemcode from xt_menu where menucode="));
}

bool Launcher::needsRight(const MenuEntry& entry)
{
    // Example: a report with program 100 needs the right; an add-in with program 100 does not, nor
    // does an alert list with program 0.
    return entry.kind != MenuKind::Addin && entry.program > 0;
}

bool Launcher::openEntry(const QString& code, int mode, const QString& name, const QString& keyCode)
{
    const MenuEntry entry = navigationEntry(code);
    if (!entry.found) {
        inform(QStringLiteral("当前指定的功能（") + code + QStringLiteral("）并不存在！"));
        return false;
    }
    // Branch order decides the kind: an add-in runs whatever its program; program > 0 opens a tab;
    // program 0 opens one only for an alert list; anything else is shown as a navigation page.
    if (entry.kind == MenuKind::Addin) {
        runAddin(entry);
    } else if (entry.program > 0 || (entry.program == 0 && entry.kind == MenuKind::AlertList)) {
        // Every other route checks the operator's right; the navigation panel does too.
        if (mode == FromNavigation && needsRight(entry) && !allowed(entry.program)) {
            inform(QStringLiteral("当前菜单没有操作权限！"));
            return false;
        }
        openInTab(entry.program, entry.kind, name, mode, keyCode, entry.name);
    } else {
        // The map page is shown before it is filled; each loader is optional and skipped when
        // unset, and tab index 1 is then selected.
        m_area.ShowMapPage();
        if (m_view.loadNavigationMap)
            m_view.loadNavigationMap(code);
        if (m_view.loadReportMenu)
            m_view.loadReportMenu(code);
        m_area.Tabs()->Select(1);
    }
    // Runs for every handled entry, add-ins and map pages included.
    const QString group = m_view.activeGroupCaption ? m_view.activeGroupCaption() : QString();
    if (m_view.position) {
        m_view.position->setText(QStringLiteral("当前位置：") + group + QStringLiteral(" -> ") + entry.name);
        m_view.position->window()->repaint();
    }
    return true;
}

void Launcher::openInTab(int program, MenuKind kind, const QString& name, int mode, const QString& keyCode, const QString& entryName)
{
    // Only navigation opens reuse a tab: a FindTab result above 0 selects it, while list opens
    // always add a new one.
    const int existing = mode == FromNavigation ? m_area.FindTab(keyCode) : 0;
    if (existing > 0)
        m_area.Tabs()->Select(existing);
    else
        m_area.AddModuleTab(name, keyCode);
    m_area.ShowCurrentArea(mode == FromNavigation);
    // A reused tab keeps its host; only a new tab creates one and refreshes the period label.
    if (existing > 0)
        return;
    m_area.CreateTabHost(program, kind, entryName);
    if (periodShown())
        UpdatePeriodLabel(program);
}

void Launcher::OpenEntryFromList(ListSource source, const QString& code)
{
    try {
        openFromList(source, code);
    } catch (const std::exception& e) {
        DialogService::Current().Show(DialogIcon::None, QString(), QStringLiteral("发生错误,原因:") + QString::fromStdString(e.what()));
    }
}

void Launcher::openFromList(ListSource source, const QString& code)
{
    // Only the report-button select reads menucode, so that route reopens under the row's own
    // code; a map entry reuses its tag.
    const bool report = source == ListSource::ReportButton;
    const MenuEntry entry = m_menus.Entry(code, report ? QStringLiteral("select menucatalog,progID,menuname,systemcode,menucode from xt_menu where menucode=")
                                                       : QStringLiteral("select menucatalog,progID,menuname,systemcode from xt_menu  where menucode="));
    if (!entry.found) {
        inform(QStringLiteral("当前菜单不存在！"));
        return;
    }
    // Unlike openEntry, this route checks the right for every kind, including add-ins.
    if (!allowed(entry.program)) {
        inform(QStringLiteral("当前菜单没有操作权限！"));
        return;
    }
    if (periodShown())
        UpdatePeriodLabel(entry.program);
    // Add-in kinds are honoured only for map entries; from a report button they go on to the
    // command-line check.
    if (!report && entry.kind == MenuKind::Addin) {
        runAddin(entry);
        return;
    }
    if (!report && entry.kind == MenuKind::AddinManager) {
        if (entry.program == kAddinManagerProgram)
            openAddinManager(entry);
        return;
    }
    // An empty command line is not parsed, so "s" counts as absent.
    CommandLineParser parser;
    if (const QString commandLine = m_menus.CommandLineOf(entry.program); !commandLine.isEmpty())
        parser.Parse(commandLine);
    if (parser.Option(QStringLiteral("s")).Present) {
        auto* window = new frmEdit(m_context, m_context.owner);
        window->InitHostWindow(entry.program, entry.name, entry.kind, report ? QVariant() : QVariant::fromValue<qint16>(0), nullptr, 0);
        return;
    }
    const QString openCode = report ? entry.menuCode : code;
    // FromList skips openEntry's right check and always adds a tab; exceptions raised there are
    // swallowed by OpenMenuEntry rather than shown by OpenEntryFromList.
    OpenMenuEntry(openCode, FromList, entry.name, openCode);
}

void Launcher::UpdatePeriodLabel(int program)
{
    if (!m_view.period)
        return;
    const QString systemCode = m_menus.SystemCodeOf(program);
    m_view.period->setText(QStringLiteral("当前会计期间：") + QString::number(m_context.system->Period(systemCode, 0).Value));
}

bool Launcher::allowed(int program) const
{
    return m_context.system->Rights(program).Allowed(1);
}

bool Launcher::periodShown() const
{
    // isHidden, not isVisible: a label that is not explicitly hidden counts as shown even before
    // its window appears.
    return m_view.period && !m_view.period->isHidden();
}

AddinContext Launcher::addinContext() const
{
    AddinContext context;
    context.system = m_context.system;
    context.login = m_view.login ? m_view.login() : nullptr;
    context.subject = m_context.config ? m_context.config->Subject() : QString();
    context.showStatus = m_context.showStatus;
    return context;
}

void Launcher::runAddin(const MenuEntry& entry) const
{
    RunMenuAddin(addinContext(), entry.program, entry.systemCode, entry.name);
}

void Launcher::openAddinManager(const MenuEntry& entry) const
{
    auto* manager = new frmPluginRun(addinContext(), entry.program, entry.name, m_context.owner);
    // open() returns at once, so the manager outlives this call and is freed only when closed.
    manager->setAttribute(Qt::WA_DeleteOnClose);
    manager->Load();
    manager->open();
}
