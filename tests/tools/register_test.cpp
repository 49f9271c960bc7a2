/*
 * Runs the register subcommand of orvel-admin over a temporary program folder and checks what it
 * writes to the classes registry. SetUp copies three fixture libraries into the folder and one
 * more copy of TestPlain.so into Plugin/. run() starts the child without ORVEL_REGISTRY_DIR, so
 * the registry lands in registry/ under the given --dir, and it captures both stdout and stderr.
 * The tests then read that registry with RegistryStore and create a registered class through
 * ComponentSystem to show that the entries work.
 */
#include "platform/component/ComponentSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Folder of the built fixture libraries, fixed at compile time.
const QString kFixtures = QStringLiteral(ORVEL_TEST_COMPONENTS_DIR);

// A program folder with copies of the fixture libraries; Plugin/ holds a library that is no component.
class RegisterCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkdir("Plugin");
        for (const char* name : {"TestGood.so", "TestBadMetaData.so", "TestPlain.so"})
            ASSERT_TRUE(QFile::copy(QDir(kFixtures).filePath(name), m_folder.filePath(name)));
        ASSERT_TRUE(QFile::copy(QDir(kFixtures).filePath("TestPlain.so"), m_folder.filePath("Plugin/TestPlain.so")));
    }

    // out and err must not be null; an empty workingFolder leaves the child in the test's own
    // working folder.
    int run(const QStringList& args, QString* out, QString* err, const QString& workingFolder = {})
    {
        QProcess process;
        process.setWorkingDirectory(workingFolder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing the variable makes the child use the folder given with --dir rather than any
        // registry directory set in this environment.
        env.remove("ORVEL_REGISTRY_DIR");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ORVEL_ADMIN), QStringList{"register"} + args);
        EXPECT_TRUE(process.waitForFinished(30000));
        *out = QString::fromUtf8(process.readAllStandardOutput());
        *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QTemporaryDir m_folder;
};

TEST_F(RegisterCommandTest, RegistersEveryGoodLibraryAndReportsTheBrokenOne)
{
    QString out;
    QString err;
    // The exit code is 1 because TestBadMetaData.so fails, yet the three classes of TestGood.so
    // are still registered; TestPlain.so, in both of its places, adds no line to stdout.
    EXPECT_EQ(run({"--dir", m_folder.path()}, &out, &err), 1);
    EXPECT_EQ(out, "registered TestLib.Widget (TestGood.so)\n"
                   "registered TestLib.Gadget (TestGood.so)\n"
                   "registered TestLib.Phantom (TestGood.so)\n");
    EXPECT_EQ(err, "orvel-admin register: " + m_folder.filePath("TestBadMetaData.so")
                       + ": \"Classes\" must be an array\n");

    // Clears the variable in this process too, so the store below resolves to the folder's
    // registry/ just as the child's did.
    qunsetenv("ORVEL_REGISTRY_DIR");
    const RegistryStore classes(RegistryRoot::ClassesRoot, m_folder.path());
    EXPECT_EQ(classes.FileName(), m_folder.filePath("registry/HKEY_CLASSES_ROOT.json"));
    // The classes are listed in the same order in which register printed them.
    EXPECT_EQ(classes.SubKeys(""), QStringList({"TestLib.Widget", "TestLib.Gadget", "TestLib.Phantom"}));
    EXPECT_EQ(classes.Value("TestLib.Widget", "Library")->data, "TestGood.so");

    ComponentSystem components(m_folder.path());
    const std::unique_ptr<QObject> widget = components.CreateObject("TestLib.Widget");
    ASSERT_NE(widget, nullptr) << components.LastError().Message.toStdString();
    EXPECT_EQ(widget->objectName(), "Widget");
}

TEST_F(RegisterCommandTest, AFolderRelativeToTheWorkingFolderWorks)
{
    QString out;
    QString err;
    const QDir folder(m_folder.path());
    // The child runs in the parent of the folder and receives only the folder's last name, so
    // --dir has to resolve against the working folder.
    run({"--dir", folder.dirName()}, &out, &err, QFileInfo(folder.path()).absolutePath());
    EXPECT_TRUE(out.startsWith("registered TestLib.Widget (TestGood.so)\n")) << out.toStdString();
}

TEST_F(RegisterCommandTest, TheAddinsOfThePluginFolderAreRegisteredToo)
{
    // With the broken library removed and TestGood.so present only in Plugin/, the run exits 0 and
    // still registers the classes.
    QDir(m_folder.path()).remove("TestGood.so");
    QDir(m_folder.path()).remove("TestBadMetaData.so");
    ASSERT_TRUE(QFile::copy(QDir(kFixtures).filePath("TestGood.so"), m_folder.filePath("Plugin/TestGood.so")));
    QString out;
    QString err;
    EXPECT_EQ(run({"--dir", m_folder.path()}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("registered TestLib.Widget (TestGood.so)\n")) << out.toStdString();

    qunsetenv("ORVEL_REGISTRY_DIR");
    ComponentSystem components(m_folder.path());
    const std::unique_ptr<QObject> widget = components.CreateObject("TestLib.Widget");
    ASSERT_NE(widget, nullptr) << components.LastError().Message.toStdString();
    EXPECT_EQ(widget->objectName(), "Widget");
}

TEST_F(RegisterCommandTest, AMissingFolderIsAnError)
{
    QString out;
    QString err;
    // A folder that does not exist fails with exit code 1 and a message naming its full path.
    EXPECT_EQ(run({"--dir", m_folder.filePath("nowhere")}, &out, &err), 1);
    EXPECT_EQ(err, "orvel-admin register: no such folder: " + m_folder.filePath("nowhere") + "\n");
}

}  // namespace
