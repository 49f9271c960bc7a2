/*
 * Checks a printable document made of numbered sections, each holding named fields, where a name
 * may repeat, and fixed-size tables of cells. The document is saved as UTF-8 JSON with a format
 * tag and a version. The tests round-trip a sample through a file and feed hand-written JSON to
 * FromJson. For each refused file they check the message and that the document is left empty. A
 * save must write the whole file or nothing.
 */
#include "platform/print/PrintDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Section 1 holds a repeated field name, quotes, backslashes, a %1 that must stay literal and an
// empty value. It also holds a table with a multi-line cell and unset cells, and a table with
// columns but no rows. Asking for section 3 makes section 2 exist empty, as the load test checks.
PrintDocument sampleNote()
{
    PrintDocument doc;
    PrintSection& s = doc.Section(1);
    s.AddField(QStringLiteral("运单号"), QStringLiteral("HZ-0001"));
    s.AddField(QStringLiteral("单位"), QStringLiteral("杭州\"丝绸\"厂"));
    s.AddField(QStringLiteral("单位"), QStringLiteral("C:\\收货\\%1"));
    s.AddField(QStringLiteral("备注"), QString());
    PrintTable& goods = s.AddTable(QStringLiteral("kvGrid"), 3, 2);
    goods.SetCell(0, 0, QStringLiteral("行号"));
    goods.SetCell(1, 0, QStringLiteral("货物名称"));
    goods.SetCell(1, 1, QStringLiteral("茶叶\n两箱"));
    goods.SetCell(2, 1, QStringLiteral("***"));
    s.AddTable(QStringLiteral("empty"), 4, 0);
    doc.Section(3).AddField(QStringLiteral("x"), QStringLiteral("y"));
    return doc;
}

TEST(PrintDocumentTest, SaveAndLoadKeepFieldsTablesAndSections)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("101.txt"));
    const PrintDocument written = sampleNote();
    ErrorInfo error;
    ASSERT_TRUE(written.Save(file, &error)) << error.Message.toStdString();

    PrintDocument read;
    ASSERT_TRUE(read.Load(file, &error)) << error.Message.toStdString();
    // Equality compares the whole document, sections, fields and tables included.
    EXPECT_EQ(read, written);
    ASSERT_EQ(read.SectionCount(), 3);
    const PrintSection& s = read.Sections()[0];
    EXPECT_EQ(s.FieldValue(QStringLiteral("单位"), 0), QStringLiteral("杭州\"丝绸\"厂"));
    EXPECT_EQ(s.FieldValue(QStringLiteral("单位"), 1), QStringLiteral("C:\\收货\\%1"));
    // An index past the fields of that name gives empty text.
    EXPECT_EQ(s.FieldValue(QStringLiteral("单位"), 2), QString());
    EXPECT_TRUE(read.Sections()[1].Fields().isEmpty());
    const PrintTable* empty = s.Table(QStringLiteral("empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->ColumnCount(), 4);
    EXPECT_EQ(empty->RowCount(), 0);
    EXPECT_EQ(s.Table(QStringLiteral("kvGrid"))->Cell(1, 1), QStringLiteral("茶叶\n两箱"));
}

TEST(PrintDocumentTest, FileIsUtf8JsonWithFormatAndVersion)
{
    const QByteArray json = sampleNote().ToJson();
    // The raw JSON text is searched, so the writer's space after ':' is part of what is checked.
    EXPECT_TRUE(json.contains("\"format\": \"orvel-print\""));
    EXPECT_TRUE(json.contains("\"version\": 1"));
    EXPECT_TRUE(json.contains(QStringLiteral("货物名称").toUtf8()));
}

TEST(PrintDocumentTest, CellsOutsideTheTableAreRefused)
{
    PrintTable table(QStringLiteral("t"), 2, 2);
    const struct {
        int column, row;
    } outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
    for (const auto& c : outside) {
        EXPECT_FALSE(table.SetCell(c.column, c.row, QStringLiteral("x"))) << c.column << "," << c.row;
        EXPECT_EQ(table.Cell(c.column, c.row), QString());
    }
    // Refused writes leave the table equal to a fresh one.
    EXPECT_EQ(table, PrintTable(QStringLiteral("t"), 2, 2));
}

TEST(PrintDocumentTest, UnreadableFilesAreRefusedWithAReason)
{
    // Any version other than 1, including a missing one, is unsupported. A wrong format tag, a
    // JSON array or cut-off JSON is not a print file, and a table without a row count is refused
    // by name.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"format": "orvel-print", "version": 2, "sections": []})", "version 2 is not supported"},
        {R"({"format": "orvel-print", "version": 0, "sections": []})", "version 0 is not supported"},
        {R"({"format": "orvel-print", "sections": []})", "is not supported"},
        {R"({"format": "other", "version": 1})", "not a print file"},
        {R"(["orvel-print"])", "not a print file"},
        {"{\"format\": \"orvel-print\", ", "not a print file"},
        {R"({"format": "orvel-print", "version": 1, "sections": [{"tables": [{"name": "t", "columns": 2}]}]})",
         "table \"t\" has no valid column or row count"},
    };
    for (const auto& c : cases) {
        // Starting from a filled document shows that a refused read clears what was already there.
        PrintDocument doc = sampleNote();
        ErrorInfo error;
        EXPECT_FALSE(doc.FromJson(c.json, &error)) << c.json;
        EXPECT_TRUE(error.Message.contains(QString::fromUtf8(c.reason))) << error.Message.toStdString();
        EXPECT_EQ(doc.SectionCount(), 0) << c.json;
    }
}

