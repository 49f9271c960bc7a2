/*
 * Drives bMain start-up and shutdown end to end in a temporary program folder holding a generated
 * configuration file and office database. FakeWindows stands in for every window and
 * ScriptedDialogs records message boxes. Each test arranges files and a scripted login, runs Main,
 * then checks three traces: the ordered window calls, the names reported through the release
 * observer, and the run-log texts. SetUp points the registry folder into the temporary directory
 * and registers the platform component file before any bMain is built.
 */
#include "platform/component/ComponentSystem.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "shell/startup/StartupWindows.h"
#include "shell/startup/bMain.h"
#include "tests/support/RunLogFiles.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// QCoreApplication keeps a reference to argc, so the count and the argument array are
// namespace-scope objects built before app, and all three live for the whole test binary.
int argc = 1;
char name[] = "bmain_test";
char* argv[] = {name, nullptr};
QCoreApplication app(argc, argv);

// Records the windows start-up asks for; the login is whatever the test scripts.
class FakeWindows : public StartupWindows {
public:
    // Called from RunLogin with the session bMain owns; the default does nothing to it, so the
    // session keeps whatever state it started in.
    std::function<void(LoginSession&)> login = [](LoginSession&) {};
    // failSplash and failAlert make ShowSplash and OpenAlertWindow throw std::runtime_error, whose
    // what() text the tests expect inside bMain's error dialog; alertStarts is the value
    // OpenAlertWindow returns.
    bool failSplash = false;
    bool failAlert = false;
    bool alertStarts = true;
    // Every override appends its entry before doing anything else, so a step that throws is still
    // recorded; tests compare this list with exact sequences.
    QStringList calls;

    void RunLogin(bMain& main) override
    {
        calls << QStringLiteral("login");
        // main.Login() is dereferenced without a check, so bMain must have created its session
        // before it calls RunLogin.
        login(*main.Login());
    }
    void ShowSplash(bMain&) override
    {
        calls << QStringLiteral("splash");
        if (failSplash)
            throw std::runtime_error("no picture");
    }
    bool LoadWorkbench(bMain&) override
    {
        calls << QStringLiteral("load workbench");
        return true;
    }
    void ShowWorkbench() override { calls << QStringLiteral("show workbench"); }
    void CloseWorkbench() override { calls << QStringLiteral("close workbench"); }
    // The delay is part of the entry, e.g. splashdelay 1500 in the configuration yields "splash
    // timer 1500".
    void StartSplashTimer(int ms) override { calls << QStringLiteral("splash timer %1").arg(ms); }
    void CloseSplash() override { calls << QStringLiteral("close splash"); }
    bool OpenAlertWindow(bMain&) override
    {
        calls << QStringLiteral("alert");
        if (failAlert)
            throw std::runtime_error("no host");
        return alertStarts;
    }
    // The bool is formatted as a number, so the entries read "alert button 1" or "alert button 0".
    void SetAlertButton(bool pressed) override { calls << QStringLiteral("alert button %1").arg(pressed); }
    void ShowStatusMessage(const QString& message) override { calls << QStringLiteral("status ") + message; }
};

// Sets the name first and then checks the password on the session; with a wrong password the
// session stays not logged in.
void loginAs(LoginSession& session, const QString& user, const QString& password)
{
    session.SetUserName(user);
    session.CheckPassword(password);
}

class bMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must run before ComponentSystem and every bMain, so that registry files end up under
        // m_dir, which QTemporaryDir removes after each test.
        qputenv("ORVEL_REGISTRY_DIR", m_dir.filePath(QStringLiteral("registry")).toUtf8());
        ComponentSystem components(m_dir.path());
        // The macro supplies the platform component file path; a failed registration aborts the
        // test and reports the component system's last error.
        ASSERT_TRUE(components.Register(QStringLiteral(ORVEL_PLATFORM_FILE))) << components.LastError().Message.toStdString();
    }

    // Writes the program's configuration file: the database element sits before <system>, and the
    // caller's XML goes inside <system> after the fixed caption and subject. An empty system
    // string gives a configuration with no settings block.
    void writeConfig(const QString& system, const QString& database = QStringLiteral("<database driver=\"jet\" file=\"data/office.db\"/>"))
    {
        QFile f(m_dir.filePath(QStringLiteral("OrvelMain.exe.Config")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // %1 takes database and %2 takes system, following the order of the arguments to arg.
        f.write(QStringLiteral("<?xml version=\"1.0\"?><configuration>%1<system><caption>货运</caption><subject>示范</subject>%2</system></configuration>")
                    .arg(database, system).toUtf8());
    }

    void createOffice()
    {
        Database db;
        ErrorInfo error;
        // Builds the office database as SQLite at the path the default <database> element names
        // relative to the program folder. It then fills the standard data with user admin and
        // password secret, which the scripted logins use.
        ASSERT_TRUE(OfficeDatabase::Create(db, ConnectionSettings::Sqlite(m_dir.filePath(QStringLiteral("data/office.db"))), false, {}, &error)) << error.Message.toStdString();
        ASSERT_TRUE(StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error)) << error.Message.toStdString();
    }

    QStringList logTexts() const { return RunLogTexts(m_dir.path()); }

    // Runs Main; returns the objects ShutDown released, in order.
    QStringList run(bool expectRunning)
    {
        // The program name given here is the stem of the configuration file name that writeConfig
        // uses.
        bMain main(m_windows, m_dialogs, m_dir.path(), QStringLiteral("OrvelMain"));
        QStringList released;
        // Each released object name is appended in the order ShutDown or the failure path releases
        // it.
        main.SetReleaseObserver([&released](const QString& name) { released << name; });
        // When expectRunning is false, Main has already given up and released what it built, so
        // ShutDown is not called again and the list holds what the failure path freed.
        EXPECT_EQ(main.Main(), expectRunning);
        if (expectRunning)
            main.ShutDown();
        return released;
    }

    QTemporaryDir m_dir;
    FakeWindows m_windows;
    ScriptedDialogs m_dialogs;
};

TEST_F(bMainTest, StartupGivesUpWithTheRightMessage)
{
    const QString configFile = m_dir.filePath(QStringLiteral("OrvelMain.exe.Config"));
    // Each case sets up one broken start, then checks the single dialog shown, the objects
    // released and that no window was asked for.
    const struct {
        const char* situation;
        std::function<void()> arrange;
        DialogRequest shown;
        QStringList released;
    } cases[] = {
        {"configuration missing", [] {},
         {DialogIcon::Critical, QStringLiteral("错误："), QStringLiteral("程序错误，初始化参数文件") + configFile + QStringLiteral("出错!")}, {}},
        {"configuration not XML",
         [&] {
             // An unterminated document: the file exists but cannot be parsed, and the dialog
             // matches the one for a missing file.
             QFile f(configFile);
             f.open(QIODevice::WriteOnly);
             f.write("<configuration><system>");
         },
         {DialogIcon::Critical, QStringLiteral("错误："), QStringLiteral("程序错误，初始化参数文件") + configFile + QStringLiteral("出错!")}, {}},
        {"database missing", [&] { writeConfig(QString()); },
         {DialogIcon::Critical, QStringLiteral("错误"), QStringLiteral("数据库文件不存在: ") + m_dir.filePath(QStringLiteral("data/office.db"))},
         {QStringLiteral("Database"), QStringLiteral("LogWriter"), QStringLiteral("clsConfig")}},
        {"database without system tables",
         [&] {
             // An empty file at the database path passes the missing-file check but has no system
             // tables. The dialog is then a warning whose text only has to be non-empty.
             QDir(m_dir.path()).mkpath(QStringLiteral("data"));
             QFile f(m_dir.filePath(QStringLiteral("data/office.db")));
             f.open(QIODevice::WriteOnly);
         },
         {DialogIcon::Warning, QStringLiteral("提示："), QString()},
         {QStringLiteral("Database"), QStringLiteral("LoginSession"), QStringLiteral("AppSystem"), QStringLiteral("LogWriter"), QStringLiteral("clsConfig")}},
    };
    for (const auto& c : cases) {
        // Cases share the fixture's folder and fakes, so only the dialogs are cleared. Files from
        // earlier cases stay and each arrange step overwrites what it needs, which makes the order
        // of the cases matter: the last case relies on the configuration the third one wrote.
        m_dialogs.Clear();
        c.arrange();
        const QStringList released = run(false);
        ASSERT_EQ(m_dialogs.Requests().size(), 1) << c.situation;
        const DialogRequest& shown = m_dialogs.Requests().at(0);
        EXPECT_EQ(shown.icon, c.shown.icon) << c.situation;
        EXPECT_EQ(shown.title, c.shown.title) << c.situation;
        // An empty expected text means the exact message is not fixed, only that some message was
        // shown.
        if (!c.shown.text.isEmpty())
            EXPECT_EQ(shown.text, c.shown.text) << c.situation;
        else
            EXPECT_FALSE(shown.text.isEmpty()) << c.situation;
        EXPECT_EQ(released, c.released) << c.situation;
        // Every failure here happens before the login window, so FakeWindows records nothing.
        EXPECT_TRUE(m_windows.calls.isEmpty()) << c.situation;
    }
    EXPECT_TRUE(logTexts().isEmpty());  // nothing reached the log before the system was up
}

