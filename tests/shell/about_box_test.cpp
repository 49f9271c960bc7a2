/*
 * Checks the about box frmAbout against an office database. It covers the version and title
 * labels, the office code in the description, the legal texts and logo taken from xt_texts, path
 * shortening, and the system information command. SetUp builds the office in a SQLite test
 * database, initialises m_system on it, and points the app path at a temporary folder. It then
 * sets the caption and removes that caption's user settings file, so an ISVERSION left by another
 * run cannot show. TestRunLog then collects what is logged. After each change to the texts or
 * settings, a test opens a new box and checks that one.
 */
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppSystem.h"
#include "platform/system/OfficeCode.h"
#include "shell/common/bCommon.h"
#include "shell/config/clsConfig.h"
#include "shell/login/frmAbout.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/TestRunLog.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("关于测试");

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApplication();
        CreateOffice(db(), m_test.settings(), QStringLiteral("secret"));
        ASSERT_TRUE(m_system.Init(&db(), 0));
        m_system.AppInfo().AppPath = m_dir.path();
        m_config.SetCaption(kCaption);
        // Without this removal, a saved ISVERSION would add 安装版本 to the first test's version
        // label.
        QFile::remove(UserSettings::FileName(kCaption));
        m_log = std::make_unique<TestRunLog>(m_dialogs, m_test.folder(), kCaption);
    }

    Database& db() { return m_test.db(); }
    void setText(const QString& path, const QString& text)
    {
        // Both values go through db().Quote. Because setText returns void, a failing ASSERT here
        // only returns from setText, and gtest then marks the test as failed.
        db().Execute(QStringLiteral("insert into xt_texts (section, tpath, ttext) values ('main', %1, %2)").arg(db().Quote(path), db().Quote(text)), 1)
            .Run();
        ASSERT_TRUE(db().LastError().IsEmpty());
    }
    std::unique_ptr<frmAbout> open() { return std::make_unique<frmAbout>(m_config, m_system, nullptr); }
    QString log() const { return m_log->Text(); }

    QTemporaryDir m_dir;
    TestDatabase m_test{TestEngine::Sqlite};
    AppSystem m_system;
    clsConfig m_config;
    ScriptedDialogs m_dialogs;
    // Built in SetUp once the caption and m_dialogs are ready. As the last member it is destroyed
    // first, before the dialogs and database it was given.
    std::unique_ptr<TestRunLog> m_log;
};

TEST_F(AboutBoxTest, VersionTitleCreditsAndTheInstalledVersion)
{
    const QString version = QStringLiteral("版本:") + bCommon::ProgramVersion();
    // The program version must be three numbers separated by dots.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(bCommon::ProgramVersion()).hasMatch());
    {
        auto about = open();
        EXPECT_EQ(about->Version()->text(), version);
        EXPECT_EQ(about->Title(0)->text(), kCaption);
        EXPECT_EQ(about->Title(1)->text(), kCaption);
        EXPECT_EQ(about->Credits()->text(), QStringLiteral("程序制作：Tarvel软件"));
        EXPECT_FALSE(about->Description()->text().contains(QStringLiteral("SQL Server")));  // a desktop database
        EXPECT_EQ(about->Path()->toolTip(), m_dir.path());
        EXPECT_FALSE(log().contains(QStringLiteral("安装版本：")));
    }
    // An ISVERSION setting for the caption adds the installed version to the label and to the log.
    // The /frmabout/title text replaces only the second title.
    UserSettings::Save(kCaption, QStringLiteral("main"), QStringLiteral("ISVERSION"), QStringLiteral("2026.12"));
    setText(QStringLiteral("/frmabout/title"), QStringLiteral("示范货运"));
    auto about = open();
    EXPECT_EQ(about->Version()->text(), version + QStringLiteral(" 安装版本: 2026.12"));
    EXPECT_EQ(about->Title(1)->text(), QStringLiteral("示范货运"));
    EXPECT_TRUE(log().contains(QStringLiteral("安装版本：2026.12")));
}

// An office of a network shows its code; a single office shows none.
TEST_F(AboutBoxTest, TheOfficeCodeIsShownWhenTheOfficeHasOne)
{
    EXPECT_FALSE(open()->Description()->text().contains(QStringLiteral("网点代码")));
    ErrorInfo error;
    ASSERT_TRUE(OfficeCode::Set(db(), QStringLiteral("BJ01"), &error)) << error.Message.toStdString();
    // The office code must be the last line of the description.
    EXPECT_TRUE(open()->Description()->text().endsWith(QStringLiteral("\n网点代码：BJ01"))) << open()->Description()->text().toStdString();
}