// Counts beyond the cells a file holds are refused before anything is reserved for them.
TEST(PrintDocumentTest, CountsBeyondTheCellsOfTheFileAreRefused)
{
    // Builds a one-table file, inserting the column count, row count and cells text as raw JSON.
    const auto table = [](const char* columns, const char* rows, const char* cells) {
        return QStringLiteral(R"({"format": "orvel-print", "version": 1, "sections": [{"tables": [{"name": "kvGrid",
            "columns": %1, "rows": %2, "cells": %3}]}]})")
            .arg(QLatin1String(columns), QLatin1String(rows), QLatin1String(cells))
            .toUtf8();
    };
    // Rows are checked against the cells array before columns are checked against each row, so
    // with huge counts and no cells the row complaint wins. Columns are then compared row by row,
    // so the 'd' row fails a claim of 3 columns at row 1. Cells given as an object hold 0 rows.
    const struct {
        const char* columns;
        const char* rows;
        const char* cells;
        const char* reason;
    } cases[] = {
        {"2", "2000000000", R"([["a", "b"]])", "claims 2000000000 rows but holds 1"},
        {"2000000000", "1", R"([["a", "b"]])", "claims 2000000000 columns but row 0 holds 2"},
        {"2000000000", "2000000000", "[]", "claims 2000000000 rows but holds 0"},
        {"2147483647", "2147483647", R"([["a"]])", "claims 2147483647 rows but holds 1"},
        {"2", "3", R"([["a", "b"], ["c", "d"]])", "claims 3 rows but holds 2"},
        {"3", "2", R"([["a", "b", "c"], ["d"]])", "claims 3 columns but row 1 holds 1"},
        {"1", "1", "{}", "claims 1 rows but holds 0"},
    };
    for (const auto& c : cases) {
        PrintDocument doc;
        ErrorInfo error;
        EXPECT_FALSE(doc.FromJson(table(c.columns, c.rows, c.cells), &error)) << c.columns << "x" << c.rows;
        EXPECT_EQ(error.Message.toStdString(), std::string("table \"kvGrid\" ") + c.reason);
        EXPECT_EQ(doc.SectionCount(), 0);
    }
    // A table name is told as the file wrote it, even one that looks like a placeholder.
    {
        PrintDocument doc;
        ErrorInfo error;
        EXPECT_FALSE(doc.FromJson(QByteArray(R"({"format": "orvel-print", "version": 1, "sections": [{"tables": [
            {"name": "%2%3", "columns": 2, "rows": 3, "cells": [["a", "b"]]}]}]})"), &error));
        EXPECT_EQ(error.Message, QStringLiteral("table \"%2%3\" claims 3 rows but holds 1"));
    }
    // What the file holds is read: a table without rows holds no cells whatever its columns.
    PrintDocument doc;
    // With zero rows the huge column count is never checked against any row, so the file is
    // accepted.
    ASSERT_TRUE(doc.FromJson(table("2000000000", "0", "[]")));
    EXPECT_EQ(doc.Sections()[0].Table(QStringLiteral("kvGrid"))->RowCount(), 0);
}

TEST(PrintDocumentTest, UnknownKeysOfALaterWriterAreIgnored)
{
    PrintDocument doc;
    // Keys the reader does not know are skipped at every level, and a row longer than the column
    // count is cut to it, so the 'v', 'extra' row reads as just 'v'.
    ASSERT_TRUE(doc.FromJson(R"({"format": "orvel-print", "version": 1, "printer": "x",
        "sections": [{"style": 3, "fields": [{"name": "a", "value": "b", "font": "宋体"}],
                      "tables": [{"name": "t", "columns": 1, "rows": 2, "cells": [["h"], ["v", "extra"]]}]}]})"));
    EXPECT_EQ(doc.Sections()[0].FieldValue(QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(doc.Sections()[0].Table(QStringLiteral("t"))->Row(1), QStringList{QStringLiteral("v")});
}

TEST(PrintDocumentTest, SaveOverwritesAndAFailedSaveLeavesNoFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.txt"));
    // A second save to the same path replaces the first document entirely.
    ASSERT_TRUE(sampleNote().Save(file));
    PrintDocument second;
    second.Section(1).AddField(QStringLiteral("运单号"), QStringLiteral("HZ-0002"));
    ASSERT_TRUE(second.Save(file));
    PrintDocument read;
    ASSERT_TRUE(read.Load(file));
    EXPECT_EQ(read, second);

    // The folders of this path do not exist, so the save fails with a message naming the path and
    // creates nothing. A load from the path also fails and empties the reader.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/p.txt"));
    ErrorInfo error;
    EXPECT_FALSE(second.Save(missing, &error));
    EXPECT_TRUE(error.Message.contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(read.Load(missing, &error));
    EXPECT_EQ(read.SectionCount(), 0);
}

}  // namespace
