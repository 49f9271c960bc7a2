/*
 * Manages the workbench's tabbed work area: a tab strip above a stage on which the map page and
 * one host area per module tab lie stacked at the same size. AddModuleTab numbers each new area
 * from a counter that only rises, stores it in m_areas under that number and puts the number after
 * the last '-' of the tab key, so TabNumber leads from any tab back to its area and host.
 * CreateTabHost then loads a host into the current area, and tab switches hide the leaving area
 * and raise the entering one, making it current. Closing goes through the unsaved-edits question
 * and removeHost, which defers the deletion; m_unloading records whether the last close request
 * removed a tab. Resize events from the stage, the map page and the host areas reach eventFilter,
 * which keeps all of them fitted.
 */
#include "WorkArea.h"

#include "DragSplitter.h"
#include "UnsavedEdits.h"
#include "frmEdit.h"
#include "kvVSTab.h"
#include "platform/Twips.h"
#include "platform/hosts/EmbeddedHost.h"
#include "shell/common/bCommon.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"

#include <QEvent>
#include <QVBoxLayout>


namespace {

// Key of the navigation tab, which is tab 1 and shows the map page instead of a host area.
const QString kNavigationKey = QStringLiteral("key");
constexpr int kReportAreaWidth = 3600;  // twips

// Object name of the host in area n, for example "edit3" in area 3; Host looks it up by this name
// and ClearHosts by its "edit" prefix.
QString hostName(int n)
{
    return QStringLiteral("edit") + QString::number(n);
}

}  // namespace

WorkArea::WorkArea(HostContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_tabs(new kvVSTab(this)), m_stage(new QWidget(this)), m_mapPage(new QWidget(m_stage)),
      m_reportArea(new QWidget(m_mapPage)), m_reportSplitter(new DragSplitter(QStringLiteral("imgSplitter_c"), QStringLiteral("picSplitter_c"), m_mapPage))
{
    setObjectName(QStringLiteral("PicMain"));
    m_stage->setObjectName(QStringLiteral("stage"));
    m_mapPage->setObjectName(QStringLiteral("PicTable"));
    m_mapPage->setAttribute(Qt::WA_StyledBackground);
    // Resizes of the map page reach eventFilter, which lays out the report area and its splitter
    // again.
    m_mapPage->installEventFilter(this);
    m_reportArea->setObjectName(QStringLiteral("PicRpt"));
    m_reportArea->setAttribute(Qt::WA_StyledBackground);
    // Only the width counts here; layoutMapPage keeps this width and takes the height from the
    // page.
    m_reportArea->resize(Twips::ToPixels(kReportAreaWidth), 0);
    m_reportArea->hide();
    m_reportSplitter->resize(Twips::ToPixels(kSplitterWidth), 0);
    m_reportSplitter->hide();
    // Drag range in twips, 1000 from each edge of the work area: an area 12000 twips wide lets the
    // splitter move between 1000 and 11000.
    m_reportSplitter->SetDragRange([this] { return std::pair{1000, Twips::FromPixels(width()) - 1000}; });
    connect(m_reportSplitter, &DragSplitter::released, this, &WorkArea::DropReportSplitter);
    // Area 0 is a hidden template that never holds a host; because it stays in m_areas,
    // m_areas.last() in AddModuleTab always finds an area to copy, even before the first module
    // tab.
    auto* templateArea = new QWidget(m_stage);
    templateArea->setObjectName(QStringLiteral("picHolder"));
    templateArea->hide();
    m_areas.insert(0, templateArea);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stage, 1);
    // Stage resizes reach eventFilter, which gives the map page and every area the stage's new
    // rectangle.
    m_stage->installEventFilter(this);

    // Added before any other tab, so the navigation tab is tab 1, which every check of tab < 2
    // relies on.
    m_tabs->Add(QStringLiteral("导航窗口"), kNavigationKey);
    connect(m_tabs, &kvVSTab::TabLeaving, this, &WorkArea::onTabLeaving);
    connect(m_tabs, &kvVSTab::TabEntering, this, &WorkArea::onTabEntering);
    connect(m_tabs, &kvVSTab::CloseRequested, this, &WorkArea::CloseTab);
}