TEST_F(AboutBoxTest, TheLegalTextsOfTheLanguageTextsAreShown)
{
    {
        auto about = open();
        EXPECT_EQ(about->Legal()->text(), QStringLiteral("版权所有 (C) Tarvel软件"));
    }
    setText(QStringLiteral("/main/legalcopyright"), QStringLiteral("版权所有 2026 示范货运"));
    {
        auto about = open();
        EXPECT_EQ(about->Legal()->text(), QStringLiteral("版权所有 2026 示范货运"));
    }
    setText(QStringLiteral("/main/legaltrademarks"), QStringLiteral("示范® 是示范货运的注册商标"));
    auto about = open();
    EXPECT_EQ(about->Legal()->text(), QStringLiteral("版权所有 2026 示范货运\n示范® 是示范货运的注册商标"));
    EXPECT_FALSE(about->Legal()->isHidden());
}

TEST_F(AboutBoxTest, TheLogoFollowsTheConfiguredFileOrTheCredits)
{
    setText(QStringLiteral("/logo"), m_dir.filePath(QStringLiteral("missing.png")));
    {
        auto about = open();
        EXPECT_FALSE(about->Logo()->isHidden());  // the built-in logo: the credits name Tarvel
    }
    setText(QStringLiteral("/main/copyright"), QStringLiteral("示范软件公司"));
    {
        auto about = open();
        EXPECT_TRUE(about->Logo()->isHidden());
    }
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(m_dir.filePath(QStringLiteral("logo.png"))));
    // Updates the existing /logo row, because setText would insert a second row for the same path.
    db().Execute(QStringLiteral("update xt_texts set ttext=%1 where tpath='/logo'").arg(db().Quote(m_dir.filePath(QStringLiteral("logo.png")))), 1).Run();
    auto about = open();
    EXPECT_FALSE(about->Logo()->isHidden());
    // The configured picture is shown at its own 40×30 size.
    EXPECT_EQ(about->Logo()->pixmap().size(), QSize(40, 30));
}

TEST_F(AboutBoxTest, LongProgramFoldersAreShortenedButKeepTheirLastFolder)
{
    QLabel label;
    const QFontMetrics metrics = label.fontMetrics();
    const QString path = QStringLiteral("安装目录:/srv/installations/freight-office/releases/current/program");
    EXPECT_EQ(frmAbout::ShortenPath(path, metrics, 10000), path);
    // Half the full width forces the path to be shortened.
    const int width = metrics.horizontalAdvance(path) / 2;
    const QString shortened = frmAbout::ShortenPath(path, metrics, width);
    EXPECT_LE(metrics.horizontalAdvance(shortened), width);
    EXPECT_TRUE(shortened.endsWith(QStringLiteral("/program")));
    EXPECT_TRUE(shortened.contains(QStringLiteral("..")));
    // Even at a width of 1, the last folder after the final backslash is kept.
    EXPECT_EQ(frmAbout::ShortenPath(QStringLiteral("C:\\Program Files\\Freight\\bin"), metrics, 1).section(QLatin1Char('\\'), -1),
              QStringLiteral("bin"));
}

TEST_F(AboutBoxTest, SystemInformationStartsTheRegisteredToolOrSaysItIsUnavailable)
{
    auto about = open();
    // With no tool registered, the command returns false and raises exactly one message.
    EXPECT_FALSE(about->ShowSystemInformation());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0).text, QStringLiteral("此时系统信息不可用"));

    // A LocalMachine store rooted in the temporary folder registers /bin/true as the tool's path.
    // The command then returns true and adds no dialog.
    RegistryStore machine(RegistryRoot::LocalMachine, m_dir.path());
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    ASSERT_TRUE(machine.CreateKey(key)) << machine.LastError().Message.toStdString();
    ASSERT_TRUE(machine.SetValue(key, QStringLiteral("PATH"), RegistryValue::String(QStringLiteral("/bin/true"))))
        << machine.LastError().Message.toStdString();
    EXPECT_TRUE(about->ShowSystemInformation());
    EXPECT_EQ(m_dialogs.Requests().size(), 1);
}

}  // namespace
