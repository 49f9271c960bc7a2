/*
 * These tests run RunStartupAddins against the test add-in library, which is registered through
 * ComponentSystem. SetUp points the registry directory and the add-in journal into a temporary
 * folder using environment variables, and the test add-ins append a line to that journal for each
 * step they perform. A stage runs only the plugins marked "加载" whose style equals the stage
 * number, in config order. The log lines from each run go to m_writer's file, and error boxes are
 * recorded by ScriptedDialogs.
 */
#include "platform/component/ComponentSystem.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/log/LogService.h"
#include "platform/log/LogWriter.h"
#include "platform/xml/XmlDoc.h"
#include "shell/addins/StartupAddins.h"
#include "shell/log/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList readLines(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    // Skipping empty parts drops the entry after the final newline, and a file that cannot be
    // opened gives an empty list.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class StartupAddinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables are set before the library is registered.
        qputenv("ORVEL_REGISTRY_DIR", m_dir.filePath(QStringLiteral("registry")).toUtf8());
        qputenv("ORVEL_TEST_ADDIN_JOURNAL", journal().toUtf8());
        ASSERT_TRUE(m_components.Register(QStringLiteral(ORVEL_TEST_ADDIN_LIBRARY))) << m_components.LastError().Message.toStdString();
        m_service.SetDialogs(&m_dialogs);
        m_service.LoadSettings(m_dir.filePath(QStringLiteral("none.Config")));
        m_service.Attach(QStringLiteral("test"), &m_writer);
        // The global logger points at a member, so TearDown uninstalls it before the fixture is
        // destroyed.
        Logger::Install(&m_logger);
    }
    void TearDown() override { Logger::Install(nullptr); }

    QString journal() const { return m_dir.filePath(QStringLiteral("journal.txt")); }

    QTemporaryDir m_dir;
    // The component system looks in the directory of the test library.
    ComponentSystem m_components{QFileInfo(QStringLiteral(ORVEL_TEST_ADDIN_LIBRARY)).absolutePath()};
    ScriptedDialogs m_dialogs;
    LogService m_service;
    LogWriter m_writer;
    // The first lambda's text appears in every log line checked below.
    Logger m_logger{m_service, [] { return QStringLiteral("示范"); }, [] { return QStringLiteral("admin"); }};
};

XmlDoc configWith(const char* plugins)
{
    XmlDoc doc;
    // Wraps the given plugin elements in the config structure that RunStartupAddins reads.
    doc.LoadXml(QStringLiteral("<configuration><system><plugins>%1</plugins></system></configuration>").arg(QString::fromUtf8(plugins)));
    return doc;
}

TEST_F(StartupAddinsTest, RunsTheActiveAddinsOfTheStageInOrder)
{
    const XmlDoc config = configWith(
        "<plugin active=\"加载\"><style>100</style><classname>TestStartupAddins.Good</classname></plugin>"
        "<plugin active=\"不加载\"><style>100</style><classname>TestStartupAddins.Good</classname></plugin>"
        "<plugin active=\"加载\"><style>101</style><classname>TestStartupAddins.Good</classname></plugin>"
        "<plugin active=\"加载\"><style>100</style><classname>TestStartupAddins.Failing</classname></plugin>");
    // Of the four plugins, only the first and fourth match stage 100; the second is inactive and
    // the third belongs to stage 101. The third, fourth and fifth context fields appear in each
    // "Start" journal line.
    RunStartupAddins(100, config, m_components, {QString(), QString(), QStringLiteral("货运"), 202612, QStringLiteral("账套")},
                     QStringLiteral("admin"));
    EXPECT_EQ(readLines(journal()), (QStringList{QStringLiteral("Good Start 货运 202612 账套"), QStringLiteral("Good Run"),
                                                 QStringLiteral("Good Finish"), QStringLiteral("Failing Start 货运 202612 账套"),
                                                 QStringLiteral("Failing Run"), QStringLiteral("Failing Finish")}));
    const QStringList log = readLines(m_writer.CurrentFile());
    ASSERT_EQ(log.size(), 2);
    // Good produces one log line that names the plugin.
    EXPECT_TRUE(log.at(0).endsWith(QStringLiteral("\t48\t示范\t<log><progid>0</progid><user>admin</user><message>运行插件[Good]</message></log>")))
        << log.at(0).toStdString();
    // Failing still runs through Finish, but it adds a second log line and causes the only dialog.
    EXPECT_TRUE(log.at(1).endsWith(QStringLiteral("\t4\t示范\t数据不完整\\n\\n程序继续运行！"))) << log.at(1).toStdString();
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
}

TEST_F(StartupAddinsTest, AFailureEndsTheStageOnly)
{
    // Throwing stops after Start and Run, so it has no Finish, and the Good plugin after it in
    // stage 100 never runs.
    const XmlDoc config = configWith(
        "<plugin active=\"加载\"><style>100</style><classname>TestStartupAddins.Throwing</classname></plugin>"
        "<plugin active=\"加载\"><style>100</style><classname>TestStartupAddins.Good</classname></plugin>"
        "<plugin active=\"加载\"><style>101</style><classname>TestStartupAddins.Missing</classname></plugin>"
        "<plugin active=\"加载\"><style>101</style><classname>TestStartupAddins.Good</classname></plugin>");
    RunStartupAddins(100, config, m_components, {}, QString());
    // An empty context prints as empty texts and a zero.
    EXPECT_EQ(readLines(journal()), (QStringList{QStringLiteral("Throwing Start  0 "),
                                                 QStringLiteral("Throwing Run")}));
    // Stage 101 adds no journal lines, because Missing fails before Good is reached.
    RunStartupAddins(101, config, m_components, {}, QString());
    EXPECT_EQ(readLines(journal()).size(), 2);  // the missing identifier ended stage 101 before Good

    // Each failed stage produces exactly one error dialog, with the cause in the middle of its
    // text.
    ASSERT_EQ(m_dialogs.Requests().size(), 2);
    for (const DialogRequest& r : m_dialogs.Requests()) {
        EXPECT_EQ(r.title, QStringLiteral("错误："));
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("插件运行时发生错误，原因：")));
        EXPECT_TRUE(r.text.endsWith(QStringLiteral("\n\n主程序继续运行!")));
    }
    EXPECT_TRUE(m_dialogs.Requests().at(0).text.contains(QStringLiteral("run failed")));
    EXPECT_TRUE(m_dialogs.Requests().at(1).text.contains(QStringLiteral("TestStartupAddins.Missing")));
}

}  // namespace
