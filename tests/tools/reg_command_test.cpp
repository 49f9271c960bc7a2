/*
 * Drives the reg subcommand of the orvel-admin binary as a child process and checks its export and
 * import against registry stores kept in a temporary folder. SetUp sets ORVEL_REGISTRY_DIR to that
 * folder before any child starts, the child inherits it, and TearDown removes it again. run()
 * returns the exit code and, on request, the text of stderr. The tests write keys in-process with
 * clsRegistryAccess and read them back after the child has acted.
 */
#include "platform/registry/clsRegistryAccess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs orvel-admin reg with its registry stores in a temporary folder.
class RegCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("ORVEL_REGISTRY_DIR", m_dir.filePath("registry").toLocal8Bit());
    }
    void TearDown() override { qunsetenv("ORVEL_REGISTRY_DIR"); }

    int run(const QStringList& args, QString* err = nullptr)
    {
        QProcess process;
        // Waits up to 30 seconds; a timeout counts as a test failure, but the exit code is still
        // returned.
        process.start(QStringLiteral(ORVEL_ADMIN), QStringList{"reg"} + args);
        EXPECT_TRUE(process.waitForFinished(30000));
        if (err)
            *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QTemporaryDir m_dir;
};

TEST_F(RegCommandTest, ExportsAndImportsAKey)
{
    clsRegistryAccess reg;
    // The value holds quotes and an equals sign, so export followed by import must carry them
    // through unchanged.
    ASSERT_TRUE(reg.WriteString("HKLM\\Software\\Orvel", "path", "a=\"b\""));
    ASSERT_TRUE(reg.WriteDword("HKLM\\Software\\Orvel\\Sub", "n", 26));
    const QString all = m_dir.filePath("all.reg");
    const QString top = m_dir.filePath("top.reg");
    ASSERT_EQ(run({"export", "HKLM\\Software", all}), 0);
    // With --no-subkeys only the values of Orvel itself are exported, so the file must not mention
    // Sub.
    ASSERT_EQ(run({"export", "HKLM\\Software\\Orvel", top, "--no-subkeys"}), 0);
    QFile topFile(top);
    ASSERT_TRUE(topFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(topFile.readAll().contains("Sub"));

    // The whole Software key is deleted first, so the values read below can only come from
    // importing all.reg.
    ASSERT_TRUE(reg.KillKey("HKLM\\Software"));
    ASSERT_EQ(run({"import", all}), 0);
    EXPECT_EQ(reg.ReadString("HKLM\\Software\\Orvel", "path"), "a=\"b\"");
    EXPECT_EQ(reg.ReadDword("HKLM\\Software\\Orvel\\Sub", "n"), 26u);
}

TEST_F(RegCommandTest, FailuresGiveTheirReason)
{
    QString err;
    const QString taken = m_dir.filePath("taken.reg");
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a registry file");
    file.close();
    // taken.reg already exists and has no REGEDIT4 header, so it blocks an export and is also a
    // file that import must refuse.
    ASSERT_TRUE(clsRegistryAccess().CreateKey("HKCU\\K"));
    // Exit code 1 marks a command that ran and failed; 2 marks a usage error, either import with
    // no file or an unknown subcommand such as remove.
    const struct {
        QStringList args;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{"export", "HKCU\\K", taken}, 1, "exists already"},
        {{"export", "HKCU\\Missing", m_dir.filePath("m.reg")}, 1, "no such key"},
        {{"import", taken}, 1, "REGEDIT4"},
        {{"import"}, 2, "usage"},
        {{"remove", "HKCU\\K"}, 2, "usage"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags every failure inside the loop with the arguments of its case.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run(c.args, &err), c.exitCode);
        EXPECT_TRUE(err.contains(c.reason)) << err.toStdString();
    }
}

}  // namespace
