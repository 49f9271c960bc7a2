/*
 * Tests LogService: it reads the log folder from a configuration file, records each written entry
 * through an attached LogWriter, and shows some kinds to the operator as dialogs captured by
 * ScriptedDialogs. The first test covers path resolution, the tab-separated record format and the
 * dialog icons. The second covers a folder that cannot be written: the service falls back to
 * another folder, or stops recording, and warns the operator once.
 */
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/log/LogService.h"
#include "platform/log/LogWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LogServiceTest, RecordsEveryKindAndShowsOnlyTheOperatorKinds)
{
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("OrvelMain.exe.Config")));
    config.open(QIODevice::WriteOnly);
    // The folder is given with backslashes relative to the configuration file; the expected path
    // puts it under the file's folder with forward slashes.
    config.write("<configuration><system><log folder=\"runlog\\\\main\"/></system></configuration>");
    config.close();

    ScriptedDialogs dialogs;
    LogService service;
    service.LoadSettings(config.fileName());
    EXPECT_EQ(service.Folder(), dir.filePath(QStringLiteral("runlog/main")));
    service.Write({QStringLiteral("提示："), 2, QStringLiteral("before attach")});  // shown, not recorded

    LogWriter writer;
    service.Attach(QStringLiteral("OrvelMain"), &writer);
    // Five kinds, each recorded as one line; only some of them also produce a dialog.
    for (int kind : {1, 2, 4, 8, 48})
        service.Write({QStringLiteral("t%1").arg(kind), kind, QStringLiteral("第%1行\n\tend\\").arg(kind)});

    QFile log(writer.CurrentFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << writer.CurrentFile().toStdString();
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    const QStringList fields = lines.at(0).split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.at(1), QStringLiteral("1"));
    EXPECT_EQ(fields.at(2), QStringLiteral("t1"));
    // Newline, tab and backslash in the message are written as escapes, so each record stays one
    // line of four tab-separated fields.
    EXPECT_EQ(fields.at(3), QStringLiteral("第1行\\n\\tend\\\\"));

    // Four dialogs: the one from before Attach plus three of the five kinds, with information,
    // warning and critical icons in that order. The critical one carries the record title as its
    // dialog title.
    EXPECT_EQ(dialogs.Requests().size(), 4);
    EXPECT_EQ(dialogs.Requests().at(0).text, QStringLiteral("before attach"));
    EXPECT_EQ(dialogs.Requests().at(1).icon, DialogIcon::Information);
    EXPECT_EQ(dialogs.Requests().at(2).icon, DialogIcon::Warning);
    EXPECT_EQ(dialogs.Requests().at(3).icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.Requests().at(3).title, QStringLiteral("t8"));
}

// A log folder that cannot be written (here its parent is a file) sends the records to the
// fallback folder; the operator hears once where they go, or that they are lost.
TEST(LogServiceTest, AnUnwritableFolderFallsBackAndTellsTheOperatorOnce)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile config(dir.filePath(QStringLiteral("OrvelMain.exe.Config")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<configuration><system><log folder=\"blocked/log\"/></system></configuration>");
    config.close();
    // Each case names a fallback folder. Whether records land there depends on whether that folder
    // can be created, and each case gives the exact warning text the operator must get.
    const struct {
        const char* name;
        QString fallback;
        bool recorded;
        QString told;
    } cases[] = {
        {"fallback writable", dir.filePath(QStringLiteral("user/log")), true,
         QStringLiteral("运行日志无法写入文件夹“%1”，现写入“%2”。")
             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("blocked/log"))), QDir::toNativeSeparators(dir.filePath(QStringLiteral("user/log"))))},
        {"fallback blocked too", dir.filePath(QStringLiteral("blocked/user")), false,
         QStringLiteral("运行日志无法写入文件夹“%1”，也无法写入“%2”，运行日志不再记录。")
             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("blocked/log"))), QDir::toNativeSeparators(dir.filePath(QStringLiteral("blocked/user"))))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        LogService service;
        service.SetDialogs(&dialogs);
        service.SetFallbackFolder(c.fallback);
        service.LoadSettings(config.fileName());
        LogWriter writer;
        service.Attach(QStringLiteral("OrvelMain"), &writer);
        // Three records, but the assertion below expects only one dialog, so the warning is given
        // once and not per record.
        for (int i = 1; i <= 3; ++i)
            service.Write({QString(), 1, QStringLiteral("第%1行").arg(i)});
        ASSERT_EQ(dialogs.Requests().size(), 1);
        EXPECT_EQ(dialogs.Requests().at(0), (DialogRequest{DialogIcon::Warning, QStringLiteral("提示："), c.told}));

        QFile log(writer.CurrentFile());
        // The writer's current file points into the fallback folder even when it cannot be opened.
        EXPECT_TRUE(writer.CurrentFile().startsWith(c.fallback));
        ASSERT_EQ(log.open(QIODevice::ReadOnly), c.recorded);
        if (c.recorded)
            EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("行")), 3);
    }
}

}  // namespace
