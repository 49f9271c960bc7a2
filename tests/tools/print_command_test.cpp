/*
 * Runs the orvel-admin print, print-report and print-trip commands against a fresh SQLite office
 * and checks the PDFs they write. SetUp builds the database with init-db and then loads two
 * waybill notes and their goods rows through the sql command, so each test starts from the same
 * data. admin() adds the --config of that database to every call. Each test writes its PDFs into a
 * temporary folder through pdf(), and PdfTools reads back their pages, text and barcodes. The
 * tracking test also stores settings with track-setup and checks the printed QR code against a key
 * computed in the test with TrackKey.
 */
#include "tests/support/AdminProcess.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestDatabases.h"

#include "platform/security/TrackKey.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An office made by init-db on SQLite with two notes of 2026-03-05, printed by the headless
// print commands.
class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_test = std::make_unique<TestDatabase>(TestEngine::Sqlite);
        // Deletes the database file first so init-db creates its schema on an empty file; a failed
        // ASSERT here ends SetUp, and gtest then skips the test body.
        QFile::remove(m_test->settings().file);
        ASSERT_EQ(admin({QStringLiteral("init-db")}).exitCode, 0);
        // Note 1 has two goods rows weighing 12.25 and 0.5, and note 2 has one row; the doubled
        // quote in 'O''Neil' is SQL escaping, so the stored sender reads O'Neil 贸易, as the report
        // test expects.
        const QString notes[] = {
            QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, fromName, toName, startway, endway, "
                           "yuanfee, hejiyunfee, xianjin, quankuan, signhd, consignMode) values (1, 650001, '01', '2026-03-05', "
                           "'HZ0305-01', '杭州丝绸厂', '广州百货', '杭州', '广州', 120.5, 130.5, 100, 30.5, 1, '自提')"),
            QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, fromName, toName, startway, endway, "
                           "yuanfee, hejiyunfee, xianjin, quankuan, signhd, consignMode) values (2, 650001, '01', '2026-03-05', "
                           "'HZ0305-02', 'O''Neil 贸易', '深圳电子', '杭州', '深圳', 80, 80, 80, 0, 0, '直送')"),
            QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, packaging, weight) values "
                           "('HZ0305-01', 1, '丝绸', 3, '木箱', 12.25), ('HZ0305-01', 2, '茶叶', 2, '纸箱', 0.5), "
                           "('HZ0305-02', 1, '电器', 1, '纸箱', 7)"),
        };
        // Each statement runs as its own sql command, and the error text of a failing one is
        // printed with the assertion.
        for (const QString& sql : notes) {
            const AdminResult r = admin({QStringLiteral("sql"), sql});
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        }
    }

    AdminResult admin(const QStringList& args) const
    {
        // Every command gets --config pointing at this test database's configuration, so the child
        // process only ever works on this office.
        return RunAdmin(args + QStringList{QStringLiteral("--config"), m_test->writeConfig()});
    }

    // Paths resolve inside m_out, a temporary folder removed along with the fixture, so each
    // test's PDFs stay apart from every other test's.
    QString pdf(const QString& name) const { return m_out.filePath(name); }

    std::unique_ptr<TestDatabase> m_test;
    QTemporaryDir m_out;
};