// Searches only the direct children of area n, by name; a host that removeHost has renamed is no
// longer found, even before it is deleted.
EmbeddedHost* WorkArea::Host(int n) const
{
    const QWidget* area = HostArea(n);
    return area ? area->findChild<EmbeddedHost*>(hostName(n), Qt::FindDirectChildrenOnly) : nullptr;
}

// A key "0102-7" gives "7" and so 7; a key without '-' is read whole, since lastIndexOf returns -1
// and mid starts at 0.
int WorkArea::TabNumber(const QString& key)
{
    return static_cast<int>(bCommon::NumericValue(key.mid(key.lastIndexOf(QLatin1Char('-')) + 1)));
}

HostStart WorkArea::TabStart(MenuKind kind, const QString& name)
{
    HostStart start;
    if (kind == MenuKind::Report || kind == MenuKind::Query)
        start.caption = name;
    return start;
}

// Compares the text before the first '-' of each key with keyCode, tab 1 included: the key
// "0102-7" matches the key code "0102".
int WorkArea::FindTab(const QString& keyCode) const
{
    for (int tab = 1; tab <= m_tabs->Count(); ++tab) {
        if (m_tabs->Key(tab).section(QLatin1Char('-'), 0, 0) == keyCode)
            return tab;
    }
    return 0;
}

int WorkArea::AddModuleTab(const QString& caption, const QString& keyCode)
{
    // Numbers come from a counter that only rises and areas stay in m_areas, so a closed tab's
    // number is never handed out again.
    const int n = ++m_hostCounter;
    // The highest-numbered area, or the template before any tab exists; the new area copies its
    // geometry and palette so it fits the stage before the next layoutStage.
    const QWidget* highest = m_areas.last();
    auto* area = new QWidget(m_stage);
    area->setObjectName(QStringLiteral("picHolder"));
    area->setProperty("index", n);
    area->setGeometry(highest->geometry());
    area->setPalette(highest->palette());
    // Its resizes reach eventFilter, which finds the area again by the "index" property set above
    // and refits its host.
    area->installEventFilter(this);
    m_areas.insert(n, area);
    // CreateTabHost loads into the current area, so the new area must be current before the host
    // is created.
    m_currentHostNumber = n;
    // The key joins the key code and the area number, for example "0102-7", which FindTab and
    // TabNumber take apart again.
    const int tab = m_tabs->Add(caption, keyCode + QStringLiteral("-") + QString::number(n));
    m_tabs->Select(tab);
    m_tabs->update();
    area->show();
    return tab;
}

void WorkArea::ShowCurrentArea(bool hideNavigationTab)
{
    m_mapPage->hide();
    // Tab 1 is the navigation tab.
    if (hideNavigationTab && m_tabs->IsVisible(1))
        m_tabs->SetVisible(1, false);
    if (QWidget* area = HostArea(m_currentHostNumber)) {
        area->show();
        area->setFocus();
        area->raise();
    }
}

void WorkArea::ShowMapPage()
{
    m_mapPage->show();
    if (!m_tabs->IsVisible(1))
        m_tabs->SetVisible(1, true);
    // Number 0 means no module area is current; the template area 0 is left alone.
    if (QWidget* area = HostArea(m_currentHostNumber); area && m_currentHostNumber > 0)
        area->hide();
}