TEST_F(bMainTest, LoginCancelledOrRefusedEndsTheProgram)
{
    createOffice();
    writeConfig(QString());
    // An empty user name stands for a cancelled login. The second script gives a wrong password,
    // which leaves the session not logged in.
    m_windows.login = [](LoginSession& s) { s.SetUserName(QString()); };
    run(false);
    m_windows.login = [](LoginSession& s) { loginAs(s, QStringLiteral("admin"), QStringLiteral("wrong")); };
    run(false);
    // Both runs stop right after login, with no splash or workbench call after it.
    EXPECT_EQ(m_windows.calls, (QStringList{QStringLiteral("login"), QStringLiteral("login")}));
    // The logoff action record appears only after the refused user, not after the cancelled run.
    EXPECT_EQ(logTexts(), (QStringList{QStringLiteral("系统正常启动,登录操作"), QStringLiteral("操作员已取消登录"),
                                       QStringLiteral("系统正常启动,登录操作"), QStringLiteral("操作员admin登录失败"),
                                       QStringLiteral("<log><progid>0</progid><user>admin</user><message>正在注销用户并退出系统！</message></log>")}));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_F(bMainTest, ASuccessfulStartRunsEveryStepInOrder)
{
    createOffice();
    // splashdelay becomes the splash-timer argument, and an empty temporarypath resolves to the
    // program folder with a trailing slash.
    writeConfig(QStringLiteral("<settings><splashdelay>1500</splashdelay></settings><temporarypath></temporarypath>"));
    LoginSession* session = nullptr;
    m_windows.login = [&session](LoginSession& s) {
        session = &s;
        loginAs(s, QStringLiteral("admin"), QStringLiteral("secret"));
    };
    {
        bMain main(m_windows, m_dialogs, m_dir.path(), QStringLiteral("OrvelMain"));
        QStringList released;
        main.SetReleaseObserver([&released](const QString& name) { released << name; });
        ASSERT_TRUE(main.Main());
        // A successful start runs login, splash, workbench load and show, then passes the splash
        // delay to the timer and opens the alert window. Because alertStarts is true, the alert
        // button is set pressed.
        EXPECT_EQ(m_windows.calls, (QStringList{QStringLiteral("login"), QStringLiteral("splash"), QStringLiteral("load workbench"),
                                                QStringLiteral("show workbench"), QStringLiteral("splash timer 1500"),
                                                QStringLiteral("alert"), QStringLiteral("alert button 1")}));
        const AppInfoData& info = main.System()->AppInfo();
        EXPECT_EQ(info.AppPath, m_dir.path());
        EXPECT_EQ(info.Caption, QStringLiteral("货运"));
        EXPECT_EQ(info.ConfigFileName, m_dir.filePath(QStringLiteral("OrvelMain.exe.Config")));
        EXPECT_EQ(info.TemporaryPath, m_dir.path() + QStringLiteral("/"));  // present but empty: the program folder
        // zt_name in the user information is the account set name that the standard data provides.
        EXPECT_EQ(main.System()->UserInfo().Value(QStringLiteral("zt_name")), QStringLiteral("默认账套"));

        m_windows.calls.clear();
        // ShowStatus prefixes a bracketed product title, and an empty message shows the idle text
        // instead. Passing true as the second argument produced no window call at all.
        main.ShowStatus(QStringLiteral("保存单据成功！"));
        main.ShowStatus(QString());
        main.ShowStatus(QStringLiteral("x"), true);
        // The idle text is the standard installation's Chinese one.
        EXPECT_EQ(m_windows.calls, (QStringList{QStringLiteral("status 【Tarvel软件】保存单据成功！"), QStringLiteral("status 【Tarvel软件】就绪")}));

        // The release order is fixed: database, session, system, log writer, then configuration.
        main.ShutDown();
        EXPECT_EQ(released, (QStringList{QStringLiteral("Database"), QStringLiteral("LoginSession"), QStringLiteral("AppSystem"),
                                         QStringLiteral("LogWriter"), QStringLiteral("clsConfig")}));
    }
    const QStringList log = logTexts();
    // Seven entries: two login texts, one logon action record whose time and install version vary,
    // three progress texts, and the logoff record ShutDown writes.
    ASSERT_EQ(log.size(), 7);
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("系统正常启动,登录操作"), QStringLiteral("操作员admin成功登录默认账套")}));
    // Only the prefix and suffix are compared because the login time sits between them.
    EXPECT_TRUE(log.at(2).startsWith(QStringLiteral("<log><progid>0</progid><user>admin</user><message>成功登录[默认账套]！登录时间:")))
        << log.at(2).toStdString();
    EXPECT_TRUE(log.at(2).endsWith(QStringLiteral(" 主控台版本:1.0.0 安装版本:</message></log>"))) << log.at(2).toStdString();
    EXPECT_EQ(log.mid(3), (QStringList{QStringLiteral("加载splash窗体中..."), QStringLiteral("加载主工作窗体中..."), QStringLiteral("显示主工作台..."),
                                       QStringLiteral("<log><progid>0</progid><user>admin</user><message>正在注销用户并退出系统！</message></log>")}));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_F(bMainTest, AlertWindowAndSplashDelayFollowTheSettings)
{
    createOffice();
    writeConfig(QString());
    m_windows.login = [](LoginSession& s) { loginAs(s, QStringLiteral("admin"), QStringLiteral("secret")); };
    // The setting is saved under the caption writeConfig puts in <system>, in the settings
    // section. With tipsshow 1 the start ends after the splash closes and no alert window is
    // opened. No splashdelay is configured, so the splash closes at once instead of on a timer.
    UserSettings::Save(QStringLiteral("货运"), QStringLiteral("settings"), QStringLiteral("tipsshow"), QStringLiteral("1"));
    run(true);
    EXPECT_EQ(m_windows.calls.mid(3), (QStringList{QStringLiteral("show workbench"), QStringLiteral("close splash")}));

    m_windows.calls.clear();
    // With the alert window not starting, OpenAlertWindow returns false and the button is set
    // unpressed.
    m_windows.alertStarts = false;
    UserSettings::Save(QStringLiteral("货运"), QStringLiteral("settings"), QStringLiteral("tipsshow"), QStringLiteral("0"));
    run(true);
    EXPECT_EQ(m_windows.calls.mid(5), (QStringList{QStringLiteral("alert"), QStringLiteral("alert button 0")}));
}

