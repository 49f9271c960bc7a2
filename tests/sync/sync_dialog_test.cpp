/*
 * Exercises the sync add-in's dialogs with a SQLite office and a PostgreSQL central server. SetUp
 * creates both databases, writes the office's configuration with a central element added, and
 * initialises the AppSystem on the office. Tests type the date range into the two kvTxt fields and
 * call RunClicked. They then check the messages recorded by ScriptedDialogs, the status label, the
 * progress bar and the office rows. A ClosingRun subclass checks that the dialog stays open during
 * a run, and the last test checks the add-in's names.
 */
#include "addins/sync/SyncDialog.h"
#include "addins/sync/clsDRData.h"
#include "addins/sync/clsSCData.h"
#include "addins/sync/frmDRData.h"
#include "addins/sync/frmSCData.h"

#include "CentralTables.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/system/AppSystem.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// An office on SQLite whose configuration file names a central server on PostgreSQL.
class SyncDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApplication();
        CreateOffice(m_local.db(), m_local.settings(), QStringLiteral("pw"));
        CreateCentral(m_central.db(), m_central.settings());
        writeCentral(m_central.settings());
        ASSERT_TRUE(m_system.Init(&m_local.db()));
        // The apostrophe in the user name must reach the zdr column of an imported note unchanged.
        m_system.AppInfo().UserName = QStringLiteral("王'五");
        m_system.AppInfo().OperationDate = QDate(2026, 4, 2);
    }

    void writeCentral(const ConnectionSettings& s)
    {
        // writeConfig rewrites the file from scratch, so each call starts from the plain office
        // configuration and ends with exactly one central element.
        const QString path = m_local.writeConfig();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        text.replace(QStringLiteral("</configuration>"),
                     QStringLiteral("<central driver=\"pgsql\" host=\"%1\" port=\"%2\" name=\"%3\" user=\"%4\"/></configuration>")
                         .arg(s.host)
                         .arg(s.port)
                         .arg(s.name, s.user));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        // The system reads the central server from this file, so later calls redirect it, for
        // example to a closed port.
        m_system.AppInfo().ConfigFileName = path;
    }

    void addCentralNote(const QString& number)
    {
        // The id is the number's length, 3 for "A-1"; each test adds at most one central note, so
        // ids cannot clash.
        m_central.db().Execute(QStringLiteral("insert into cnote (cnoteID, cnoteDate, cnoteNumber) values (?,?,?)"),
                               {number.size(), QDate(2026, 3, 5), number}).Run();
        ASSERT_TRUE(m_central.db().LastError().IsEmpty());
    }

    void type(SyncDialog& dialog, const QString& from, const QString& to)
    {
        dialog.kvTxt(0)->SetText(from);
        dialog.kvTxt(1)->SetText(to);
    }

    qint64 localNotes() { return m_local.db().Execute(QStringLiteral("select count(*) from cnote")).Value().toLongLong(); }

    TestDatabase m_local{TestEngine::Sqlite};
    TestDatabase m_central{TestEngine::Postgres};
    AppSystem m_system;
    ScriptedDialogs m_dialogs;
};

TEST_F(SyncDialogTest, ImportRunsOnlyWithTwoValidDatesAndAYes)
{
    addCentralNote(QStringLiteral("A-1"));
    frmDRData dialog;
    ASSERT_TRUE(dialog.Prepare(&m_system));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("数据导入"));
    EXPECT_EQ(dialog.btn(0)->text(), QStringLiteral("导入数据(&C)"));
    EXPECT_TRUE(dialog.kvTxt(0)->HelpEnabled());
    EXPECT_EQ(dialog.kvTxt(0)->DataKind(), 2);
    struct Case {
        const char* from;
        const char* to;
        DialogAnswer answer;
        const char* asked;  // the last message of the run
    };
    // Each case must stop before anything is imported: empty or blank dates, an impossible date,
    // an end date with SQL text appended, or a No to the confirmation. In the No case the
    // confirmation question is the last message.
    const Case refused[] = {
        {"", "2026-03-31", DialogAnswer::Yes, "开始操作日期、结束操作日期不能为空"},
        {"2026-03-01", " ", DialogAnswer::Yes, "开始操作日期、结束操作日期不能为空"},
        {"2026-02-30", "2026-03-31", DialogAnswer::Yes, "开始操作日期输入有误，请重新输入！"},
        {"2026-03-01", "2026-03-01' or '1'='1", DialogAnswer::Yes, "结束操作日期输入有误，请重新输入！"},
        {"2026-03-01", "2026-03-31", DialogAnswer::No, "是否导入数据？"},
    };
    for (const Case& c : refused) {
        m_dialogs.Clear();
        m_dialogs.Answer(c.answer);
        type(dialog, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        dialog.RunClicked();
        ASSERT_FALSE(m_dialogs.Requests().isEmpty());
        EXPECT_EQ(m_dialogs.Requests().last().text, QString::fromUtf8(c.asked)) << c.from << " " << c.to;
        EXPECT_EQ(localNotes(), 0);
        // A refused run leaves the status label at "*".
        EXPECT_EQ(dialog.lblmsg()->text(), QStringLiteral("*"));
    }

    m_dialogs.Clear();
    // An unpadded month is accepted as a valid date.
    type(dialog, QStringLiteral("2026-3-1"), QStringLiteral("2026-03-31"));
    dialog.RunClicked();
    EXPECT_EQ(dialog.lblmsg()->text(), QStringLiteral("数据导入成功！"));
    // After a successful run the progress bar is back at zero.
    EXPECT_EQ(dialog.ProgressBar1()->value(), 0);
    // The maker of an imported note is the AppInfo user name set in SetUp.
    EXPECT_EQ(m_local.db().Execute(QStringLiteral("select zdr from cnote where cnoteNumber='A-1'")).Value().toString(),
              QStringLiteral("王'五"));
}

