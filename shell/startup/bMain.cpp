/*
 * Runs the program's start-up as a fixed sequence of steps: configuration, logging, component
 * system, the first add-in group, database, system and login session, login window, splash, the
 * second add-in group, workbench, splash timer and alert window. Main returns true only when every
 * step succeeded and the workbench is running. Otherwise it reports the failed step, closes what
 * was opened and calls ShutDown. ShutDown releases the owned objects in a fixed order and is safe
 * to call again, because each step checks and resets its member. StartupWindows supplies every
 * window, so tests can replace them.
 */
#include "bMain.h"

#include "StartupWindows.h"
#include "platform/component/ComponentSystem.h"
#include "platform/database/ConnectionSettings.h"
#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"
#include "platform/dialogs/DialogService.h"
#include "platform/log/LogService.h"
#include "platform/log/LogWriter.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "shell/addins/StartupAddins.h"
#include "shell/common/bCommon.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

const char* const kAccountSetColumns[] = {"zt_account", "zt_addrb", "zt_addrg", "zt_addrr", "zt_attrib", "zt_code",
                                          "zt_coname", "zt_database", "zt_eaddrr", "zt_ename", "zt_fax", "zt_fr",
                                          "zt_mail", "zt_phone", "zt_tax", "zt_name"};

}  // namespace

// An empty folder or name falls back to the running executable's folder and its file name without
// suffixes.
bMain::bMain(StartupWindows& windows, DialogService& dialogs, const QString& programFolder, const QString& programName)
    : m_windows(windows),
      m_dialogs(dialogs),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      m_programName(programName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : programName)
{
}

bMain::~bMain()
{
    // After an earlier ShutDown, every member is already null and this call does nothing.
    ShutDown();
}

QString bMain::ResolveAppPath(const QString& name) const
{
    // An absolute name is returned trimmed. A relative one is placed in the program folder.
    return bCommon::IsAbsolutePath(name) ? name.trimmed() : bCommon::InFolder(m_programFolder, name);
}

template <typename T>
std::unique_ptr<T> bMain::create(const char* identifier, ErrorInfo* error)
{
    const QString name = QString::fromLatin1(identifier);
    TypedObject<T> created = m_components->CreateAs<T>(name, QStringLiteral("%1 的类型不对").arg(name));
    if (!created) {
        *error = m_components->LastError();
        return nullptr;
    }
    created.object.release();
    return std::unique_ptr<T>(created.typed);
}

bool bMain::Main()
{
    // m_step collects the step texts, which the error dialog reports; both fields are reset for
    // each run.
    m_step.clear();
    m_failure = {};
    // What a window or a component throws stops the start-up like a failure of its step.
    try {
        if (runSteps() == Outcome::Running)
            return true;
    } catch (const std::exception& e) {
        m_failure.Message = QString::fromStdString(e.what());
    }
    // Only failures recorded in m_failure get this dialog. Steps that show their own message
    // (configuration, opening the database, AppSystem::Init) or end in a cancelled login return
    // GaveUp with m_failure empty, so no second dialog appears.
    if (!m_failure.IsEmpty()) {
        m_step += QStringLiteral(";错误原因:") + m_failure.Message;
        if (m_splashShown)
            m_windows.CloseSplash();
        m_dialogs.Show(DialogIcon::Critical, QStringLiteral("错误:"), QStringLiteral("主程序执行过程中发生错误\n\n") + m_step);
    }
    // m_workbenchLoaded is set before LoadWorkbench is called, so a throw inside it still closes a
    // partly built workbench here.
    if (m_workbenchLoaded)
        m_windows.CloseWorkbench();
    ShutDown();
    return false;
}

