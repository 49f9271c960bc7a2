/*
 * Builds and runs the main workbench window: a title bar, a position bar, a body holding the
 * navigation panel, its splitter and the work area, a bottom bar and a lock overlay. The
 * constructor ties the menu model, icon cache, launcher, report menu and navigation map to the
 * work area, and Load then fills the captions, navigation groups, pictures, links and the stored
 * panel width. Choosing a navigation group lists its buttons and opens the remembered or the first
 * one through the launcher. Closing confirms unsaved edits and host windows, saves navigation
 * settings and the panel width, and finishes deferred host deletions before m_shutDown runs.
 */
#include "frmMain.h"

#include "BottomBar.h"
#include "DragSplitter.h"
#include "LinkLabel.h"
#include "LockOverlay.h"
#include "MenuIconCache.h"
#include "MenuModel.h"
#include "NavPanel.h"
#include "NavigationMap.h"
#include "PositionBar.h"
#include "ReportMenu.h"
#include "TitleBar.h"
#include "WorkArea.h"
#include "WorkbenchStyle.h"
#include "frmEdit.h"
#include "kvVSTab.h"
#include "platform/Twips.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "platform/xml/XmlDoc.h"
#include "shell/common/WorkbenchArt.h"
#include "shell/common/bCommon.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"
#include "shell/login/frmAbout.h"
#include "shell/login/frmPass.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Starting left of the navigation splitter in twips, until restorePanelWidth reads a stored width.
constexpr int kNavPanelWidth = 3600;  // twips
// Settings section under which every navigation setting here is saved and read.
const QString kSection = QStringLiteral("main");
// The maker's own addresses, used when the configuration names none.
const QString kDefaultSubject = QStringLiteral("Tarvel软件");
const QString kDefaultWebText = QStringLiteral("www.example.com");
const QString kDefaultWebTarget = QStringLiteral("https://www.example.com/");
const QString kDefaultSupportText = QStringLiteral("技术支持：请与系统管理员联系");
const QString kDefaultMailTarget = QStringLiteral("mailto:support@example.com");

QString systemValue(const clsConfig& config, const QString& name)
{
    return config.XML().Value(QStringLiteral("//configuration/system/") + name).toString().trimmed();
}

}  // namespace