TEST_F(SyncDialogTest, UploadFailureIsShownAndLeavesTheBarAtZero)
{
    // With the central line table gone, uploading the local note in range must fail.
    m_central.db().Execute(QStringLiteral("drop table cnoteMx")).Run();
    m_local.db().Execute(QStringLiteral("insert into cnote (cnoteID, cnoteDate, cnoteNumber) values (1, '2026-03-05', 'L-1')")).Run();
    frmSCData dialog;
    ASSERT_TRUE(dialog.Prepare(&m_system));
    type(dialog, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
    dialog.RunClicked();
    EXPECT_TRUE(dialog.lblmsg()->text().startsWith(QStringLiteral("错误，原因："))) << dialog.lblmsg()->text().toStdString();
    ASSERT_FALSE(m_dialogs.Requests().isEmpty());
    EXPECT_TRUE(m_dialogs.Requests().last().text.startsWith(QStringLiteral("上传数据时出错，原因：")));
    EXPECT_EQ(dialog.ProgressBar1()->value(), 0);
}

TEST_F(SyncDialogTest, UnreachableCentralServerIsReportedAndTheDialogNotShown)
{
    ConnectionSettings closed = m_central.settings();
    closed.port = 1;
    writeCentral(closed);
    frmSCData dialog;
    // Py_Init fails without showing the dialog and raises exactly one message: the prefix followed
    // by a reason.
    EXPECT_FALSE(dialog.Py_Init(&m_system));
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_TRUE(m_dialogs.Requests().first().text.startsWith(QStringLiteral("ConnData::")));
    EXPECT_GT(m_dialogs.Requests().first().text.size(), QStringLiteral("ConnData::").size());
    EXPECT_FALSE(dialog.isVisible());
}

// A run that tries to close its own dialog half-way.
class ClosingRun : public SyncDialog {
public:
    // The fourth text is what the status label shows after a successful run, as the test below
    // checks.
    ClosingRun() : SyncDialog({QStringLiteral("t"), QStringLiteral("r"), QStringLiteral("q"), QStringLiteral("ok"), QStringLiteral("f")}) {}
    bool visibleDuringRun = false;

protected:
    // Tries to close and reject the dialog between two progress steps, and records whether it was
    // still visible at that moment.
    SyncReport Exchange(Database&, const QDate&, const QDate&, SyncProgress progress) override
    {
        progress(1, 2);
        close();
        reject();
        visibleDuringRun = isVisible();
        progress(2, 2);
        SyncReport report;
        report.ok = true;
        return report;
    }
};

TEST_F(SyncDialogTest, DialogStaysOpenWhileARunIsInProgress)
{
    ClosingRun dialog;
    ASSERT_TRUE(dialog.Prepare(&m_system));
    dialog.show();
    type(dialog, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
    dialog.RunClicked();
    EXPECT_TRUE(dialog.visibleDuringRun);
    EXPECT_EQ(dialog.lblmsg()->text(), QStringLiteral("ok"));
    dialog.close();
    // Once the run has ended, closing works normally.
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SyncAddinTest, NamesComeFromTheCaptionParameterOrTheDefault)
{
    clsDRData import;
    clsSCData upload;
    EXPECT_EQ(import.Author(), QStringLiteral("Morvik软件"));
    EXPECT_EQ(upload.Author(), QStringLiteral("Morvik软件"));
    EXPECT_EQ(import.FriendlyName(), QStringLiteral("数据导入"));
    EXPECT_EQ(upload.Description(), QStringLiteral("数据上传"));
    // The caption is trimmed and used for both the description and the friendly name.
    upload.Parameters().Add(QStringLiteral("Caption"), QString(), QStringLiteral("  上传到总部 "));
    EXPECT_EQ(upload.Description(), QStringLiteral("上传到总部"));
    EXPECT_EQ(upload.FriendlyName(), QStringLiteral("上传到总部"));
    // A blank value under "caption" brings the default back, so the key is matched regardless of
    // case and the newer value replaces the older one.
    upload.Parameters().Add(QStringLiteral("caption"), QString(), QStringLiteral("   "));
    EXPECT_EQ(upload.FriendlyName(), QStringLiteral("数据上传"));
}

}  // namespace
