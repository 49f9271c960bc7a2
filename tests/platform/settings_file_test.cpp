/*
 * Tests a section-and-key text settings store. Each test opens a path inside its own temporary
 * folder and reads or writes values through the store. It then checks either the values read back
 * or the exact text left on disk. The tests rely on the store saving when it is flushed or
 * destroyed, which is why several of them close a scope before reopening the file or reading its
 * raw text.
 */
#include "platform/settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(u"layout.txt"_qs); }

    // Gives empty text when the file cannot be opened, so a missing file and an empty file look
    // the same here.
    QString contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A fresh temporary folder for each test, so the settings file never exists when a test
    // starts.
    QTemporaryDir m_dir;
};

TEST_F(SettingsFileTest, MissingFileSectionOrKeyYieldsTheDefault)
{
    SettingsFile file;
    // Open succeeds on a path whose file does not exist yet.
    ASSERT_TRUE(file.Open(path()));
    EXPECT_EQ(file.ReadString(u"Vs"_qs, u"VsRowHeight"_qs, u"dflt"_qs), u"dflt"_qs);
    EXPECT_EQ(file.ReadInteger(u"Vs"_qs, u"VsRowHeight"_qs, -7), -7);
    EXPECT_TRUE(file.ReadBool(u"Search"_qs, u"Filter"_qs, true));
    file.WriteString(u"Vs"_qs, u"VsFixedCols"_qs, u"2"_qs);
    // A key matches only within its own section: writing VsFixedCols under Vs neither makes
    // another key of Vs appear nor makes VsFixedCols readable under Form.
    EXPECT_EQ(file.ReadString(u"Vs"_qs, u"VsRowHeight"_qs, u"dflt"_qs), u"dflt"_qs);
    EXPECT_EQ(file.ReadString(u"Form"_qs, u"VsFixedCols"_qs, u"dflt"_qs), u"dflt"_qs);
}