bool WorkArea::CreateTabHost(int program, MenuKind kind, const QString& name)
{
    // Cleared before loading so that a close request raised while the host loads can be seen in
    // ready, which then leaves the host hidden.
    m_unloading = false;
    const QString type = frmEdit::HostType(kind);
    if (type.isEmpty())
        return false;
    const int n = m_currentHostNumber;
    QWidget* area = HostArea(n);
    // Runs with the new host: focus given to the area passes to the host, and the host's events
    // are passed on through the hostEvent signal.
    const auto adopt = [this, area](EmbeddedHost* host) {
        area->setFocusProxy(host);
        m_currentHost = host;
        connect(host, &EmbeddedHost::Event, this, &WorkArea::hostEvent);
    };
    // Returns false when the host asked to unload during loading; otherwise fits the host to the
    // area's contents rectangle, shows it and focuses it.
    const auto ready = [this, area](EmbeddedHost* host) {
        if (m_unloading)
            return false;
        host->setGeometry(area->contentsRect());
        host->show();
        host->setFocus();
        return true;
    };
    return LoadHost(m_context, type, area, hostName(n), program, TabStart(kind, name), adopt, ready);
}

void WorkArea::CloseSelectedTab(bool unload)
{
    // A refused close only clears the flag; no tab is removed.
    if (!unload) {
        m_unloading = false;
        return;
    }
    // Only a module tab holds a host; the navigation tab is never removed.
    const int tab = m_tabs->Selected();
    // Tabs below 2 hold no host; tab 0 stands for no selection.
    if (tab < 2)
        return;
    const int n = TabNumber(m_tabs->Key(tab));
    removeHost(Host(n));
    // The tab to its left is selected before removing; tab is at least 2, so tab - 1 is at least
    // the navigation tab.
    if (m_tabs->Count() > 1)
        m_tabs->Select(tab - 1);
    m_tabs->Remove(tab);
    // Only the navigation tab remains: the map page and its tab come back to the front.
    if (m_tabs->Count() == 1) {
        m_mapPage->show();
        if (!m_tabs->IsVisible(1))
            m_tabs->SetVisible(1, true);
        m_mapPage->raise();
    }
    m_tabs->update();
    // Tells the caller the tab is gone; CloseTab clears it again once it has finished.
    m_unloading = true;
}

// Removes each host whose name starts with "edit" from every area, the template included; tabs and
// areas stay in place and the result is always true.
bool WorkArea::ClearHosts()
{
    for (auto it = m_areas.cbegin(); it != m_areas.cend(); ++it) {
        for (EmbeddedHost* host : it.value()->findChildren<EmbeddedHost*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (host->objectName().startsWith(QLatin1String("edit")))
                removeHost(host);
        }
    }
    m_currentHost = nullptr;
    return true;
}

bool WorkArea::CloseTab(int tab)
{
    // The question is asked last, so nothing is asked for tab 1 or a tab past the end; a tab
    // without a host counts as having nothing to save.
    if (tab < 2 || tab > m_tabs->Count() || !::ConfirmUnsavedEdits(Host(TabNumber(m_tabs->Key(tab)))))
        return false;
    // CloseSelectedTab works on the selected tab, so this tab is selected first.
    m_tabs->Select(tab);
    CloseSelectedTab(true);
    // The flag set by CloseSelectedTab is cleared, so it does not stay set after a close the
    // operator started.
    m_unloading = false;
    return true;
}

bool WorkArea::ConfirmUnsavedEdits()
{
    for (int tab = 2; tab <= m_tabs->Count(); ++tab) {
        EmbeddedHost* host = Host(TabNumber(m_tabs->Key(tab)));
        if (!host || !host->IsDirty())
            continue;
        // Selected first so the operator sees which document the question is about.
        m_tabs->Select(tab);
        if (!::ConfirmUnsavedEdits(host))
            return false;
    }
    return true;
}

void WorkArea::removeHost(EmbeddedHost* host)
{
    if (!host)
        return;
    // The host lives on until its deferred deletion, so the current host is cleared at once rather
    // than when the QPointer turns null.
    if (m_currentHost == host)
        m_currentHost = nullptr;
    host->Clear();
    host->hide();
    // The host may be inside its own event: it is deleted once that event has returned.
    host->setObjectName(QString());
    host->deleteLater();
}

