/*
 * Runs the admin tool's export-report command as a separate process, once on SQLite and once on
 * Postgres. Every call goes through admin(), which appends --config with the configuration path
 * from writeConfig(). One test takes the busiest day and exports its JLQD list to CSV, then
 * reconciles per-destination piece counts against the subtotal and total rows. Another exports
 * YSKQD over a wide range to XLSX and reads it back through XlsxDump. The third checks that
 * mismatched options fail without writing a file.
 */
#include "tests/support/AdminProcess.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/XlsxDump.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// An office with 80 generated notes on the engine of the test, made by init-db (which also
// writes the standard layouts into the program folder of the configuration).
class ExportReportCommandTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        m_test = std::make_unique<TestDatabase>(GetParam());
        // Removing the SQLite file first means init-db never meets an existing file.
        if (GetParam() == TestEngine::Sqlite)
            QFile::remove(m_test->settings().file);
        const AdminResult r = admin({QStringLiteral("init-db"), QStringLiteral("--demo-notes"), QStringLiteral("80"),
                                     QStringLiteral("--seed"), QStringLiteral("7")});
        // A fatal failure in SetUp keeps gtest from running the test body.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }

    AdminResult admin(const QStringList& args) const
    {
        return RunAdmin(args + QStringList{QStringLiteral("--config"), m_test->writeConfig()});
    }

    // The day with the most notes, and their number.
    QPair<QString, int> busiestDay() const
    {
        // Counts notes per date, largest count first and the earlier date on ties.
        const AdminResult r = admin({QStringLiteral("sql"), QStringLiteral("select cnoteDate, count(*) as n from cnote group by cnoteDate "
                                                                           "order by count(*) desc, cnoteDate")});
        // The output's first line is the column header, so value(1) is the top row; value() yields
        // an empty string or 0 rather than failing when the output is short.
        const QStringList first = r.out.split(u'\n').value(1).split(u'\t');
        // left(10) keeps only the yyyy-MM-dd part in case the engine prints a time after the date.
        return {first.value(0).left(10), first.value(1).toInt()};
    }

    QString file(const QString& name) const { return QDir(m_test->folder()).filePath(name); }

    std::unique_ptr<TestDatabase> m_test;
};