frmMain::frmMain(HostContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_title(new TitleBar(this)), m_positionBar(new PositionBar(this)),
      m_body(new QWidget(this)), m_nav(new NavPanel(m_body)),
      m_splitter(new DragSplitter(QStringLiteral("imgSplitter"), QStringLiteral("picSplitter"), m_body)),
      m_area(new WorkArea(m_context, m_body)), m_bottom(new BottomBar(this)), m_lock(new LockOverlay(this)),
      m_splitterLeft(kNavPanelWidth)
{
    setObjectName(QStringLiteral("frmMain"));
    // Set before the launcher below is built from the context.
    m_context.owner = this;
    // Opening links and running dialogs go through these replaceable functions, which the link
    // clicks and dialog methods below call.
    m_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    m_runDialog = [](QDialog& dialog) { return dialog.exec(); };
    ApplyWorkbenchStyle(this);
    m_menus = std::make_unique<MenuModel>(*m_context.system->Database());
    m_icons = std::make_unique<MenuIconCache>(*m_context.system->Database(), m_context.system->AppInfo().TemporaryPath);

    m_title->SetLogo(WorkbenchArt::Logo(96));
    m_body->setObjectName(QStringLiteral("WorkbenchBody"));
    m_body->installEventFilter(this);
    // The navigation splitter keeps 800 twips from each edge of the body.
    m_splitter->SetDragRange([this] { return std::pair{800, Twips::FromPixels(m_body->width()) - 800}; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_positionBar);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_bottom);

    // The launcher reaches this window only through these labels and callbacks.
    Launcher::View view;
    view.position = m_positionBar->Position();
    view.period = m_positionBar->Period();
    view.activeGroupCaption = [this] { return m_nav->ActiveCaption(); };
    view.loadNavigationMap = [this](const QString& code) { LoadNavigationMap(code); };
    view.loadReportMenu = [this](const QString& code) { LoadReportMenu(code); };
    view.login = [this] { return m_login; };
    m_launcher = std::make_unique<Launcher>(m_context, *m_menus, *m_area, std::move(view));
    // The report menu and the navigation map open entries through OpenEntryFromList, each naming
    // itself as the source.
    m_reports = std::make_unique<ReportMenu>(*m_context.system->Database(), m_area->ReportArea(),
                                             [this](const QString& code) { OpenEntryFromList(Launcher::ListSource::ReportButton, code); });
    m_map = std::make_unique<NavigationMap>(*m_context.system->Database(), m_area->MapPage(), m_context.system->AppInfo().TemporaryPath,
                                            [this](const QString& code) { OpenEntryFromList(Launcher::ListSource::MapEntry, code); });
    connectControls();
}

frmMain::~frmMain() = default;

void frmMain::connectControls()
{
    connect(m_nav, &NavPanel::groupActivated, this, &frmMain::ShowGroupButtons);
    connect(m_nav, &NavPanel::buttonClicked, this, &frmMain::NavigationButtonChosen);
    connect(m_area, &WorkArea::hostEvent, this, &frmMain::onHostEvent);
    connect(m_splitter, &DragSplitter::released, this, &frmMain::LayoutWorkArea);
    connect(m_title->Button(0), &QToolButton::clicked, this, &QWidget::close);
    connect(m_title->Button(1), &QToolButton::clicked, this, &frmMain::LockScreen);
    connect(m_title->Button(2), &QToolButton::clicked, this, [this] { bCommon::ShowHelp(m_context.config->HelpFileName()); });
    connect(m_lock, &LockOverlay::unlockRequested, this, &frmMain::UnlockScreen);
    connect(m_lock, &LockOverlay::exitRequested, this, &QWidget::close);
    connect(m_positionBar->Toggle(), &QToolButton::clicked, this, [this] { SetNavigationVisible(!m_panelShown); });
    connect(m_positionBar->AlertButton(), &QToolButton::clicked, this, [this] { ShowAlertWindow(); });
    connect(m_positionBar->PasswordLink(), &LinkLabel::clicked, this, &frmMain::ShowPasswordDialog);
    connect(m_positionBar->AboutLink(), &LinkLabel::clicked, this, &frmMain::ShowAboutDialog);
    // Only links 0 and 2 get targets in loadLinks; link 1 shows support text.
    for (int i : {0, 2}) {
        LinkLabel* link = m_bottom->Link(i);
        connect(link, &LinkLabel::clicked, this, [this, link] {
            // A link without a valid target does nothing when clicked.
            if (link->Target().isValid())
                m_openUrl(link->Target());
        });
    }
}

void frmMain::Load()
{
    clsConfig* config = m_context.config;
    AppSystem* system = m_context.system;
    // A std::exception from any step shows a warning, and the steps after it are skipped.
    try {
        setWindowTitle(config->Caption());
        // The login session's user name is used before the one in the application info.
        const QString user = m_login ? m_login->UserName() : system->AppInfo().UserName;
        m_positionBar->Operator()->setText(QStringLiteral("登录用户名：") + user);
        QLabel* period = m_positionBar->Period();
        period->setText(QStringLiteral("当前会计期间：") + system->SystemSetting(12, 1).Value);
        period->setVisible(bCommon::IsTrue(config->XML().Value(QStringLiteral("//configuration/system/settings/displayperiod"))));
        LoadNavigationGroups();
        WriteLog(QStringLiteral("frmain 应用主题..."), LogKind::Progress);
        system->Theme().Apply(this);
        WriteLog(QStringLiteral("frmain 加载图标..."), LogKind::Progress);
        loadPictures();
        loadLinks();
        // Runs last; it reads the stored width and lays out the body.
        restorePanelWidth();
    } catch (const std::exception& e) {
        DialogService::Current().Show(DialogIcon::Warning, QStringLiteral("错误:"),
                                      QStringLiteral("加载主窗体时发生错误,原因:") + QString::fromStdString(e.what()));
    }
}

void frmMain::loadPictures()
{
    AppSystem& system = *m_context.system;
    // Each picture replaces the built-in art only when its file is found.
    if (const QString logo = WorkbenchArt::FindPicture(system, QStringLiteral("\\logo.gif")); !logo.isEmpty())
        m_title->SetLogo(QPixmap(logo));
    if (const QString lock = WorkbenchArt::FindPicture(system, QStringLiteral("\\piclogin.gif")); !lock.isEmpty())
        m_lock->SetDialogPicture(QPixmap(lock));
    const QString title = WorkbenchArt::FindPicture(system, QStringLiteral("\\title.gif"));
    // A file that does not load gives a null pixmap, which falls back to the caption as title
    // text, the same as a missing file.
    const QPixmap picture = title.isEmpty() ? QPixmap() : QPixmap(title);
    if (picture.isNull())
        m_title->SetTitleText(m_context.config->Caption());
    else
        m_title->SetTitlePicture(picture);
}

void frmMain::loadLinks()
{
    const clsConfig& config = *m_context.config;
    // Configured values take precedence; the defaults above fill in what is missing.
    const QString subject = config.Subject().isEmpty() ? kDefaultSubject : config.Subject();
    const QString web = systemValue(config, QStringLiteral("webhome"));
    LinkLabel* webLink = m_bottom->Link(0);
    webLink->setText(subject + QStringLiteral("(") + (web.isEmpty() ? kDefaultWebText : web) + QStringLiteral(")"));
    // fromUserInput also takes a bare host name and adds a scheme.
    webLink->SetTarget(QUrl::fromUserInput(web.isEmpty() ? kDefaultWebTarget : web));
    const QString support = systemValue(config, QStringLiteral("LxMessage"));
    m_bottom->Link(1)->setText(support.isEmpty() ? kDefaultSupportText : support);
    const QString mail = systemValue(config, QStringLiteral("mailto"));
    // The setting holds only the address; the "mailto:" scheme is put in front here.
    m_bottom->Link(2)->SetTarget(QUrl(mail.isEmpty() ? kDefaultMailTarget : QStringLiteral("mailto:") + mail));
}

void frmMain::restorePanelWidth()
{
    // Closing stores the width less 60 twips; adding them back keeps the width from shrinking
    // with every run.
    const QString stored = UserSettings::Get(settingsApplication(), kSection, QStringLiteral("navpanel_width"));
    // With nothing stored the default width stays; a stored 3540 gives 3600.
    if (!stored.trimmed().isEmpty())
        m_splitterLeft = static_cast<int>(bCommon::NumericValue(stored)) + 60;
    layoutBody();
}

QString frmMain::settingsApplication() const
{
    // Settings are kept under the configured caption, so configurations with different captions
    // keep separate settings.
    return m_context.config->Caption();
}

void frmMain::LoadNavigationGroups()
{
    const int topLength = MenuModel::TopLevelLength(m_context.system->Setting(12, QStringLiteral("menubm")).Value);
    WriteLog(QStringLiteral("frmain 正在读取菜单记录集..."), LogKind::Progress);
    const QList<NavGroupRow> groups = m_menus->Groups(topLength);
    WriteLog(QStringLiteral("frmain 加载模块大类..."), LogKind::Progress);
    // Painting is switched off while all groups are added, then on again.
    m_nav->setUpdatesEnabled(false);
    for (const NavGroupRow& group : groups)
        m_nav->AddGroup(group.caption, group.key, LoadMenuIcon(group.menuCode, 1));
    m_nav->setUpdatesEnabled(true);
    WriteLog(QStringLiteral("frmain 恢复默认的导航项目..."), LogKind::Progress);
    // Without groups there is nothing to restore.
    if (m_nav->GroupCount() == 0)
        return;
    const QString active = UserSettings::Get(settingsApplication(), kSection, QStringLiteral("NavPaneActiveItem"));
    // A remembered key that no longer exists, or none at all, falls back to the first group.
    const int remembered = active.isEmpty() ? -1 : m_nav->FindGroup(active);
    m_nav->SetActiveGroup(remembered >= 0 ? remembered : 0);
    // Three visible items when nothing is stored.
    m_nav->SetVisibleItems(static_cast<int>(
        bCommon::NumericValue(UserSettings::Get(settingsApplication(), kSection, QStringLiteral("NavPaneVisibleItems"), QStringLiteral("3")))));
}

void frmMain::ShowGroupButtons(const QString& category)
{
    ClearNavigationItems(true);
    const QList<NavButtonRow> rows = m_menus->Buttons(category);
    const QString remembered = UserSettings::Get(settingsApplication(), kSection, QStringLiteral("_ButTag") + category);
    QList<int> candidates;
    for (const NavButtonRow& row : rows) {
        const int index = m_nav->AddButton(QStringLiteral("  ") + row.menuName, row.menuCode, LoadMenuIcon(row.menuCode.trimmed(), 1));
        // The remembered caption goes to the front, so it is tried first and the rest keep their
        // order: with A, B, C and B remembered, the order is B, A, C.
        if (!remembered.isEmpty() && m_nav->ButtonCaption(index).trimmed() == remembered)
            candidates.prepend(index);
        else
            candidates.append(index);
    }
    // The remembered button, else the first one; either only when the operator may open it and
    // it starts no add-in.
    const auto chosen = std::find_if(candidates.cbegin(), candidates.cend(),
                                     [this](int index) { return m_launcher->MayOpenUnasked(m_nav->ButtonTag(index)); });
    if (chosen != candidates.cend()) {
        // Checking the button and calling NavigationButtonChosen opens it as a click would; when
        // no candidate may be opened unasked, nothing is checked or opened.
        m_nav->Button(*chosen)->setChecked(true);
        NavigationButtonChosen(*chosen);
    }
}

void frmMain::NavigationButtonChosen(int index)
{
    const QString tag = m_nav->ButtonTag(index);
    OpenMenuEntry(tag, Launcher::FromNavigation, m_nav->ButtonCaption(index).trimmed(), tag.trimmed());
    // Saves the last part of the position line under the active group, which ShowGroupButtons
    // later compares with the button captions.
    UserSettings::Save(settingsApplication(), kSection, QStringLiteral("_ButTag") + m_nav->ActiveCaption(), lastPositionName());
}

QString frmMain::lastPositionName() const
{
    const QString line = m_positionBar->Position()->text();
    const qsizetype arrow = line.lastIndexOf(QStringLiteral("->"));
    // "Sales -> Orders -> Entry" gives "Entry"; a line without "->" is used whole.
    return (arrow >= 0 ? line.mid(arrow + 2) : line).trimmed();
}

void frmMain::ClearNavigationItems(bool buttons)
{
    try {
        // true clears the panel's buttons, false clears the map; a std::exception from either
        // becomes an error dialog.
        if (buttons) {
            m_nav->ClearButtons();
            return;
        }
        m_map->Clear();
    } catch (const std::exception& e) {
        DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误："), QStringLiteral("发生错误。原因：") + QString::fromStdString(e.what()));
    }
}

QPixmap frmMain::LoadMenuIcon(const QString& code, int type)
{
    return m_icons->LoadMenuIcon(code, type);
}

bool frmMain::LoadNavigationMap(const QString& code)
{
    ClearNavigationItems(false);
    return m_map->LoadNavigationMap(code);
}

bool frmMain::LoadReportMenu(const QString& code)
{
    const bool listed = m_reports->LoadReportMenu(code);
    // The report area and its splitter are shown only when the menu listed something.
    m_area->ShowReportArea(listed);
    // Above the map drawn before it.
    m_area->ReportSplitter()->raise();
    m_area->ReportArea()->raise();
    return listed;
}

bool frmMain::OpenMenuEntry(const QString& code, int mode, const QString& name, const QString& keyCode)
{
    return m_launcher->OpenMenuEntry(code, mode, name, keyCode);
}

void frmMain::OpenEntryFromList(Launcher::ListSource source, const QString& code)
{
    m_launcher->OpenEntryFromList(source, code);
}

bool frmMain::CreateTabHost(int program, MenuKind kind, const QString& name)
{
    return m_area->CreateTabHost(program, kind, name);
}

bool frmMain::ClearHosts()
{
    return m_area->ClearHosts();
}

void frmMain::SaveNavigationSettings()
{
    // Nothing is saved when no group is active.
    if (m_nav->ActiveGroup() < 0)
        return;
    const QString application = settingsApplication();
    UserSettings::Save(application, kSection, QStringLiteral("NavPaneActiveItem"), m_nav->ActiveKey());
    UserSettings::Save(application, kSection, QStringLiteral("NavPaneVisibleItems"), QString::number(m_nav->VisibleItems()));
    UserSettings::Save(application, kSection, QStringLiteral("_ButTag") + m_nav->ActiveCaption(), lastPositionName());
}

void frmMain::ShowStatusMessage(const QString& text)
{
    m_bottom->Message()->setText(text);
}

QString frmMain::StatusMessage() const
{
    return m_bottom->Message()->text();
}

QString frmMain::PositionText() const
{
    return m_positionBar->Position()->text();
}

QLabel* frmMain::PeriodLabel() const
{
    return m_positionBar->Period();
}

void frmMain::ShowHostMessage(const QString& text)
{
    // Goes through the context's status callback; nothing is shown when it is not set.
    if (m_context.showStatus)
        m_context.showStatus(text);
}

void frmMain::UnloadHost(bool unload)
{
    // A host's close request acts on the selected tab of the work area.
    m_area->CloseSelectedTab(unload);
}

void frmMain::onHostEvent(const HostEvent& event)
{
    // This window is the event target here, so host messages and unload requests are handled by
    // ShowHostMessage and UnloadHost.
    HandleHostEvent(*this, m_context, event);
}

void frmMain::LayoutWorkArea(int x)
{
    try {
        const QScreen* screen = this->screen();
        // x is the splitter's left in twips; with the panel shown it is kept at least one eighth
        // of the screen width, so on a screen 28800 twips wide 2000 becomes 3600, and any x is
        // capped at kMaxPanelWidth.
        const int eighth = screen ? Twips::FromPixels(screen->geometry().width()) / 8 : 0;
        if (m_panelShown && x < eighth)
            x = eighth;
        if (x > kMaxPanelWidth)
            x = kMaxPanelWidth;
        const int height = m_body->height();
        if (m_panelShown) {
            // Only a shown panel changes the remembered splitter position and moves the panel and
            // splitter.
            m_splitterLeft = x;
            m_splitter->setGeometry(Twips::ToPixels(x), 0, Twips::ToPixels(kSplitterWidth), height);
            m_nav->setGeometry(Twips::ToPixels(kPanelLeft), 0, Twips::ToPixels(x), height);
        }
        const int left = x + kSplitterWidth;
        const int width = Twips::FromPixels(m_body->width()) - left - 2 * kPanelLeft + 30;
        const int margin = 1;  // 15 twips
        // The work area starts right of the splitter; a width of zero or less keeps its current
        // width.
        m_area->setGeometry(Twips::ToPixels(left), margin, width > 0 ? Twips::ToPixels(width) : m_area->width(),
                            std::max(height - 2 * margin, 0));
        m_area->raise();
    } catch (const std::exception&) {
        // Layout failures leave the window as it was.
    }
}

void frmMain::layoutBody()
{
    // With the panel hidden, x is chosen so that x + kSplitterWidth equals kPanelLeft, which puts
    // the work area at the panel's usual left edge.
    LayoutWorkArea(m_panelShown ? m_splitterLeft : kPanelLeft - kSplitterWidth);
}

void frmMain::SetNavigationVisible(bool shown)
{
    m_panelShown = shown;
    m_nav->setVisible(shown);
    m_splitter->setVisible(shown);
    m_positionBar->SetPanelShown(shown);
    layoutBody();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize) {
        // Painting is held back while the body's children move, so the new layout paints once.
        setUpdatesEnabled(false);
        layoutBody();
        setUpdatesEnabled(true);
    }
    return QWidget::eventFilter(watched, event);
}

