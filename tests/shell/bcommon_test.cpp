/*
 * Unit tests for bCommon's helpers for paths, truth values, files, window capture and help,
 * written mostly as tables of inputs and expected outputs. A QApplication is built at namespace
 * scope before any test runs, which the widget and application-folder calls rely on. Expected
 * paths use forward slashes and collapse doubled separators. They keep drive and server prefixes,
 * and place relative names under the program folder. Dialogs go to ScriptedDialogs, so ShowHelp's
 * messages can be read back.
 */
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/common/bCommon.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// argc and argv live at namespace scope because QApplication keeps references to them for as long
// as it exists.
int argc = 1;
char name[] = "bcommon_test";
char* argv[] = {name, nullptr};
QApplication app(argc, argv);

TEST(bCommonTest, ExpandPath)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString year = QString::number(QDate::currentDate().year());
    // Blank text gives an empty string, and outer spaces are trimmed. %APP.PATH%, %year% and
    // %shortyear% are replaced, for example the year's last two digits for %shortyear%. Without
    // keepRelative, a relative path goes under the program folder with forward slashes. With it,
    // the path and its backslashes stay as written.
    const struct {
        QString text;
        bool keepRelative;
        QString expected;
    } cases[] = {
        {QStringLiteral("   "), false, QString()},
        {QStringLiteral(" %APP.PATH%\\images\\Login.jpg "), false, appDir + QStringLiteral("/images/Login.jpg")},
        {QStringLiteral("pics\\%year%\\a.png"), false, appDir + QStringLiteral("/pics/") + year + QStringLiteral("/a.png")},
        {QStringLiteral("pics\\%shortyear%.png"), true, QStringLiteral("pics\\") + year.right(2) + QStringLiteral(".png")},
        {QStringLiteral("/srv//Pics\\\\a.png"), false, QStringLiteral("/srv/Pics/a.png")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bCommon::ExpandPath(c.text, c.keepRelative), c.expected) << c.text.toStdString();
}

// A drive keeps its drive and a network path stays one, wherever a path meets the program folder.
TEST(bCommonTest, AbsoluteNamesKeepTheirDriveOrServer)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    // A drive-relative name such as d:main.chm is returned unchanged, and a UNC path keeps its two
    // leading slashes. A root folder gives /a.chm, not //a.chm.
    const struct {
        QString folder;
        QString path;
        QString expected;
    } cases[] = {
        {QStringLiteral("/opt/orvel"), QStringLiteral(" help\\main.chm "), QStringLiteral("/opt/orvel/help/main.chm")},
        {QStringLiteral("/opt/orvel"), QStringLiteral("C:\\Help\\\\main.chm"), QStringLiteral("C:/Help/main.chm")},
        {QStringLiteral("/opt/orvel"), QStringLiteral("d:main.chm"), QStringLiteral("d:main.chm")},
        {QStringLiteral("/opt/orvel"), QStringLiteral("\\\\server\\share\\\\a.chm"), QStringLiteral("//server/share/a.chm")},
        {QStringLiteral("/opt/orvel"), QStringLiteral("//server/share/a.chm"), QStringLiteral("//server/share/a.chm")},
        {QStringLiteral("/opt/orvel"), QStringLiteral("/srv//a.chm"), QStringLiteral("/srv/a.chm")},
        {QStringLiteral("/"), QStringLiteral("a.chm"), QStringLiteral("/a.chm")},
        {QStringLiteral("//server/orvel"), QStringLiteral("a.chm"), QStringLiteral("//server/orvel/a.chm")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bCommon::InFolder(c.folder, c.path), c.expected) << c.path.toStdString();
    // The configuration's file values and the pictures go through the same rule.
    EXPECT_EQ(bCommon::FromProgramFolder(QStringLiteral("C:\\a.chm")), QStringLiteral("C:/a.chm"));
    // %year% is also expanded inside a server path, which keeps its leading pair of slashes.
    EXPECT_EQ(bCommon::ExpandPath(QStringLiteral("\\\\server\\%year%.png"), false),
              QStringLiteral("//server/") + QString::number(QDate::currentDate().year()) + QStringLiteral(".png"));
    EXPECT_EQ(bCommon::ExpandPath(QStringLiteral("pics\\a.png"), false), appDir + QStringLiteral("/pics/a.png"));
}

