/*
 * Checks that MenuIconCache takes an icon row (type 1) of xt_menuPilot, writes its contents once
 * as a file under the icon folder of the given temporary path, unpacking compressed rows first,
 * and loads the image from that file. Each test starts from a new SQLite office database made in
 * SetUp. It inserts rows through addRow and only then builds the cache, with png and container
 * making the stored bytes.
 */
#include "platform/codec/ZLibEngine.h"
#include "platform/codec/ZResult.h"
#include "shell/workbench/MenuIconCache.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/OfficeDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class MenuIconCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApplication();
        ErrorInfo error;
        ASSERT_TRUE(OfficeDatabase::Create(m_test.db(), m_test.settings(), true, {}, &error)) << error.Message.toStdString();
        m_temporary = m_test.folder() + QStringLiteral("/temp");
    }
    static QByteArray png(int width)
    {
        // The height is fixed at 8, so the width alone tells which stored bytes an image came
        // from.
        QImage image(width, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    void addRow(const QString& code, int type, const QString& fileName, int compressed, const QByteArray& contents)
    {
        QSqlQuery query(QSqlDatabase::database(m_test.db().ConnectionName()));
        // filesize is always bound as 0; none of these tests relies on it.
        query.prepare(QStringLiteral("insert into xt_menuPilot (menuCode, type, filename, iscompress, contents, filesize) values (?, ?, ?, ?, ?, 0)"));
        for (const QVariant& value : QVariantList{code, type, fileName, compressed, contents})
            query.addBindValue(value);
        ASSERT_TRUE(query.exec());
    }
    // A container holding one file under the name.
    QByteArray container(const QString& name, const QByteArray& contents)
    {
        // The file is written under the given name, the same name the row stores, so the container
        // holds it under that name.
        const QString source = m_test.folder() + QStringLiteral("/") + name;
        QFile file(source);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        ZLibEngine engine;
        EXPECT_TRUE(engine.AddFile(source));
        const QString packed = m_test.folder() + QStringLiteral("/icons.z");
        EXPECT_EQ(engine.Compress(packed, true, 6), ZResult::Ok);
        QFile result(packed);
        EXPECT_TRUE(result.open(QIODevice::ReadOnly));
        return result.readAll();
    }

    TestDatabase m_test{TestEngine::Sqlite};
    QString m_temporary;
};

TEST_F(MenuIconCacheTest, PlainAndCompressedRowsAreCachedAsFiles)
{
    addRow(QStringLiteral("01"), 1, QStringLiteral("plain.png"), 0, png(10));
    addRow(QStringLiteral("02"), 1, QStringLiteral("packed.png"), 1, container(QStringLiteral("packed.png"), png(12)));
    // Row 03 is type 0, a map document, so asking for it as an icon returns a null image.
    addRow(QStringLiteral("03"), 0, QStringLiteral("map.xml"), 0, QByteArray("<map/>"));
    MenuIconCache cache(m_test.db(), m_temporary);

    EXPECT_EQ(cache.LoadMenuIcon(QStringLiteral("01"), 1).width(), 10);
    EXPECT_EQ(cache.LoadMenuIcon(QStringLiteral("02"), 1).width(), 12);
    EXPECT_TRUE(QFileInfo::exists(m_temporary + QStringLiteral("/icon/plain.png")));
    EXPECT_TRUE(QFileInfo::exists(m_temporary + QStringLiteral("/icon/packed.png")));
    EXPECT_TRUE(cache.LoadMenuIcon(QStringLiteral("03"), 1).isNull());
    // A code containing a quote finds nothing and leaves no database error.
    EXPECT_TRUE(cache.LoadMenuIcon(QStringLiteral("9'9"), 1).isNull());
    EXPECT_TRUE(m_test.db().LastError().IsEmpty());
    // Only the two icon rows produced files.
    EXPECT_EQ(QDir(m_temporary + QStringLiteral("/icon")).entryList(QDir::Files).size(), 2);
}

TEST_F(MenuIconCacheTest, AnExistingFileIsUsedAsItIs)
{
    addRow(QStringLiteral("01"), 1, QStringLiteral("plain.png"), 0, png(10));
    ASSERT_TRUE(QDir().mkpath(m_temporary + QStringLiteral("/icon")));
    QFile file(m_temporary + QStringLiteral("/icon/plain.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png(20));
    file.close();
    // The existing file of width 20 is loaded instead of the stored width 10, so the cache does
    // not rewrite a file that is already there.
    EXPECT_EQ(MenuIconCache(m_test.db(), m_temporary).LoadMenuIcon(QStringLiteral("01"), 1).width(), 20);
}

TEST_F(MenuIconCacheTest, AStoredPathNeverLeavesTheIconFolder)
{
    // Backslash parent steps are dropped from the stored name, so the file lands as
    // icon/outside.png and nothing is written in the test folder.
    addRow(QStringLiteral("01"), 1, QStringLiteral("..\\..\\outside.png"), 0, png(10));
    EXPECT_EQ(MenuIconCache(m_test.db(), m_temporary).LoadMenuIcon(QStringLiteral("01"), 1).width(), 10);
    EXPECT_TRUE(QFileInfo::exists(m_temporary + QStringLiteral("/icon/outside.png")));
    EXPECT_FALSE(QFileInfo::exists(m_test.folder() + QStringLiteral("/outside.png")));
}

}  // namespace