TEST_F(bMainTest, AnUnexpectedFailureNamesTheStep)
{
    createOffice();
    writeConfig(QString());
    m_windows.login = [](LoginSession& s) { loginAs(s, QStringLiteral("admin"), QStringLiteral("secret")); };
    // The splash step throws. Main catches it, shows one critical dialog naming the step with the
    // exception text, and releases all five objects.
    m_windows.failSplash = true;
    const QStringList released = run(false);
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0),
              (DialogRequest{DialogIcon::Critical, QStringLiteral("错误:"),
                             QStringLiteral("主程序执行过程中发生错误\n\n正在加载显示Splash窗体..;错误原因:no picture")}));
    EXPECT_EQ(m_windows.calls, (QStringList{QStringLiteral("login"), QStringLiteral("splash")}));
    EXPECT_EQ(released.size(), 5);
    // The session was logged in, so the logoff record is written on the failure path too.
    EXPECT_EQ(logTexts().last(), QStringLiteral("<log><progid>0</progid><user>admin</user><message>正在注销用户并退出系统！</message></log>"));
}

// A failure after the workbench loaded closes it (and its hosts) before any object it uses goes.
TEST_F(bMainTest, ALateFailureClosesTheWorkbenchBeforeTheRelease)
{
    createOffice();
    writeConfig(QString());
    m_windows.login = [](LoginSession& s) { loginAs(s, QStringLiteral("admin"), QStringLiteral("secret")); };
    m_windows.failAlert = true;
    {
        bMain main(m_windows, m_dialogs, m_dir.path(), QStringLiteral("OrvelMain"));
        // Releases go into the same call list, so their order relative to the window closing can
        // be checked.
        main.SetReleaseObserver([this](const QString& name) { m_windows.calls << QStringLiteral("release ") + name; });
        EXPECT_FALSE(main.Main());
    }
    // close splash appears twice: once in the normal flow before the alert, and again in the
    // cleanup after the throw. close workbench follows it, and only then come the releases.
    EXPECT_EQ(m_windows.calls.mid(3), (QStringList{QStringLiteral("show workbench"), QStringLiteral("close splash"), QStringLiteral("alert"),
                                                   QStringLiteral("close splash"), QStringLiteral("close workbench"), QStringLiteral("release Database"),
                                                   QStringLiteral("release LoginSession"), QStringLiteral("release AppSystem"),
                                                   QStringLiteral("release LogWriter"), QStringLiteral("release clsConfig")}));
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0).text, QStringLiteral("主程序执行过程中发生错误\n\n显示主工作台...;错误原因:no host"));
}