TEST_F(SettingsFileTest, ReadingCreatesNoFile)
{
    {
        SettingsFile file;
        file.Open(path());
        file.ReadString(u"Vs"_qs, u"x"_qs, {});
    }
    // Reads alone leave nothing to save, so even after the store is destroyed the path is still
    // absent.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFileTest, EachKindOfWriteIsReadBackAfterReopening)
{
    {
        SettingsFile file;
        file.Open(path());
        // A trailing space, non-ASCII text and the smallest 16-bit integer must all survive the
        // round trip.
        file.WriteString(u"Form"_qs, u"TEXTBOX_Text1"_qs, u"上海 浦东 "_qs);
        file.WriteInteger(u"Form"_qs, u"CHECKBOX_Chk"_qs, -32768);
        file.WriteBool(u"Search"_qs, u"Field1"_qs, true);
        file.WriteBool(u"Search"_qs, u"Filter"_qs, false);
        // A value holding a backslash, a CR LF break and '=' must still read back whole, so the
        // file format cannot let these end a line or split key from value.
        file.WriteString(u"Form"_qs, u"multi"_qs, u"a\\b\r\nc=d"_qs);
    }
    SettingsFile file;
    file.Open(path());
    EXPECT_EQ(file.ReadString(u"Form"_qs, u"TEXTBOX_Text1"_qs, {}), u"上海 浦东 "_qs);
    EXPECT_EQ(file.ReadInteger(u"Form"_qs, u"CHECKBOX_Chk"_qs, 0), -32768);
    EXPECT_TRUE(file.ReadBool(u"Search"_qs, u"Field1"_qs, false));
    EXPECT_FALSE(file.ReadBool(u"Search"_qs, u"Filter"_qs, true));
    EXPECT_EQ(file.ReadString(u"Form"_qs, u"multi"_qs, {}), u"a\\b\r\nc=d"_qs);
}

TEST_F(SettingsFileTest, WritesKeepEveryOtherEntryAndEntriesStaySeparate)
{
    {
        SettingsFile file;
        file.Open(path());
        file.WriteString(u"VsColWidth"_qs, u"VsCol0"_qs, u"1000"_qs);
        file.WriteString(u"VsColWidth"_qs, u"VsCol1"_qs, u"2000"_qs);
        file.WriteString(u"VsIsHidden"_qs, u"VsCol0"_qs, u"0"_qs);
    }
    {
        SettingsFile file;
        file.Open(path());
        file.WriteString(u"VsColWidth"_qs, u"VsCol1"_qs, u"2500"_qs);
        file.WriteString(u"Form"_qs, u"KVGRID_kvGrid_Col0"_qs, u"300"_qs);
    }
    // The second store changes one key in place and adds a new section after the others. Existing
    // sections keep their order, untouched keys keep their values, and lines end in a bare LF.
    EXPECT_EQ(contents(),
        u"[VsColWidth]\nVsCol0=1000\nVsCol1=2500\n[VsIsHidden]\nVsCol0=0\n[Form]\nKVGRID_kvGrid_Col0=300\n"_qs);
}

TEST_F(SettingsFileTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    SettingsFile file;
    file.Open(path());
    file.WriteString(u"VsColWidth_VsMx_2"_qs, u"VsCol0"_qs, u"1"_qs);
    file.WriteString(u"vscolwidth_vsmx_2"_qs, u"VSCOL0"_qs, u"2"_qs);
    EXPECT_EQ(file.ReadString(u"VSCOLWIDTH_VSMX_2"_qs, u"vscol0"_qs, {}), u"2"_qs);
    file.Flush();
    // The second write replaced the value because names match whatever their case, yet the file
    // keeps the spelling of the first write.
    EXPECT_EQ(contents(), u"[VsColWidth_VsMx_2]\nVsCol0=2\n"_qs);
}

TEST_F(SettingsFileTest, NumbersAndBooleansFromHandWrittenText)
{
    QFile raw(path());
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // Hand-written text with CR LF endings, a ';' comment, spaces around '=' and a line without
    // '=': none of these may make Open fail.
    raw.write("; comment\r\n[Vs]\r\nword = abc\r\nhalf=2.6\r\nspaced=  12 \r\nyes=TRUE\r\nminus=-1\r\nzero=0\r\nnot a line\r\n");
    raw.close();
    SettingsFile file;
    ASSERT_TRUE(file.Open(path()));
    // A non-number reads as 0 rather than the default, 2.6 rounds to 3, and surrounding spaces are
    // ignored.
    EXPECT_EQ(file.ReadInteger(u"Vs"_qs, u"word"_qs, 5), 0);
    EXPECT_EQ(file.ReadInteger(u"Vs"_qs, u"half"_qs, 5), 3);
    EXPECT_EQ(file.ReadInteger(u"Vs"_qs, u"spaced"_qs, 5), 12);
    // TRUE and any non-zero number read as true and zero as false. Text that is neither gives back
    // the default, as the two reads of word show.
    EXPECT_TRUE(file.ReadBool(u"Vs"_qs, u"yes"_qs, false));
    EXPECT_TRUE(file.ReadBool(u"Vs"_qs, u"minus"_qs, false));
    EXPECT_FALSE(file.ReadBool(u"Vs"_qs, u"zero"_qs, true));
    EXPECT_TRUE(file.ReadBool(u"Vs"_qs, u"word"_qs, true));
    EXPECT_FALSE(file.ReadBool(u"Vs"_qs, u"word"_qs, false));
}

TEST_F(SettingsFileTest, AFailedSaveIsReportedAndLeavesNoPartialFile)
{
    // A folder sitting at the target path makes the save fail. Flush then reports false, and no
    // temporary or partial file is left beside it.
    const QString folder = m_dir.filePath(u"taken"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    SettingsFile file;
    file.Open(folder);
    file.WriteString(u"Vs"_qs, u"a"_qs, u"2"_qs);
    EXPECT_FALSE(file.Flush());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

} // namespace
