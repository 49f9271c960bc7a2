/*
 * Checks the 代收货款清单 and 回单清单 lists (also reached by the names DSHKQD and hdqd), their --state
 * filter, PDF printing and the payout-fee command, through the admin tool on SQLite and Postgres.
 * SetUp runs init-db and then adds, through the sql command, the six notes of kNotes with one
 * remittance, two payouts of L4 (one undone), two sign-offs and three receipt journal steps. The
 * tests derive their expected rows and sums from kNotes, so editing a note there changes what they
 * expect. plain() formats amounts the same way for the SQL and for comparing CSV cells.
 */
#include "tests/support/AdminProcess.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A note of the prepared office: its money and receipt columns.
struct Note {
    int id;
    const char* number;
    const char* date;
    const char* shipper;
    double goodsMoney;
    // A null QVariant means nothing was collected; it is inserted as SQL null and counts as 0 in
    // the sums.
    QVariant collected;
    const char* money;
    const char* receipt;
    // Written to signhd; only L3 has 0, and the receipt list is expected to leave L3 out.
    int signedReceipt;
};

// Only L6 lies outside March, only L5 has zero goods money, and only L3 and L4 are tied to
// remittance 7 in SetUp.
const Note kNotes[] = {
    {1, "L1", "2026-03-03", "华东五金", 120.5, {}, "待收", "未回", 1},
    {2, "L2", "2026-03-04", "华东五金", 300, 300.0, "已收", "已回", 1},
    {3, "L3", "2026-03-05", "O'Neil 贸易", 88.8, 80.0, "已汇回", "未回", 0},
    {4, "L4", "2026-03-06", "O'Neil 贸易", 50, 50.0, "已付", "已交客户", 1},
    {5, "L5", "2026-03-07", "华东五金", 0, {}, "待收", "未回", 1},
    {6, "L6", "2026-04-01", "华东五金", 70, {}, "待收", "未回", 1},
};
// L4's payout: 2 of 50 kept; an earlier payout of it was undone.
constexpr double kFee = 2;

// Compares the date text's prefix, so any 2026-03-dd string counts.
bool inMarch(const Note& n)
{
    return QString::fromLatin1(n.date).startsWith(QStringLiteral("2026-03"));
}

QString plain(double amount)
{
    // Rounds to cents and prints at most 15 significant digits with no trailing zeros, e.g. 120.5
    // gives 120.5 and 50 - 2 gives 48. The CSV's amount cells must look the same for the string
    // comparisons to pass.
    return QString::number(std::round(amount * 100) / 100, 'g', 15);
}