// The temporary folder follows the rule of every configured path; the unpacker of the map
// documents would take a relative one from the root of the file system.
TEST_F(bMainTest, TheTemporaryPathIsTakenFromTheProgramFolder)
{
    createOffice();
    m_windows.login = [](LoginSession& s) { loginAs(s, QStringLiteral("admin"), QStringLiteral("secret")); };
    const QString folder = m_dir.path();
    // A missing element gives temp/ under the program folder. Relative values are trimmed, their
    // backslashes become slashes, and they are joined to the folder without a trailing slash.
    // Absolute values are kept, and an empty element gives the folder itself with a slash.
    const struct {
        const char* element;
        QString expected;
    } cases[] = {
        {"", folder + "/temp/"},
        {"<temporarypath>tmp</temporarypath>", folder + "/tmp"},
        {"<temporarypath> tmp\\cache </temporarypath>", folder + "/tmp/cache"},
        {"<temporarypath>/var/cache/orvel</temporarypath>", "/var/cache/orvel"},
        {"<temporarypath></temporarypath>", folder + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        writeConfig(QString::fromUtf8(c.element));
        // A new bMain per case, built on the same folder, reads the configuration written just
        // before it.
        bMain main(m_windows, m_dialogs, folder, QStringLiteral("OrvelMain"));
        ASSERT_TRUE(main.Main());
        EXPECT_EQ(main.System()->AppInfo().TemporaryPath, c.expected);
    }
}

// A configuration that names a password is noted in the run log when others may read it; the
// password itself never reaches the log.
TEST_F(bMainTest, APasswordOthersMayReadIsNotedInTheRunLog)
{
    createOffice();
    // Every case keeps the local database element and adds a central connection; only the central
    // element differs between cases.
    const QString jet = QStringLiteral("<database driver=\"jet\" file=\"data/office.db\"/>");
    const struct {
        const char* name;
        QString database;
        QFileDevice::Permissions permissions;
        bool warned;
    } cases[] = {
        {"password, 0644", jet + "<central driver=\"pgsql\" host=\"h\" name=\"c\" password=\"Geheim-7\"/>",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {"password, 0640", jet + "<central driver=\"pgsql\" host=\"h\" name=\"c\" password=\"Geheim-7\"/>",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup, true},
        {"password, 0600", jet + "<central driver=\"pgsql\" host=\"h\" name=\"c\" password=\"Geheim-7\"/>",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner, false},
        {"ODBC password, 0644", jet + "<central driver=\"mssql\" odbc=\"Driver=x;Uid=u;PWD=Geheim-7\"/>",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {"service, 0644", jet + "<central driver=\"pgsql\" service=\"central\"/>",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, false},
    };
    const QString configFile = m_dir.filePath(QStringLiteral("OrvelMain.exe.Config"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log folder is removed between cases, so the count below sees only this case's
        // entries.
        QDir(m_dir.filePath(QStringLiteral("log"))).removeRecursively();
        writeConfig(QString(), c.database);
        // Exactly one warning is expected when group or other users may read a file whose central
        // connection carries a password, either as an attribute or inside the ODBC string.
        // Owner-only permission, or a connection that names a service, gives none.
        ASSERT_TRUE(QFile::setPermissions(configFile, c.permissions));
        // The default login script leaves no user, so Main stops after login; the warning has to
        // be logged before that point.
        run(false);  // nobody logs in
        const QStringList texts = logTexts();
        ASSERT_FALSE(texts.isEmpty());
        const qsizetype warnings = std::count_if(texts.begin(), texts.end(), [](const QString& t) { return t.contains(QStringLiteral("其他用户可以读取")); });
        EXPECT_EQ(warnings, c.warned ? 1 : 0) << texts.join('\n').toStdString();
        // The password text must not appear in any log entry, whether a warning was written or
        // not.
        EXPECT_FALSE(texts.join('\n').contains(QStringLiteral("Geheim-7")));
    }
}

TEST_F(bMainTest, ResolveAppPath)
{
    // Relative paths are trimmed, single or doubled backslashes become single slashes, and the
    // result is joined to the program folder. Drive-letter, UNC and absolute paths come back
    // unchanged apart from trimming.
    bMain main(m_windows, m_dialogs, QStringLiteral("/opt/orvel"), QStringLiteral("OrvelMain"));
    EXPECT_EQ(main.ResolveAppPath(QStringLiteral(" OrvelMain.exe.Config ")), QStringLiteral("/opt/orvel/OrvelMain.exe.Config"));
    EXPECT_EQ(main.ResolveAppPath(QStringLiteral("conf\\\\a.Config")), QStringLiteral("/opt/orvel/conf/a.Config"));
    EXPECT_EQ(main.ResolveAppPath(QStringLiteral(" C:\\a\\\\b.Config ")), QStringLiteral("C:\\a\\\\b.Config"));
    EXPECT_EQ(main.ResolveAppPath(QStringLiteral("\\\\server\\share\\a.Config")), QStringLiteral("\\\\server\\share\\a.Config"));
    EXPECT_EQ(main.ResolveAppPath(QStringLiteral("/etc/a.Config")), QStringLiteral("/etc/a.Config"));
    // With the root as program folder the join does not double the slash, so a.Config becomes
    // /a.Config.
    bMain atRoot(m_windows, m_dialogs, QStringLiteral("/"), QStringLiteral("OrvelMain"));
    EXPECT_EQ(atRoot.ResolveAppPath(QStringLiteral("a.Config")), QStringLiteral("/a.Config"));
}

}  // namespace