QList<QWidget*> frmMain::hostWindows() const
{
    QList<QWidget*> windows;
    // Only direct children: the host windows ShowAlertWindow creates with this window as parent.
    for (frmEdit* window : findChildren<frmEdit*>(QString(), Qt::FindDirectChildrenOnly))
        windows << window;
    return windows;
}

void frmMain::setFrameEnabled(bool enabled)
{
    // The lock overlay is not in the list, so it stays enabled while the frame is locked.
    for (QWidget* part : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_positionBar), m_body, static_cast<QWidget*>(m_bottom)})
        part->setEnabled(enabled);
}

void frmMain::LockScreen()
{
    // Taken first, while the frame is enabled and the host windows are still shown.
    const QPixmap capture = bCommon::CaptureWindow(this, true, 0, 0, width(), height());
    // Nothing behind the veil may take the keyboard, and the host windows go out of sight.
    setFrameEnabled(false);
    for (QWidget* window : hostWindows()) {
        if (window->isVisible()) {
            m_hiddenWindows << window;
            window->hide();
        }
    }
    // A password typed for an earlier unlock must not unlock again.
    m_lock->Password()->clear();
    m_lock->Lock(capture);
}

bool frmMain::lockPasswordAccepted()
{
    QLineEdit* password = m_lock->Password();
    // Without a login session no password is accepted.
    if (m_login && m_login->CheckPassword(password->text()))
        return true;
    DialogService::Current().Show(DialogIcon::Warning, QStringLiteral("提示："), QStringLiteral("请录入正确的用户密码! "));
    // Focus and selection return to the password so the operator can type it again.
    password->setFocus();
    password->selectAll();
    return false;
}