void WorkArea::onTabLeaving(int tab)
{
    // An index past the end is treated as the last tab.
    tab = std::min(tab, m_tabs->Count());
    // The navigation tab and any lower index stand for the map page.
    if (tab < 2) {
        m_mapPage->hide();
    } else if (QWidget* area = HostArea(TabNumber(m_tabs->Key(tab)))) {
        area->hide();
    }
}

void WorkArea::onTabEntering(int tab)
{
    tab = std::min(tab, m_tabs->Count());
    if (tab < 2) {
        m_mapPage->show();
        m_mapPage->raise();
        return;
    }
    const int n = TabNumber(m_tabs->Key(tab));
    QWidget* area = HostArea(n);
    if (!area)
        return;
    area->show();
    area->raise();
    // Entering a module tab makes its area and host the current ones.
    m_currentHost = Host(n);
    m_currentHostNumber = n;
    fitHost(n);
}

// Fits the host to the area's contents rectangle, and moves focus to the area and then to its host
// only when the area is visible.
void WorkArea::fitHost(int n)
{
    QWidget* area = HostArea(n);
    if (EmbeddedHost* host = Host(n))
        host->setGeometry(area->contentsRect());
    area->update();
    if (area->isVisible()) {
        area->setFocus();
        if (EmbeddedHost* host = Host(n))
            host->setFocus();
    }
}

bool WorkArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_stage)
            layoutStage();
        else if (watched == m_mapPage)
            layoutMapPage();
        else if (const int n = watched->property("index").toInt(); n > 0 && HostArea(n) == watched)
            fitHost(n);
    }
    // Passes every event on, so nothing is filtered out here.
    return QWidget::eventFilter(watched, event);
}

void WorkArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStage();
}

void WorkArea::layoutStage()
{
    // The map page and every area take the stage's whole rectangle, so they lie on top of each
    // other and hide, show and raise decide which one is seen.
    const QRect page = m_stage->rect();
    m_mapPage->setGeometry(page);
    for (QWidget* area : std::as_const(m_areas))
        area->setGeometry(page);
}

void WorkArea::ShowReportArea(bool shown)
{
    // Layout runs after showing, so a report area shown again takes the page's current height.
    m_reportArea->setVisible(shown);
    m_reportSplitter->setVisible(shown);
    layoutMapPage();
}

void WorkArea::layoutMapPage()
{
    // The report area keeps its width and its right edge at the map page's right edge.
    const QRect page = m_mapPage->rect();
    // With a page 800 px wide, a 6 px splitter and a 240 px report area, the area lies at x 560
    // and the splitter at 554. On a page 200 px wide the area shrinks to 194 px, the splitter sits
    // at 0, and later layouts keep the 194 px width.
    const int width = std::min(m_reportArea->width(), std::max(page.width() - m_reportSplitter->width(), 0));
    m_reportArea->setGeometry(page.right() + 1 - width, 0, width, page.height());
    m_reportSplitter->setGeometry(m_reportArea->x() - m_reportSplitter->width(), 0, m_reportSplitter->width(), page.height());
}

void WorkArea::DropReportSplitter(int left)
{
    const int inner = Twips::FromPixels(window()->width());
    // For a window 15000 twips wide, 500 becomes 2000 and 14000 becomes 13600 plus the map page's
    // left edge; a map page 12000 twips wide then limits the value to 11910.
    if (left < 2000)
        left = 2000;
    else if (left > inner - 1400)
        left = inner - 1400 + Twips::FromPixels(m_mapPage->x());
    const QRect page = m_mapPage->rect();
    // The window's width may reach beyond the map page: the splitter stays on the page.
    left = std::max(std::min(left, Twips::FromPixels(page.width()) - kSplitterWidth), 0);
    const int x = Twips::ToPixels(left);
    m_reportSplitter->move(x, 0);
    const int reportLeft = x + m_reportSplitter->width();
    // The report area runs from the splitter's right edge to the page's right edge; the width is
    // kept from going below 0.
    m_reportArea->setGeometry(reportLeft, 0, std::max(page.right() + 1 - reportLeft, 0), page.height());
}