// The prepared office on the engine of the test (init-db, then the notes above with a
// remittance, a payout, sign-offs and returned receipts), for the commands.
class JourneyListCommandsTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        m_test = std::make_unique<TestDatabase>(GetParam());
        // As in the other suites, the SQLite file is removed so init-db starts without one.
        if (GetParam() == TestEngine::Sqlite)
            QFile::remove(m_test->settings().file);
        ASSERT_EQ(admin({QStringLiteral("init-db")}).exitCode, 0);
        QStringList statements;
        for (const Note& n : kNotes) {
            // Quotes in shipper names are doubled for SQL (O'Neil becomes O''Neil). Notes with no
            // collected amount get null and journey 开单, the others get 已签收. toName is 收 followed
            // by the note number.
            statements << QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, fromName, toName, endway, "
                                         "tohuokuan, collected, moneystate, remitid, receiptstate, journey, signhd) values "
                                         "(%1, 650001, '01', '%2', '%3', '%4', '收%3', '上海', %5, %6, '%7', %8, '%9', '%10', %11)")
                              .arg(QString::number(n.id), QString::fromLatin1(n.date), QString::fromLatin1(n.number),
                                   QString::fromUtf8(n.shipper).replace(u'\'', QStringLiteral("''")), plain(n.goodsMoney),
                                   n.collected.isNull() ? QStringLiteral("null") : plain(n.collected.toDouble()), QString::fromUtf8(n.money),
                                   n.id == 3 || n.id == 4 ? QStringLiteral("7") : QStringLiteral("null"), QString::fromUtf8(n.receipt),
                                   n.collected.isNull() ? QStringLiteral("开单") : QStringLiteral("已签收"), QString::number(n.signedReceipt));
        }
        // L4's payout k0 is undone with fee 9, and k4 is live with fee kFee and paid 50 - kFee,
        // i.e. 2 and 48. Only the live one is expected in the money list.
        statements << QStringLiteral("insert into cnote_remit (remitid, remittime, comments) values (7, '2026-03-10 10:00:00', '三月')")
                   << QStringLiteral("insert into cnote_payout (stepkey, cnoteID, collected, fee, paid, undone) values "
                                     "('k0', 4, 50, 9, 41, 1), ('k4', 4, 50, %1, %2, 0)")
                          .arg(plain(kFee), plain(50 - kFee))
                   << QStringLiteral("insert into cnote_signoff (stepkey, cnoteID, signer, signtime) values "
                                     "('s2', 2, '李四', '2026-03-08 09:30:00'), ('s4', 4, '王五', '2026-03-09 15:00:00')")
                   << QStringLiteral("insert into cnote_journal (stepkey, cnoteID, cnoteNumber, chain, action, oldstate, newstate, actdate) "
                                     "values ('b2', 2, 'L2', '回单', '回单已回', '未回', '已回', '2026-03-12'), "
                                     "('b4', 4, 'L4', '回单', '回单已回', '未回', '已回', '2026-03-13'), "
                                     "('h4', 4, 'L4', '回单', '回单交客户', '已回', '已交客户', '2026-03-14')");
        // Each statement runs as its own admin process; on failure, the statement and stderr are
        // printed.
        for (const QString& sql : statements) {
            const AdminResult r = admin({QStringLiteral("sql"), sql});
            ASSERT_EQ(r.exitCode, 0) << sql.toStdString() << r.err.toStdString();
        }
    }

    AdminResult admin(const QStringList& args) const { return RunAdmin(args + QStringList{QStringLiteral("--config"), m_test->writeConfig()}); }

    QString file(const QString& name) const { return QDir(m_test->folder()).filePath(name); }

    // The CSV's lines after the header, each split at commas (no cell of these notes holds one).
    QList<QStringList> csvRows(const QString& path) const
    {
        QFile csv(path);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; if the open fails, the readAll is empty and no rows come back.
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
        // mid(3) drops the byte order mark; the loop then starts at index 1 to skip the header
        // line.
        QStringList lines = QString::fromUtf8(csv.readAll().mid(3)).split(u'\n', Qt::SkipEmptyParts);
        QList<QStringList> rows;
        for (qsizetype i = 1; i < lines.size(); ++i)
            rows << lines[i].split(u',');
        return rows;
    }

    std::unique_ptr<TestDatabase> m_test;
};

}  // namespace