bMain::Outcome bMain::runSteps()
{
    // 1-2: configuration (the help file is read from it where help is shown).
    const QString configFile = ResolveAppPath(m_programName + QStringLiteral(".exe.Config"));
    // For example, a program named "orvel" in folder F reads F/orvel.exe.Config. On failure the
    // configuration is reset, so ShutDown never calls Clear on it.
    m_config = std::make_unique<clsConfig>();
    if (!m_config->Init(configFile)) {
        m_dialogs.Show(DialogIcon::Critical, QStringLiteral("错误："), QStringLiteral("程序错误，初始化参数文件") + configFile + QStringLiteral("出错!"));
        m_config.reset();
        return Outcome::GaveUp;
    }

    step(QStringLiteral("初始化Log配置.."));
    m_logWriter = std::make_unique<LogWriter>();
    m_logService = std::make_unique<LogService>();
    m_logService->SetDialogs(&m_dialogs);
    m_logService->LoadSettings(m_config->ConfigFileName());
    m_logService->Attach(m_programName, m_logWriter.get());
    // Both callbacks read the members only when the logger asks, and check for null, so lines
    // written before login or after ShutDown resets the members carry empty values.
    m_logger = std::make_unique<Logger>(*m_logService, [this] { return m_config ? m_config->Subject() : QString(); },
                                        [this] { return m_login ? m_login->UserName() : QString(); });
    Logger::Install(m_logger.get());
    warnAboutReadablePassword();
    m_components = std::make_unique<ComponentSystem>(m_programFolder);

    step(QStringLiteral("正在运行<初始化插件>..."));
    // The first add-in group runs before the database exists, with an empty user name.
    RunStartupAddins(100, m_config->XML(), *m_components, {m_config->ConfigFileName(), m_programFolder, m_config->Caption()}, QString());

    step(QStringLiteral("正在初始化数据库..."));
    if (!openDatabase())
        return Outcome::GaveUp;

    step(QStringLiteral("正在初始化系统..."));
    if (!initSystem())
        return Outcome::GaveUp;
    fillSessionValues();
    WriteLog(QStringLiteral("系统正常启动,登录操作"), LogKind::Progress);

    step(QStringLiteral("正在用户设置.."));
    m_windows.RunLogin(*this);
    // Lets events left by the closed login dialog be handled before the outcome is read.
    QCoreApplication::processEvents();
    if (!login())
        return Outcome::GaveUp;
    writeLoginLine();
    m_login->BeginSession();
    // Reloaded after BeginSession, so the account-set values reflect the started session.
    LoadAccountSet();

    WriteLog(QStringLiteral("加载splash窗体中..."), LogKind::Progress);
    step(QStringLiteral("正在加载显示Splash窗体.."));
    m_windows.ShowSplash(*this);
    m_splashShown = true;
    QCoreApplication::processEvents();

    step(QStringLiteral("正在运行<加载插件>..."));
    StartupAddinContext context{m_config->ConfigFileName(), m_programFolder, m_config->Caption()};
    // The second add-in group also receives the period, the account-set name and the logged-in
    // user.
    context.CurrentPeriod = m_system->Period(m_system->SystemCode(12), 0).Value;
    context.AccountSetName = m_system->UserInfo().Value(QStringLiteral("zt_name"));
    RunStartupAddins(101, m_config->XML(), *m_components, context, m_login->UserName());

    WriteLog(QStringLiteral("加载主工作窗体中..."), LogKind::Progress);
    step(QStringLiteral("正在加载主程序(main)..."));
    m_workbenchLoaded = true;
    if (!m_windows.LoadWorkbench(*this)) {
        m_windows.CloseSplash();
        return Outcome::GaveUp;
    }
    WriteLog(QStringLiteral("显示主工作台..."), LogKind::Progress);
    step(QStringLiteral("显示主工作台..."));
    m_windows.ShowWorkbench();

    const int delay = m_config->SplashDelay();
    // A positive delay starts the splash's own timer; zero or less closes the splash at once.
    if (delay > 0)
        m_windows.StartSplashTimer(delay);
    else
        m_windows.CloseSplash();
    showAlertWindow();
    return Outcome::Running;
}

bool bMain::openDatabase()
{
    // Each platform object is created by its component identifier, and a wrong type counts as a
    // failure.
    m_database = create<Database>("zuZiduDarereDadoda.Database", &m_failure);
    if (!m_database)
        return false;
    // A database that cannot be opened always tells the operator why, whichever check fails.
    if (!m_database->Open(m_config->ConfigFileName(), true) || !m_database->IsOpen()) {
        m_dialogs.Show(DialogIcon::Critical, QStringLiteral("错误"), m_database->LastError().Message);
        return false;
    }
    return true;
}

