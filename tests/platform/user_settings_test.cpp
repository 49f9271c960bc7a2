/*
 * Checks per-application user settings kept in a folder named by an environment variable. A
 * missing key yields the given default, and values stay apart by application, section and key.
 * Each application's file lies inside that folder, and Delete brings back the default.
 */
#include "platform/settings/UserSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(UserSettingsTest, ValuesByApplicationSectionAndKey)
{
    QTemporaryDir dir;
    // Points the store at a temporary folder so real settings are never touched. An application
    // name containing spaces and a slash must still map to a file inside that folder.
    qputenv("ORVEL_SETTINGS_DIR", dir.path().toUtf8());
    const QString app = QStringLiteral("货运 系统/2");
    EXPECT_EQ(UserSettings::Get(app, QStringLiteral("settings"), QStringLiteral("tipsshow"), QStringLiteral("0")), QStringLiteral("0"));
    UserSettings::Save(app, QStringLiteral("settings"), QStringLiteral("tipsshow"), QStringLiteral("1"));
    UserSettings::Save(app, QStringLiteral("main"), QStringLiteral("ISVERSION"), QStringLiteral("2.0 版"));
    UserSettings::Save(QStringLiteral("other"), QStringLiteral("settings"), QStringLiteral("tipsshow"), QStringLiteral("7"));
    EXPECT_EQ(UserSettings::Get(app, QStringLiteral("settings"), QStringLiteral("tipsshow")), QStringLiteral("1"));
    EXPECT_EQ(UserSettings::Get(app, QStringLiteral("main"), QStringLiteral("ISVERSION")), QStringLiteral("2.0 版"));
    EXPECT_TRUE(UserSettings::FileName(app).startsWith(dir.path() + QLatin1Char('/')));
    UserSettings::Delete(app, QStringLiteral("settings"), QStringLiteral("tipsshow"));
    EXPECT_EQ(UserSettings::Get(app, QStringLiteral("settings"), QStringLiteral("tipsshow"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(UserSettings::Get(QStringLiteral("other"), QStringLiteral("settings"), QStringLiteral("tipsshow")), QStringLiteral("7"));
    qunsetenv("ORVEL_SETTINGS_DIR");
}

}  // namespace