TEST(bCommonTest, IsTrue)
{
    // Strings are trimmed and matched case-insensitively, a non-zero number is true, and null and
    // empty values are false.
    const struct {
        QVariant value;
        bool expected;
    } cases[] = {
        {QVariant(), false}, {QStringLiteral(" 0 "), false}, {QStringLiteral("FaLsE"), false}, {QString(), false},
        {QStringLiteral("1"), true}, {QStringLiteral("TRUE"), true}, {QStringLiteral("yes"), true}, {2, true}, {0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bCommon::IsTrue(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(bCommonTest, FileTitle)
{
    // With true, the title stops at the first dot, so a.b.mnu gives a. With false, the whole file
    // name is kept.
    EXPECT_EQ(bCommon::FileTitle(QStringLiteral("c:\\docs\\a.b.mnu"), true), QStringLiteral("a"));
    EXPECT_EQ(bCommon::FileTitle(QStringLiteral("c:\\docs\\a.b.mnu"), false), QStringLiteral("a.b.mnu"));
    // A name with only a drive prefix loses the prefix.
    EXPECT_EQ(bCommon::FileTitle(QStringLiteral("c:map.mnu"), false), QStringLiteral("map.mnu"));
    EXPECT_EQ(bCommon::FileTitle(QStringLiteral("/tmp/icon/01.png"), true), QStringLiteral("01"));
    EXPECT_EQ(bCommon::FileTitle(QStringLiteral("plain"), true), QStringLiteral("plain"));
}

TEST(bCommonTest, FilesAndFolders)
{
    QTemporaryDir dir;
    // MakePath takes backslashes as separators, as the slash-based isDir check shows. A second
    // call on an existing folder also returns true.
    const QString nested = dir.path() + QStringLiteral("\\icons\\2026");
    EXPECT_TRUE(bCommon::MakePath(nested));
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/icons/2026")).isDir());
    EXPECT_TRUE(bCommon::MakePath(nested));  // existing: true, nothing changes

    const QString file = dir.filePath(QStringLiteral("icons/a.png"));
    // The explicit length of 7 keeps the embedded zero byte and the bytes after it.
    const QByteArray bytes("\x89PNG\0\1\2", 7);
    EXPECT_TRUE(bCommon::SaveFieldToFile(file, bytes, false));
    // With false, an existing file is not replaced: the call fails and the first bytes stay.
    EXPECT_FALSE(bCommon::SaveFieldToFile(file, QByteArray("other"), false));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), bytes);
    read.close();
    // With true, the string replaces the file's content as UTF-8. A missing parent folder is not
    // created, so that last call fails.
    EXPECT_TRUE(bCommon::SaveFieldToFile(file, QStringLiteral("导航"), true));
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(read.readAll()), QStringLiteral("导航"));
    EXPECT_FALSE(bCommon::SaveFieldToFile(dir.filePath(QStringLiteral("missing/x.bin")), bytes, true));

    // TempFileName creates a file whose name starts with the prefix, and a second call gives
    // another name.
    const QString temp = bCommon::TempFileName(QStringLiteral("nav"));
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("nav")));
    EXPECT_TRUE(QFileInfo::exists(temp));
    EXPECT_NE(bCommon::TempFileName(QStringLiteral("nav")), temp);
    QFile::remove(temp);
}

TEST(bCommonTest, CaptureWindowCopiesTheRectangle)
{
    QLabel window;
    window.resize(200, 100);
    window.setStyleSheet(QStringLiteral("background: rgb(10, 200, 30)"));
    // Copies a 50×40 rectangle from (10, 20). Pixel (5, 5) lies inside it, so it has the
    // background colour.
    const QPixmap shot = bCommon::CaptureWindow(&window, true, 10, 20, 50, 40);
    ASSERT_EQ(shot.size(), QSize(50, 40));
    EXPECT_EQ(shot.toImage().pixelColor(5, 5), QColor(10, 200, 30));
    // A null window or a zero width gives a null pixmap.
    EXPECT_TRUE(bCommon::CaptureWindow(nullptr, true, 0, 0, 10, 10).isNull());
    EXPECT_TRUE(bCommon::CaptureWindow(&window, true, 0, 0, 0, 10).isNull());
}

TEST(bCommonTest, ShowHelpTellsWhyThereIsNoHelp)
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Three cases follow: an empty name, a folder, and a missing file. The first two show the
    // no-help text and the third the missing-file text. For the first request the icon and caption
    // are checked too.
    bCommon::ShowHelp(QString());
    bCommon::ShowHelp(dir.path() + QLatin1Char('/'));
    bCommon::ShowHelp(dir.filePath(QStringLiteral("help/index.html")));
    ASSERT_EQ(dialogs.Requests().size(), 3);
    const QString noHelp = QStringLiteral("无法显示帮助目录，该工程没有相关联的帮助。");
    EXPECT_EQ(dialogs.Requests().at(0), (DialogRequest{DialogIcon::Information, QStringLiteral("提示:"), noHelp}));
    EXPECT_EQ(dialogs.Requests().at(1).text, noHelp);
    EXPECT_EQ(dialogs.Requests().at(2).text, QStringLiteral("无法显示帮助目录，没有找到该工程相关联的帮助文件。"));
}

}  // namespace
