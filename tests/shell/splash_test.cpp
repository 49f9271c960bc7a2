/*
 * These tests check frmSplash, which reads its caption, background picture and splash alpha from a
 * config file and gets its user and version lines from the AppSystem. config() rewrites that file
 * for each case and re-initialises the single clsConfig member on it. TitleSizeFor is tested on
 * its own at the caption lengths where the size changes. The last test shows a real picture and
 * waits for the splash timer to close the window.
 */
#include "platform/system/AppSystem.h"
#include "shell/config/clsConfig.h"
#include "shell/splash/frmSplash.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApplication();
        CreateOffice(m_test.db(), m_test.settings(), QStringLiteral("pw"));
        ASSERT_TRUE(m_system.Init(&m_test.db(), 0));
    }

    clsConfig& config(const QString& system)
    {
        // Truncating replaces the previous case's config, so the same file and clsConfig are
        // reused for every case.
        QFile f(m_test.folder() + QStringLiteral("/OrvelMain.exe.Config"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral("<configuration><system>%1</system></configuration>").arg(system).toUtf8());
        f.close();
        m_config.Init(f.fileName());
        return m_config;
    }

    TestDatabase m_test{TestEngine::Sqlite};
    AppSystem m_system;
    clsConfig m_config;
};

TEST_F(SplashTest, TitleSizesFollowTheCaptionLength)
{
    const struct {
        int length;
        double points;
        int height;
    } cases[] = {{8, 21.75, 29}, {9, 16.75, 23}, {12, 16.75, 23}, {13, 14.75, 20}, {16, 14.75, 20}, {17, 12.75, 18}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(frmSplash::TitleSizeFor(c.length).points, c.points) << c.length;
        EXPECT_EQ(frmSplash::TitleSizeFor(c.length).height, c.height) << c.length;
    }
}

TEST_F(SplashTest, LoadsTextsAlphaAndPicture)
{
    const struct {
        const char* alpha;
        int expected;
    } cases[] = {{"<settings><splashalpha>150</splashalpha></settings>", 255}, {"<settings><splashalpha>50</splashalpha></settings>", 127},
                 {"", 255},
                 // Values that do not convert to a byte leave the splash opaque.
                 {"<settings><splashalpha></splashalpha></settings>", 255}, {"<settings><splashalpha>  </splashalpha></settings>", 255},
                 {"<settings><splashalpha>abc</splashalpha></settings>", 255}, {"<settings><splashalpha>12abc</splashalpha></settings>", 255},
                 {"<settings><splashalpha>-5</splashalpha></settings>", 255}, {"<settings><splashalpha>300</splashalpha></settings>", 255},
                 {"<settings><splashalpha> 20 </splashalpha></settings>", 51}, {"<settings><splashalpha>0</splashalpha></settings>", 0}};
    for (const auto& c : cases) {
        // The picture file does not exist, so the picture must stay hidden.
        frmSplash splash(config(QStringLiteral("<caption>货运业务管理系统</caption><settings><background><splash>nosuch.png</splash></background></settings>")
                                + QString::fromUtf8(c.alpha)),
                         m_system);
        EXPECT_EQ(splash.Alpha(), c.expected) << c.alpha;
        // Building the splash does not start its timer.
        EXPECT_FALSE(splash.Timer().isActive());
        EXPECT_FALSE(splash.Picture()->isVisibleTo(&splash));
        EXPECT_EQ(splash.Title(2)->text(), QStringLiteral("货运业务管理系统"));
        // The caption has 8 characters, so the first title uses TitleSizeFor(8), 21.75 points.
        EXPECT_DOUBLE_EQ(splash.Title(0)->font().pointSizeF(), 21.75);
        EXPECT_TRUE(splash.UserLine()->text().startsWith(QStringLiteral("使用权属于: ")));
        EXPECT_EQ(splash.VersionLine()->text(), QStringLiteral("版本 1.0"));
    }
}

TEST_F(SplashTest, ShowsAnExistingPictureAndClosesOnItsTimer)
{
    const QString picture = m_test.folder() + QStringLiteral("/splash.png");
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::red);
    ASSERT_TRUE(pixmap.save(picture));
    // Allocated with no parent, because the splash may delete itself on close. The QPointer
    // becomes null if it does.
    auto* splash = new frmSplash(config(QStringLiteral("<settings><background><splash>%1</splash></background></settings>").arg(picture)), m_system);
    QPointer<frmSplash> guard(splash);
    EXPECT_TRUE(splash->Picture()->isVisibleTo(splash));
    splash->show();
    // The shortened interval lets the loop below wait at most 50 × 10 ms = 500 ms.
    splash->Timer().setInterval(10);
    splash->Timer().start();
    for (int i = 0; i < 50 && guard && guard->isVisible(); ++i)
        QTest::qWait(10);
    // Accepts the splash either deleted or merely hidden.
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

}  // namespace