void frmMain::UnlockScreen()
{
    if (!lockPasswordAccepted())
        return;
    m_lock->Unlock();
    setFrameEnabled(true);
    // Windows deleted while the screen was locked have null QPointers and are skipped.
    for (const QPointer<QWidget>& window : std::as_const(m_hiddenWindows)) {
        if (window)
            window->show();
    }
    m_hiddenWindows.clear();
}

bool frmMain::Locked() const
{
    return m_lock->IsLocked();
}

bool frmMain::ShowAlertWindow()
{
    auto* window = new frmEdit(m_context, this);
    // On failure the window has already closed itself and is deleted through WA_DeleteOnClose.
    if (!window->InitHostWindow(0, QStringLiteral("预警"), MenuKind::AlertList, QVariant(), nullptr, 0))
        return false;
    bCommon::ShowMaximized(window);
    window->raise();
    return true;
}

void frmMain::ShowPasswordDialog()
{
    // Without a login session there is no password to change, so no dialog opens.
    if (!m_login)
        return;
    frmPass dialog(*m_context.system, *m_login, this);
    m_runDialog(dialog);
}

void frmMain::ShowAboutDialog()
{
    frmAbout dialog(*m_context.config, *m_context.system, this);
    m_runDialog(dialog);
}

void frmMain::SetAlertButton(bool pressed)
{
    m_positionBar->AlertButton()->setChecked(pressed);
}

bool frmMain::confirmClose()
{
    // Whoever stands at the locked screen sees no question about the operator's edits.
    if (Locked() && !lockPasswordAccepted())
        return false;
    if (!m_area->ConfirmUnsavedEdits())
        return false;
    // Every host window goes before the shutdown, also those the lock screen hid.
    for (QWidget* window : hostWindows()) {
        // A host window that refuses to close stops the shutdown; windows closed before it stay
        // closed.
        if (!window->close())
            return false;
    }
    return true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // After one accepted close, further close events pass straight through.
    if (m_closed) {
        event->accept();
        return;
    }
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    SaveNavigationSettings();
    // Stored 60 twips short; restorePanelWidth adds them back.
    UserSettings::Save(settingsApplication(), kSection, QStringLiteral("navpanel_width"),
                       QString::number(Twips::FromPixels(m_nav->width()) - 60));
    ClearHosts();
    // The hosts go while the database they use is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_closed = true;
    event->accept();
    // The shutdown callback, when set, runs last.
    if (m_shutDown)
        m_shutDown();
}