// By title, a range and no state: every March note with goods money; per shipper its sums of
// 代收货款, 实收货款, 手续费 and 实付金额, and the total; the undone payout counts for nothing.
TEST_P(JourneyListCommandsTest, MoneyListByTitleToCsv)
{
    const QString out = file(QStringLiteral("money.csv"));
    const AdminResult r = admin({QStringLiteral("export-report"), QStringLiteral("代收货款清单"), QStringLiteral("--from"), QStringLiteral("2026-03-01"),
                                 QStringLiteral("--to"), QStringLiteral("2026-03-31"), QStringLiteral("--csv"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QMap<QString, QStringList> notes;
    QMap<QString, QList<double>> sums;
    // Only March notes with goods money above zero are expected: L1, L2, L3 and L4.
    for (const Note& n : kNotes) {
        if (!inMarch(n) || n.goodsMoney <= 0)
            continue;
        // L4 is the only note with a live payout, so only it shows a fee and a paid amount.
        const bool paid = n.id == 4;
        // The expected cells are shipper, goods money, collected (empty when null), money state,
        // fee and paid, the same six cells that are taken from the CSV.
        notes.insert(QString::fromLatin1(n.number), {QString::fromUtf8(n.shipper), plain(n.goodsMoney),
                                                     n.collected.isNull() ? QString() : plain(n.collected.toDouble()), QString::fromUtf8(n.money),
                                                     paid ? plain(kFee) : QString(), paid ? plain(50 - kFee) : QString()});
        // Keys copy the CSV's subtotal labels. For example, 华东五金小计 sums L1 and L2 to goods 420.5,
        // collected 300 and fee and paid 0, while the O'Neil 贸易 subtotal gets 138.8, 130, 2 and
        // 48.
        QList<double>& s = sums[QString::fromUtf8(n.shipper) + QStringLiteral("小计")];
        s.resize(4);
        s[0] += n.goodsMoney;
        s[1] += n.collected.toDouble();
        s[2] += paid ? kFee : 0;
        s[3] += paid ? 50 - kFee : 0;
    }
    QMap<QString, QStringList> shown;
    QMap<QString, QList<double>> shownSums;
    QList<double> total;
    for (const QStringList& cells : csvRows(out)) {
        // Columns 5, 6, 10 and 11 carry the four summed amounts; column 0 holds the shipper or a
        // 小计/合计 label, and column 1 the note number.
        const QList<double> amounts{cells[5].toDouble(), cells[6].toDouble(), cells[10].toDouble(), cells[11].toDouble()};
        if (cells[0] == QStringLiteral("合计"))
            total = amounts;
        else if (cells[0].endsWith(QStringLiteral("小计")))
            shownSums.insert(cells[0], amounts);
        else
            shown.insert(cells[1], {cells[0], cells[5], cells[6], cells[7], cells[10], cells[11]});
    }
    // QMap equality fails on a missing or extra note but ignores the order of rows.
    EXPECT_EQ(shown, notes);
    EXPECT_EQ(shownSums, sums);
    QList<double> all(4);
    for (const QList<double>& s : sums)
        for (int i = 0; i < 4; ++i)
            all[i] += s[i];
    // The total is the column-wise sum of all subtotals, e.g. goods 420.5 + 138.8.
    EXPECT_EQ(total, all);
}

// --state narrows both lists to the notes in that state.
TEST_P(JourneyListCommandsTest, StateOptionNarrowsEachList)
{
    // stateColumn is where each list prints the state. Within March, 已付 keeps only L4, and 待收
    // keeps only L1 because L5 has no goods money. 已回 keeps only L2, and 未回 keeps L1 and L5
    // because L3 has no 签回单.
    const struct {
        const char* report;
        const char* state;
        int stateColumn;
        QStringList numbers;
    } cases[] = {
        {"代收货款清单", "已付", 7, {QStringLiteral("L4")}},
        {"DSHKQD", "待收", 7, {QStringLiteral("L1")}},
        {"回单清单", "已回", 5, {QStringLiteral("L2")}},
        {"hdqd", "未回", 5, {QStringLiteral("L1"), QStringLiteral("L5")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const QString out = file(QStringLiteral("state.csv"));
        const AdminResult r = admin({QStringLiteral("export-report"), QString::fromUtf8(c.report), QStringLiteral("--state"), QString::fromUtf8(c.state),
                                     QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"), QStringLiteral("2026-03-31"),
                                     QStringLiteral("--csv"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList numbers;
        for (const QStringList& cells : csvRows(out)) {
            // Rows with an empty number cell are subtotal or total rows.
            if (cells[1].isEmpty())
                continue;
            numbers << cells[1];
            EXPECT_EQ(cells[c.stateColumn], QString::fromUtf8(c.state));
        }
        // The list comparison also checks order, e.g. L1 before L5.
        EXPECT_EQ(numbers, c.numbers);
    }
}

// The receipt list prints with its titles, sign-off times, receipt dates and 票数 totals.
TEST_P(JourneyListCommandsTest, ReceiptListPrintsToPdf)
{
    const QString pdf = file(QStringLiteral("receipts.pdf"));
    const AdminResult r = admin({QStringLiteral("print-report"), QStringLiteral("回单清单"), QStringLiteral("--from"), QStringLiteral("2026-03-01"),
                                 QStringLiteral("--to"), QStringLiteral("2026-03-31"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The expected texts contain no space between date and time, matching the compacted PDF text,
    // e.g. 2026-03-0809:30:00 for L2's sign-off.
    const QString text = PdfTools::Compact(PdfTools::Text(pdf));
    // 2026-03-12 and 2026-03-14 are receipt journal dates from SetUp, and 已交客户 is L4's receipt
    // state.
    for (const QString& expected : {QStringLiteral("回单清单"), QStringLiteral("托运日期：从2026-03-01到2026-03-31"), QStringLiteral("L1"),
                                    QStringLiteral("L2"), QStringLiteral("L4"), QStringLiteral("L5"), QStringLiteral("2026-03-0809:30:00"),
                                    QStringLiteral("2026-03-12"), QStringLiteral("2026-03-14"), QStringLiteral("已交客户"),
                                    QStringLiteral("华东五金小计"), QStringLiteral("合计")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // L3 has no 签回单, L6 lies in April.
    EXPECT_FALSE(text.contains(QStringLiteral("L3")));
    EXPECT_FALSE(text.contains(QStringLiteral("L6")));
}

TEST_P(JourneyListCommandsTest, RefusesNamesAndStatesThatDoNotFit)
{
    const QString out = file(QStringLiteral("refused.csv"));
    // A near-miss report name, a state on a list without states, a state of the other list and a
    // quoted SQL fragment must each exit 1 and create no output file.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("export-report"), QStringLiteral("代收款清单"), QStringLiteral("--csv"), out}, "unknown report 代收款清单"},
        {{QStringLiteral("print-report"), QStringLiteral("回单"), QStringLiteral("--pdf"), out}, "unknown report 回单"},
        {{QStringLiteral("export-report"), QStringLiteral("JLQD"), QStringLiteral("--state"), QStringLiteral("已收"), QStringLiteral("--csv"), out},
         "JLQD has no state"},
        {{QStringLiteral("export-report"), QStringLiteral("代收货款清单"), QStringLiteral("--state"), QStringLiteral("已回"), QStringLiteral("--csv"), out},
         "状态输入有误"},
        {{QStringLiteral("print-report"), QStringLiteral("回单清单"), QStringLiteral("--state"), QStringLiteral("x' or '1'='1"), QStringLiteral("--pdf"), out},
         "回单状态输入有误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const AdminResult r = admin(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// payout-fee sets this office's fee or another office's, shows it, and refuses what cannot be a fee.
TEST_P(JourneyListCommandsTest, PayoutFeeSetsAndShowsTheFeeOfAnOffice)
{
    // Cases run in order on one database, so later cases see earlier changes: after --percent 2.5
    // the bare call shows 2.5, and BJ keeps its fixed 8 after the refused -1. The output is office
    // code, kind and value, separated by tabs, with an empty code for this office.
    const struct {
        QStringList args;
        int exitCode;
        const char* out;  // or the error
    } cases[] = {
        {{}, 0, "\t比例\t0\n"},
        {{QStringLiteral("--percent"), QStringLiteral("2.5")}, 0, "\t比例\t2.5\n"},
        {{QStringLiteral("BJ"), QStringLiteral("--fixed"), QStringLiteral("8")}, 0, "BJ\t固定\t8\n"},
        {{}, 0, "\t比例\t2.5\n"},
        {{QStringLiteral("--percent"), QStringLiteral("101")}, 1, "手续费比例不能超过100%。"},
        {{QStringLiteral("BJ"), QStringLiteral("--fixed"), QStringLiteral("-1")}, 1, "手续费不能为负数。"},
        {{QStringLiteral("--fixed"), QStringLiteral("abc")}, 1, "not a number: abc"},
        {{QStringLiteral("--percent"), QStringLiteral("1"), QStringLiteral("--fixed"), QStringLiteral("1")}, 1, "either --percent P or --fixed F"},
        {{QStringLiteral("BJ")}, 0, "BJ\t固定\t8\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const AdminResult r = admin(QStringList{QStringLiteral("payout-fee")} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        // Successes compare stdout exactly; failures only look for the text in stderr.
        if (c.exitCode == 0)
            EXPECT_EQ(r.out, QString::fromUtf8(c.out));
        else
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.out))) << r.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, JourneyListCommandsTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });
