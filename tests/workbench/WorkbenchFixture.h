/*
 * Prepares everything a workbench window needs before a test builds one. That is an office
 * database with password "pw", the system object and login session of admin, a run log over
 * scripted dialogs, a configuration caption and a host context. The context's createHost makes a
 * new FakeHost for each call, all writing to one shared journal, and showStatus collects texts in
 * m_status. Tests call workbench() to build and load a fresh frmMain, may first rewrite the
 * configuration with useConfig(), and read the settings stored under the caption.
 */
#pragma once

#include "FakeHost.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "shell/config/clsConfig.h"
#include "shell/workbench/frmMain.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/TestRunLog.h"

#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

// An office database with the standard menus, the system object of operator "admin" (every
// right), a run log, scripted dialogs and embedded hosts that record their calls.
class WorkbenchFixture : public ::testing::Test {
protected:
    explicit WorkbenchFixture(TestEngine engine = TestEngine::Sqlite) : m_test(engine) {}

    void SetUp() override
    {
        // The application must exist before any widget is created.
        GuiApplication();
        CreateOffice(m_test.db(), m_test.settings(), QStringLiteral("pw"));
        ASSERT_TRUE(m_system.Init(&m_test.db(), 0)) << m_system.LastError().Message.toStdString();
        m_system.AppInfo().UserID = QStringLiteral("0001");
        m_system.AppInfo().UserName = QStringLiteral("admin");
        m_system.AppInfo().TemporaryPath = m_test.folder() + QStringLiteral("/temp");
        ASSERT_TRUE(m_login.Init(&m_test.db()));
        m_login.SetUserName(QStringLiteral("admin"));
        ASSERT_TRUE(m_login.CheckPassword(QStringLiteral("pw")));
        m_log = std::make_unique<TestRunLog>(m_dialogs, m_test.folder());
        m_config.SetCaption(QStringLiteral("工作台测试"));
        // Removes user settings left under this caption so that values remembered by earlier runs
        // don't change the workbench.
        QFile::remove(UserSettings::FileName(m_config.Caption()));
        m_context.system = &m_system;
        m_context.config = &m_config;
        m_context.createHost = [this](const QString& type) {
            m_hostTypes << type;
            // m_initResult and m_dirty are read when a host is made, so a test must set them
            // before the workbench asks for a host.
            m_host = new FakeHost(m_journal, m_initResult, m_dirty);
            m_host->setFocusPolicy(Qt::StrongFocus);  // as a host that shows a form takes the focus
            return m_host.data();
        };
        m_context.showStatus = [this](const QString& text) { m_status << text; };
    }
    void TearDown() override
    {
        // The workbench is destroyed while the log and the dialogs still exist.
        m_workbench.reset();
        m_log.reset();
    }

    frmMain& workbench()
    {
        // Each call replaces and destroys any workbench built before.
        m_workbench = std::make_unique<frmMain>(m_context);
        m_workbench->SetLogin(&m_login);
        m_workbench->SetShutDown([this] { ++m_shutDowns; });
        m_workbench->resize(1100, 700);
        m_workbench->Load();
        return *m_workbench;
    }
    // The configuration file with these elements inside <system> (the caption is kept).
    void useConfig(const QString& system)
    {
        const QString path = m_test.folder() + QStringLiteral("/OrvelMain.exe.Config");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The caption is kept, so the settings stay under the same name.
        file.write(QStringLiteral("<configuration><system><caption>%1</caption>%2</system></configuration>").arg(m_config.Caption(), system).toUtf8());
        file.close();
        ASSERT_TRUE(m_config.Init(path));
    }
    void run(const QString& sql)
    {
        m_test.db().Execute(sql, 1).Run();
        ASSERT_TRUE(m_test.db().LastError().IsEmpty()) << m_test.db().LastError().Message.toStdString();
    }
    void run(const QString& sql, const QVariantList& values)
    {
        m_test.db().Execute(sql, values).Run();
        ASSERT_TRUE(m_test.db().LastError().IsEmpty()) << m_test.db().LastError().Message.toStdString();
    }
    QString setting(const QString& key) const { return UserSettings::Get(m_config.Caption(), QStringLiteral("main"), key); }
    void remember(const QString& key, const QString& value) { UserSettings::Save(m_config.Caption(), QStringLiteral("main"), key, value); }
    QString log() const { return m_log->Text(); }

    TestDatabase m_test;
    AppSystem m_system;
    LoginSession m_login;
    clsConfig m_config;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TestRunLog> m_log;
    HostContext m_context;
    FakeHost::Journal m_journal;
    // Tracks the last host made; it turns null once that host is deleted.
    QPointer<FakeHost> m_host;
    QStringList m_hostTypes;
    QStringList m_status;
    bool m_initResult = true;  // what the next host's Py_Init answers
    bool m_dirty = false;      // whether the next host reports unsaved edits
    int m_shutDowns = 0;       // how often the workbench ran the program's shutdown
    std::unique_ptr<frmMain> m_workbench;
};