// Every destination's 件数 adds up to its "<到站>小计" row, all of them to the "合计" row.
TEST_P(ExportReportCommandTest, HandoverListCsvCarriesSubtotalsAndTotal)
{
    const auto [day, notes] = busiestDay();
    // With more than one note that day, the subtotal and total rows have something to add up.
    ASSERT_GT(notes, 1);
    const AdminResult r = admin({QStringLiteral("export-report"), QStringLiteral("JLQD"), QStringLiteral("--date"), day,
                                 QStringLiteral("--csv"), file(QStringLiteral("jlqd.csv"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile csv(file(QStringLiteral("jlqd.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The file must start with the UTF-8 byte order mark, which is cut off before parsing.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 3);
    // Both header lines are taken off, so the loop sees only body, subtotal and total rows.
    EXPECT_TRUE(lines.takeFirst().startsWith(QStringLiteral("托运单位,运单号,到站,")));
    EXPECT_TRUE(lines.takeFirst().contains(QStringLiteral(",运费,直送费,小计,")));

    QMap<QString, double> pieces;
    QMap<QString, double> subtotals;
    int body = 0;
    for (const QString& line : lines) {
        const QStringList cells = line.split(u',');
        if (cells[0].endsWith(QStringLiteral("小计"))) {
            // A subtotal label is the destination followed by 小计; chopped(2) drops those two
            // characters, giving a key that matches the body rows' destination column.
            subtotals[cells[0].chopped(2)] = cells[4].toDouble();
        } else if (cells[0] == QStringLiteral("合计")) {
            // The total must be the last row; addresses are compared because line refers to an
            // element of lines itself.
            EXPECT_EQ(&line, &lines.constLast());
            double all = 0;
            for (double p : pieces)
                all += p;
            EXPECT_EQ(cells[4].toDouble(), all);
        } else {
            ++body;
            pieces[cells[2]] += cells[4].toDouble();
        }
    }
    // Each note of the busiest day must appear as exactly one body row.
    EXPECT_EQ(body, notes);
    // Map equality also catches a destination with no subtotal, or a subtotal with no destination.
    EXPECT_EQ(subtotals, pieces);
    EXPECT_TRUE(lines.constLast().startsWith(QStringLiteral("合计,")));
}

TEST_P(ExportReportCommandTest, ReceivablesWorkbookOverADateRange)
{
    const AdminResult r = admin({QStringLiteral("export-report"), QStringLiteral("YSKQD"), QStringLiteral("--from"), QStringLiteral("2000-01-01"),
                                 QStringLiteral("--to"), QStringLiteral("2100-12-31"), QStringLiteral("--xlsx"), file(QStringLiteral("y.xlsx"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The tests read each dumped row as an array whose first element holds the cell texts.
    const QJsonObject book = XlsxDump(file(QStringLiteral("y.xlsx")));
    EXPECT_EQ(book.value(QStringLiteral("sheet")).toString(), QStringLiteral("应收款清单"));
    // A4 is the fourth row, index 3 in the dumped rows, where the first data cell is checked
    // below.
    EXPECT_EQ(book.value(QStringLiteral("freeze")).toString(), QStringLiteral("A4"));
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    // The 80 notes plus at least three heading rows, with the total row on top.
    ASSERT_GT(rows.size(), 80 + 3);
    // The second row carries the requested range as its caption.
    EXPECT_EQ(rows.at(1).toArray().at(0).toArray().at(1).toString(), QStringLiteral("托运日期从：2000-01-01  至：2100-12-31"));
    EXPECT_EQ(rows.at(3).toArray().at(0).toArray().at(0).toString(), QStringLiteral("d"));
    EXPECT_EQ(rows.last().toArray().at(0).toArray().at(1).toString(), QStringLiteral("合计"));
}

TEST_P(ExportReportCommandTest, RefusesOptionsThatDoNotFit)
{
    const QString out = file(QStringLiteral("refused.csv"));
    // Every case must exit 1 with its message on stderr. All cases share out, so a file left by
    // any case fails that case's check. February 30 and a quoted SQL fragment must both fail as
    // dates, and the last case names a folder that does not exist and expects the file name in the
    // error.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("XYZ"), QStringLiteral("--csv"), out}, "name one report"},
        {{QStringLiteral("JLQD")}, "either --csv FILE or --xlsx FILE"},
        {{QStringLiteral("JLQD"), QStringLiteral("--csv"), out, QStringLiteral("--xlsx"), out}, "either --csv FILE or --xlsx FILE"},
        {{QStringLiteral("JLQD"), QStringLiteral("--from"), QStringLiteral("2026-01-01"), QStringLiteral("--csv"), out}, "use --date"},
        {{QStringLiteral("YSKQD"), QStringLiteral("--date"), QStringLiteral("2026-01-01"), QStringLiteral("--to"), QStringLiteral("2026-01-02"),
          QStringLiteral("--csv"), out}, "--date excludes --from and --to"},
        {{QStringLiteral("YWQD"), QStringLiteral("--date"), QStringLiteral("2026-02-30"), QStringLiteral("--csv"), out}, "not a date"},
        {{QStringLiteral("YWQD"), QStringLiteral("--date"), QStringLiteral("x' or 1=1"), QStringLiteral("--csv"), out}, "not a date"},
        {{QStringLiteral("JLQD"), QStringLiteral("--layout"), file(QStringLiteral("none.txt")), QStringLiteral("--csv"), out}, "no layout file"},
        {{QStringLiteral("JLQD"), QStringLiteral("--csv"), file(QStringLiteral("no/such/folder/x.csv"))}, "x.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const AdminResult r = admin(QStringList{QStringLiteral("export-report")} + c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Each test runs once per engine, named by EngineName().
INSTANTIATE_TEST_SUITE_P(Engines, ExportReportCommandTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
