/*
 * Gives bMain's start-up the program's real windows. RunLogin runs the login dialog, and a forced
 * password change when one is due. ShowSplash and the splash calls drive a splash window tracked
 * through a QPointer, because the splash deletes itself when it closes. LoadWorkbench builds the
 * owned workbench with a context whose callbacks reach back into bMain, and CloseWorkbench tears
 * it down. The alert and status calls do nothing before a workbench exists.
 */
#include "ShellWindows.h"

#include "bMain.h"
#include "platform/component/ComponentSystem.h"
#include "platform/hosts/EmbeddedHost.h"
#include "platform/system/LoginSession.h"
#include "shell/common/bCommon.h"
#include "shell/login/frmLogin.h"
#include "shell/login/frmPass.h"
#include "shell/splash/frmSplash.h"
#include "shell/workbench/frmMain.h"

#include <QCoreApplication>

ShellWindows::ShellWindows() = default;
ShellWindows::~ShellWindows() = default;

void ShellWindows::RunLogin(bMain& main)
{
    // The outcome is not returned by the dialog; it is read from the login session below.
    frmLogin dialog(*main.Config(), *main.System(), *main.Login());
    dialog.exec();
    LoginSession& session = *main.Login();
    if (!session.LoggedIn() || !session.MustChangePassword())
        return;
    // A new or reset password is changed before the operator works; without the change there is no login.
    frmPass change(*main.System(), session);
    change.exec();
    // If the session still requires a change after the dialog closes (for example, the operator
    // closed it without saving), the operator is logged out, so bMain's login check fails.
    if (session.MustChangePassword())
        session.Logout();
}

void ShellWindows::ShowSplash(bMain& main)
{
    m_splash = new frmSplash(*main.Config(), *main.System());
    // The timer is stopped so the splash stays up until StartSplashTimer or CloseSplash.
    m_splash->Timer().stop();
    m_splash->show();
}

bool ShellWindows::LoadWorkbench(bMain& main)
{
    HostContext context;
    context.system = main.System();
    context.config = main.Config();
    // Embedded hosts are components created by their identifier.
    context.createHost = [&main](const QString& hostType) -> EmbeddedHost* {
        std::unique_ptr<QObject> object = main.Components()->CreateObject(hostType);
        auto* host = qobject_cast<EmbeddedHost*>(object.get());
        // Ownership passes to the caller only when the created object is an EmbeddedHost. Any
        // other object is destroyed when the unique_ptr leaves scope, and nullptr is returned.
        if (host)
            object.release();
        return host;
    };
    context.showStatus = [&main](const QString& text) { main.ShowStatus(text); };
    m_workbench = std::make_unique<frmMain>(std::move(context));
    m_workbench->SetLogin(main.Login());
    // These callbacks hold a reference to main, so the bMain must outlive the workbench.
    m_workbench->SetShutDown([&main] { main.ShutDown(); });
    m_workbench->Load();
    return true;
}

void ShellWindows::ShowWorkbench()
{
    if (!m_workbench)
        return;
    bCommon::ShowMaximized(m_workbench.get());
}

void ShellWindows::CloseWorkbench()
{
    if (!m_workbench)
        return;
    m_workbench->ClearHosts();
    // Deletions posted while the hosts were cleared are carried out here, before the workbench
    // itself is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_workbench.reset();
}

void ShellWindows::StartSplashTimer(int ms)
{
    if (!m_splash)
        return;
    m_splash->Timer().setInterval(ms);
    m_splash->Timer().start();
}

void ShellWindows::CloseSplash()
{
    // m_splash becomes null once the splash deletes itself on close, so a second close does
    // nothing.
    if (m_splash)
        m_splash->close();
}

bool ShellWindows::OpenAlertWindow(bMain&)
{
    return m_workbench && m_workbench->ShowAlertWindow();
}

void ShellWindows::SetAlertButton(bool pressed)
{
    if (m_workbench)
        m_workbench->SetAlertButton(pressed);
}

void ShellWindows::ShowStatusMessage(const QString& message)
{
    if (m_workbench)
        m_workbench->ShowStatusMessage(message);
}