TEST_F(PrintCommandTest, PrintWritesTheWaybillCopiesWithAReadableBarcode)
{
    const AdminResult r = admin({QStringLiteral("print"), QStringLiteral("HZ0305-01"), QStringLiteral("--pdf"), pdf(QStringLiteral("n.pdf"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // One note comes out as three pages, which are the waybill copies named in the test.
    EXPECT_EQ(PdfTools::Pages(pdf(QStringLiteral("n.pdf"))), 3);
    // Only the text of the page at index 2 is checked; 12.75 is the sum of the note's two weights,
    // 12.25 + 0.5, and 130.5 is its hejiyunfee.
    const QString text = PdfTools::Text(pdf(QStringLiteral("n.pdf")), 2);
    for (const QString& expected : {QStringLiteral("HZ0305-01"), QStringLiteral("第二联 托运人"), QStringLiteral("杭州丝绸厂"),
                                    QStringLiteral("广州百货"), QStringLiteral("丝绸"), QStringLiteral("茶叶"), QStringLiteral("合计"),
                                    QStringLiteral("12.75"), QStringLiteral("130.5")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // No tracking settings exist yet, so the barcode of the note number is the one symbol found.
    EXPECT_EQ(PdfTools::Barcodes(pdf(QStringLiteral("n.pdf"))), QStringList{QStringLiteral("HZ0305-01")});
    // Expects a file under selfPrint/ in the test folder, named after the note's progid 650001.
    EXPECT_TRUE(QFile::exists(QDir(m_test->folder()).filePath(QStringLiteral("selfPrint/650001.txt"))));
}

// The tracking settings that track-setup stores decide the QR code beside the barcode, and it
// carries the address that track-url prints.
TEST_F(PrintCommandTest, TrackingSettingsPutTheQrCodeOfTheTrackUrlOnTheWaybill)
{
    const QString number = QStringLiteral("HZ0305-02");
    const QString keyFile = pdf(QStringLiteral("track.key"));
    // Before track-setup the base URL is unset, so track-url exits 1 and its message names the
    // trackbaseurl setting.
    const AdminResult unset = admin({QStringLiteral("track-url"), number});
    EXPECT_EQ(unset.exitCode, 1);
    EXPECT_TRUE(unset.err.contains(QStringLiteral("trackbaseurl"))) << unset.err.toStdString();

    // --new-secret writes a fresh secret into keyFile, which sits in m_out beside the PDFs.
    const QStringList setup{QStringLiteral("track-setup"), QStringLiteral("--secret-file"), keyFile, QStringLiteral("--new-secret"),
                            QStringLiteral("--base-url"), QStringLiteral("https://track.example.com/")};
    const AdminResult made = admin(setup);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // The key file must have neither the group read bit nor the other read bit set.
    EXPECT_EQ(QFile::permissions(keyFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Keeps the file's first content so the test can show that the refused second setup leaves it
    // unchanged.
    const QByteArray hex = file.readAll();
    EXPECT_EQ(admin(setup).exitCode, 1);  // a second new secret would orphan every printed code
    file.close();
    // Reopening reads the file from its start again after the refused call.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), hex);

    QByteArray secret;
    // Parses the hex from the key file with TrackKey, so the expected address is computed here and
    // does not come from the output of track-url.
    ASSERT_TRUE(TrackKey::ParseSecret(QString::fromLatin1(hex), &secret, nullptr));
    // The base URL ends in a slash, yet the address has only one slash before t/.
    const QString address = QStringLiteral("https://track.example.com/t/HZ0305-02?k=") + TrackKey::ForNumber(secret, number);
    const AdminResult url = admin({QStringLiteral("track-url"), number});
    ASSERT_EQ(url.exitCode, 0) << url.err.toStdString();
    EXPECT_EQ(url.out.trimmed(), address);

    ASSERT_EQ(admin({QStringLiteral("print"), number, QStringLiteral("--pdf"), pdf(QStringLiteral("qr.pdf"))}).exitCode, 0);
    QStringList symbols = PdfTools::Barcodes(pdf(QStringLiteral("qr.pdf")));
    // The test does not rely on the order of symbols in the PDF, so the list is sorted; 'H' sorts
    // before 'h', which puts the number ahead of the https address.
    symbols.sort();
    EXPECT_EQ(symbols, (QStringList{number, address}));

    // A secret that is not one prints no code that the service would refuse.
    ASSERT_EQ(admin({QStringLiteral("sql"), QStringLiteral("update xt_accinformation set item_value='0f' where item_code='tracksecret'")}).exitCode, 0);
    // After the stored tracksecret is overwritten with a value that is not a valid secret,
    // track-url exits 1, while print still succeeds and the page carries only the barcode.
    EXPECT_EQ(admin({QStringLiteral("track-url"), number}).exitCode, 1);
    ASSERT_EQ(admin({QStringLiteral("print"), number, QStringLiteral("--pdf"), pdf(QStringLiteral("none.pdf"))}).exitCode, 0);
    EXPECT_EQ(PdfTools::Barcodes(pdf(QStringLiteral("none.pdf"))), QStringList{number});
}

TEST_F(PrintCommandTest, PrintReportWritesTheReportAsTheProgramShowsIt)
{
    // Each case gives a report code with its own date arguments and the texts that its PDF must
    // contain.
    const struct {
        QStringList args;
        QStringList expected;
    } cases[] = {
        {{QStringLiteral("JLQD"), QStringLiteral("--date"), QStringLiteral("2026-03-05")},
         {QStringLiteral("2026-03-05货物交接清单"), QStringLiteral("HZ0305-01"), QStringLiteral("O'Neil 贸易"), QStringLiteral("合计"),
          QStringLiteral("第1页共1页")}},
        {{QStringLiteral("yskqd"), QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"), QStringLiteral("2026-03-31")},
         {QStringLiteral("应收款清单"), QStringLiteral("托运日期：从2026-03-01到2026-03-31"), QStringLiteral("HZ0305-02"),
          QStringLiteral("电器")}},
        {{QStringLiteral("YWQD"), QStringLiteral("--date"), QStringLiteral("2026-03-05")},
         {QStringLiteral("2026-03-05营业报表"), QStringLiteral("深圳")}},
    };
    for (const auto& c : cases) {
        // The PDF is named after the report code, for example JLQD.pdf.
        const QString file = pdf(c.args.first() + QStringLiteral(".pdf"));
        const AdminResult r = admin(QStringList{QStringLiteral("print-report")} + c.args + QStringList{QStringLiteral("--pdf"), file});
        ASSERT_EQ(r.exitCode, 0) << c.args.first().toStdString() << ": " << r.err.toStdString();
        // The extracted text and each expected string both pass through PdfTools::Compact, so the
        // two sides are compared in the same compacted form.
        const QString text = PdfTools::Compact(PdfTools::Text(file));
        for (const QString& expected : c.expected)
            EXPECT_TRUE(text.contains(PdfTools::Compact(expected))) << c.args.first().toStdString() << " lacks " << expected.toStdString();
    }
}

TEST_F(PrintCommandTest, PrintTripWritesTheManifestOfTheTrip)
{
    // Creates trip 3 and puts only note 2 on it, with 25.5 left to collect.
    for (const QString& sql : {QStringLiteral("insert into cnote_trip (tripid, plate, driver, driverphone, departtime) values "
                                              "(3, '浙A55555', '王师傅', '13700000000', '2026-03-05 18:00:00')"),
                               QStringLiteral("update cnote set tripid=3, journey='已发车', tihuofukuan=25.5 where cnoteID=2")}) {
        const AdminResult r = admin({QStringLiteral("sql"), sql});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    const AdminResult r = admin({QStringLiteral("print-trip"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf(QStringLiteral("t.pdf"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = PdfTools::Text(pdf(QStringLiteral("t.pdf")));
    const QString compact = PdfTools::Compact(text);
    // The row of note 2 is expected as its number, endway and toName run together in the compacted
    // text.
    for (const QString& expected : {QStringLiteral("发车单"), QStringLiteral("车次：3"), QStringLiteral("车牌号：浙A55555"),
                                    QStringLiteral("司机：王师傅"), QStringLiteral("HZ0305-02深圳深圳电子")})
        EXPECT_TRUE(compact.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("HZ0305-01")));  // not on the trip
    // Only the trip's note: 1 piece, 7 kg, no volume, nothing collected, 25.5 to collect.
    const QStringList totals = text.split(QLatin1Char('\n')).filter(QStringLiteral("合计"));
    // Exactly one line may contain 合计; simplified() collapses the gaps between its columns before
    // the comparison.
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals[0].simplified(), QStringLiteral("合计 1 7 0 0 25.5"));
}

TEST_F(PrintCommandTest, WrongArgumentsFailWithAReasonAndWriteNothing)
{
    // Each case pairs the arguments with the expected exit code and a piece of text that stderr
    // must contain.
    const struct {
        QStringList args;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{QStringLiteral("print"), QStringLiteral("NOPE-1"), QStringLiteral("--pdf"), pdf(QStringLiteral("x.pdf"))}, 1, "no note numbered NOPE-1"},
        {{QStringLiteral("print"), QStringLiteral("HZ0305-01")}, 1, "--pdf FILE"},
        {{QStringLiteral("print-report"), QStringLiteral("XYZ"), QStringLiteral("--pdf"), pdf(QStringLiteral("x.pdf"))}, 1, "unknown report XYZ"},
        {{QStringLiteral("print"), QStringLiteral("HZ0305-01"), QStringLiteral("--pdf"), pdf(QStringLiteral("no/such/x.pdf"))}, 1, "x.pdf"},
        {{QStringLiteral("print-trip"), QStringLiteral("9"), QStringLiteral("--pdf"), pdf(QStringLiteral("x.pdf"))}, 1, "没有车次9的发车记录。"},
        {{QStringLiteral("print-trip"), QStringLiteral("第3车"), QStringLiteral("--pdf"), pdf(QStringLiteral("x.pdf"))}, 1, "give one trip number"},
    };
    // Most cases point --pdf at the same x.pdf, while the folder case uses no/such/x.pdf, whose
    // folder does not exist.
    for (const auto& c : cases) {
        const AdminResult r = admin(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.reason))) << r.err.toStdString();
    }
    // After all the failed calls, none of them has created x.pdf.
    EXPECT_FALSE(QFile::exists(pdf(QStringLiteral("x.pdf"))));
}

}  // namespace