bool bMain::initSystem()
{
    m_login = create<LoginSession>("zuZiduDarereDadoda.LoginSession", &m_failure);
    if (!m_login)
        return false;
    m_system = create<AppSystem>("zuZiduDarereDadoda.AppSystem", &m_failure);
    if (!m_system)
        return false;
    // The session and the system are both created before either is initialised, and both receive
    // the same database.
    m_login->Init(m_database.get());
    if (!m_system->Init(m_database.get(), 0)) {
        m_dialogs.Show(DialogIcon::Warning, QStringLiteral("提示："), m_system->LastError().Message);
        return false;
    }
    // An office made by an older version is brought up to date before anyone works in it.
    ErrorInfo error;
    QStringList held;
    // Reasons the upgrade held back are collected in held and logged below. A false result stops
    // start-up.
    if (!SchemaUpgrade::Run(*m_database, nullptr, &held, &error)) {
        m_dialogs.Show(DialogIcon::Critical, QStringLiteral("错误"), error.Message);
        return false;
    }
    // A step the office's data holds back does not stop the work; the run log keeps the reason.
    for (const QString& reason : held)
        WriteLog(reason, LogKind::Progress, QStringLiteral("数据库升级"));
    // Loaded here too, so that the login log lines name the account set they log in to.
    LoadAccountSet();
    return true;
}

void bMain::warnAboutReadablePassword()
{
    const QString file = m_config->ConfigFileName();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The warning is written only when group or other users may read the file and the file names a
    // database password.
    if ((QFile::permissions(file) & others) && ConnectionSettings::NamesPassword(file))
        WriteLog(QStringLiteral("配置文件%1中有数据库密码，且其他用户可以读取：请改用 service 和密码文件，或只让运行程序的用户读取该文件").arg(file), LogKind::Progress);
}

void bMain::fillSessionValues()
{
    AppInfoData& info = m_system->AppInfo();
    info.AppPath = m_programFolder;
    info.Caption = m_config->Caption();
    info.ConfigFileName = m_config->ConfigFileName();
    // A missing setting means <program folder>/temp/; otherwise macros are expanded and the result
    // is resolved like any configured path.
    const QVariant temporary = m_config->XML().Value(QStringLiteral("/configuration/system/temporarypath"));
    // The same rule as every configured path: a relative one (and an empty one) is in the program folder.
    info.TemporaryPath = temporary.isNull() ? m_programFolder + QStringLiteral("/temp/")
                                            : ResolveAppPath(bCommon::ExpandMacros(temporary.toString()));

    const QString theme = m_config->XML().Value(QStringLiteral("/configuration/system/settings/theme")).toString();
    const QString folder = m_programFolder + QStringLiteral("/themes/") + theme;
    // The theme loads only when it is named and its folder exists under the program's themes
    // folder.
    if (!theme.isEmpty() && QFileInfo(folder).isDir())
        m_system->Theme().Load(theme, folder);
}

bool bMain::login()
{
    const QString user = m_login->UserName();
    // A cancelled login leaves the session not logged in, and the name decides which of the two
    // log lines is written.
    if (!m_login->LoggedIn()) {
        // A cancelled login leaves no user name; a refused one keeps the name that was tried.
        WriteLog(user.isEmpty() ? QStringLiteral("操作员已取消登录") : QStringLiteral("操作员") + user + QStringLiteral("登录失败"), LogKind::Progress);
        return false;
    }
    WriteLog(QStringLiteral("操作员") + user + QStringLiteral("成功登录") + m_system->UserInfo().Value(QStringLiteral("zt_name")), LogKind::Progress);
    // A logged-in session with an empty user name is still treated as cancelled.
    if (user.isEmpty()) {
        WriteLog(QStringLiteral("操作员已取消登录"), LogKind::Progress);
        return false;
    }
    return true;
}

void bMain::writeLoginLine()
{
    // The current time is asked of the database in its own SQL dialect. Any error is cleared at
    // once, so a failed query only leaves the time empty in the line.
    const QVariant now = m_database->Execute(QStringLiteral("select ") + m_database->SqlFunction(QStringLiteral("getdate()")), 1).Value();
    m_database->ClearError();
    const QString version = bCommon::ProgramVersion();
    const QString installed = UserSettings::Get(m_config->Caption(), QStringLiteral("main"), QStringLiteral("ISVERSION"));
    WriteActionLog(QStringLiteral("成功登录[") + m_system->UserInfo().Value(QStringLiteral("zt_name")) + QStringLiteral("]！")
                       + QStringLiteral("登录时间:") + now.toString() + QLatin1Char(' ') + QStringLiteral("主控台版本:") + version
                       + QStringLiteral(" 安装版本:") + installed,
                   0);
}

void bMain::showAlertWindow()
{
    const QString tips = UserSettings::Get(m_config->Caption(), QStringLiteral("settings"), QStringLiteral("tipsshow"), QStringLiteral("0"));
    // The setting defaults to "0". Any value whose integer part is not zero, for example "1",
    // skips the alert window, while "0.5" truncates to 0 and shows it.
    if (static_cast<int>(tips.trimmed().toDouble()) != 0)
        return;
    // The alert button stays pressed only when the host started.
    m_windows.SetAlertButton(m_windows.OpenAlertWindow(*this));
}

void bMain::LoadAccountSet()
{
    if (!m_database || !m_system)
        return;
    // Only the first row by zt_code is used. An error or an empty table leaves the earlier values
    // in UserInfo unchanged.
    DbRecordset rs = m_database->Execute(QStringLiteral("select top 1 * from sysdatabase order by zt_code"), 1).Recordset();
    if (m_database->LastError().IsEmpty() && !rs.Eof()) {
        for (const char* column : kAccountSetColumns) {
            const QString name = QString::fromLatin1(column);
            m_system->UserInfo().SetValue(name, rs.Field(name).toString());
        }
    }
    rs.Close();
    // The recordset is closed and the error cleared on every path, so a failed query never leaves
    // an error for the next database call.
    m_database->ClearError();
}

void bMain::ShowStatus(const QString& text, bool suppress)
{
    // Does nothing when suppressed or before the system exists; empty text shows the prompt
    // followed by the wait text.
    if (suppress || !m_system)
        return;
    const QString prompt = m_system->Text(QStringLiteral("main"), QStringLiteral("/mdimain/statusbar/prompt"), QStringLiteral("【Tarvel软件】"));
    m_windows.ShowStatusMessage(text.isEmpty()
                                    ? prompt + m_system->Text(QStringLiteral("main"), QStringLiteral("/mdimain/statusbar/wait"), QStringLiteral("Ready..."))
                                    : prompt + text);
}

void bMain::release(const QString& name, std::function<void()> drop)
{
    // The object is dropped before the observer is told, so the observer sees each name only after
    // that object is gone.
    drop();
    if (m_releaseObserver)
        m_releaseObserver(name);
}

void bMain::ShutDown()
{
    // The logout is written while the logger and the session still exist.
    if (m_login && !m_login->UserName().isEmpty()) {
        WriteActionLog(QStringLiteral("正在注销用户并退出系统！"), 0);
        m_login->Logout();
    }
    if (m_database)
        release(QStringLiteral("Database"), [this] { m_database.reset(); });
    if (m_login)
        release(QStringLiteral("LoginSession"), [this] { m_login.reset(); });
    if (m_system)
        release(QStringLiteral("AppSystem"), [this] { m_system.reset(); });
    // Logging is released after the database, session and system, so their teardown can still log.
    // The logger is uninstalled first if it is still current, so no caller is left with a deleted
    // logger.
    if (m_logService) {
        release(QStringLiteral("LogWriter"), [this] {
            if (Logger::Current() == m_logger.get())
                Logger::Install(nullptr);
            m_logger.reset();
            m_logService.reset();
            m_logWriter.reset();
        });
    }
    if (m_config) {
        release(QStringLiteral("clsConfig"), [this] {
            m_config->Clear();
            m_config.reset();
        });
    }
    // The component system goes last, after every object created through it is gone.
    m_components.reset();
}
