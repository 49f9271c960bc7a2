/*
 * Runs QuickSearch against the cnote table on each office engine that ORVEL_OFFICE_ENGINES
 * instantiates for the fixture. SetUp inserts seven notes, six for kProgram and one for 650009,
 * whose numbers, telephones and names hold quotes, "%", "_" and a backslash. The found helper runs
 * Find for kProgram and checks that the database reports no error afterwards. The tests cover
 * matching whole numbers, number tails, telephones and name starts literally and newest first, the
 * columns a hit carries, the limit on a common name start, state words, and the SchemaUpgrade step
 * that adds the search indexes.
 */
#include "tests/system/OfficeFixture.h"

#include "modules/cnote/forms/QuickSearch.h"
#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"

namespace {

// The program every search runs for; notes of any other program, such as 650009, must never be
// listed.
constexpr int kProgram = 650001;

class QuickSearchTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        // Each note's hejiyunfee is its id times 10.5, so note 3 carries 31.5, which the hit test
        // reads back.
        const struct {
            int id, program;
            const char *number, *date, *fromName, *fromPhone, *toName, *toPhone;
        } notes[] = {
            {1, kProgram, "202603010012", "2026-03-01", "华联商贸", "13800000001", "东方电器", "13900000009"},
            {2, kProgram, "202603050012", "2026-03-05", "华联物流", "13800000002", "宏达机械", "13800000001"},
            {3, kProgram, "202603040345", "2026-03-04", "O'Neil 贸易", "13800000001", "100%纯棉", "021-555"},
            {4, kProgram, "202603020100", "2026-03-02", "华_联", "0571-1", "华联商贸", "0571-2"},
            {5, 650009, "202603060012", "2026-03-06", "华联商贸", "13800000001", "华联商贸", "13800000001"},
            {6, kProgram, "TY-0012", "2026-03-03", "1000箱业", "0571-3", "金桥", "0571-4"},
            {7, kProgram, "20260307%012", "2026-03-07", "\\斜杠", "0571-5", "金桥", "0571-6"},
        };
        for (const auto& n : notes) {
            // Dates pass through DateValue so each engine gets its own date form; a failed insert
            // prints the engine's error.
            ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate, fromName, fromPhone, toName, "
                                                    "toPhone, hejiyunfee) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {n.id, n.program, QString::fromUtf8(n.number),
                                      db().DateValue(QDate::fromString(QString::fromUtf8(n.date), Qt::ISODate)),
                                      QString::fromUtf8(n.fromName), QString::fromUtf8(n.fromPhone), QString::fromUtf8(n.toName),
                                      QString::fromUtf8(n.toPhone), n.id * 10.5})
                            .Run())
                << db().TakeError().Message.toStdString();
        }
    }

    // Returns the hit ids in the order Find gives them and checks LastError, so a failing
    // statement is not mistaken for a search with no hits.
    QList<qint64> found(const QString& text, int limit = QuickSearch::kLimit)
    {
        QList<qint64> ids;
        for (const QuickSearchHit& hit : QuickSearch(db()).Find(kProgram, text, limit))
            ids << hit.id;
        EXPECT_TRUE(db().LastError().IsEmpty()) << db().LastError().Message.toStdString();
        return ids;
    }
};

TEST_P(QuickSearchTest, FindsNumbersTelephonesAndNameStartsNewestFirstAndLiterally)
{
    // Expected ids are newest first; for example "0012" matches the number tails of notes 2, 6 and
    // 1, while note 5 shares the tail but belongs to 650009.
    const struct {
        const char* typed;
        QList<qint64> ids;
    } cases[] = {
        {"202603010012", {1}},          // a whole number
        {"0012", {2, 6, 1}},            // last digits shared by notes of the program (5 is another's)
        {"012", {7, 2, 6, 1}},          // three last characters
        {"3050012", {2}},               // more than four last digits
        {"12", {}},                     // too short for last digits and no whole number
        {" 0345 ", {3}},                // surrounding blanks
        {"13800000001", {2, 3, 1}},     // a telephone of two shippers and a consignee
        {"1380000000", {}},             // part of a telephone
        {"华联", {2, 4, 1}},            // a shipper or consignee name start
        {"华_", {4}},                   // "_" only matches itself
        {"100%", {3}},                  // "%" only matches itself, not 1000箱业
        {"%", {}},
        {"%012", {7}},
        {"O'Neil", {3}},                // a quote
        {"\\", {7}},                    // the escape character itself
        {"", {}},
    };
    // Each case searches the same seven notes, so the cases do not depend on one another.
    for (const auto& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.typed)), c.ids) << c.typed;
}

TEST_P(QuickSearchTest, AHitCarriesTheListedColumns)
{
    // No limit is passed, so the default kLimit applies.
    const QList<QuickSearchHit> hits = QuickSearch(db()).Find(kProgram, QStringLiteral("202603040345"));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].number, QStringLiteral("202603040345"));
    EXPECT_EQ(hits[0].date, QDate(2026, 3, 4));
    EXPECT_EQ(hits[0].fromName, QStringLiteral("O'Neil 贸易"));
    EXPECT_EQ(hits[0].toName, QStringLiteral("100%纯棉"));
    // 31.5 is note 3's id times 10.5 from SetUp.
    EXPECT_DOUBLE_EQ(hits[0].subtotal, 31.5);
}

TEST_P(QuickSearchTest, ACommonNameStartListsTheNewestNotesUpToTheLimit)
{
    // Enough notes are added for the name start to exceed kCommonName: odd i puts the name in
    // fromName, even i in toName, and the dates repeat every 97 days, so many notes share a date
    // and the id must break the tie.
    const int many = QuickSearch::kCommonName + 50;
    for (int i = 0; i < many; ++i) {
        ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate, fromName, toName) values (?, ?, ?, ?, ?, ?)"),
                                 {100 + i, kProgram, QStringLiteral("H%1").arg(i), db().DateValue(QDate(2025, 1, 1).addDays(i % 97)),
                                  i % 2 ? QStringLiteral("华联快运") : QStringLiteral("别家"), i % 2 ? QStringLiteral("别家") : QStringLiteral("华联仓储")})
                        .Run());
    }
    QList<qint64> expected;
    // The expected order comes from SQL with the same condition, date descending then id
    // descending; the prefix holds no "%" or "_", so a plain like matches it literally.
    DbRecordset set = db().Execute(QStringLiteral("select cnoteID from cnote where progid = ? and (fromName like '华联%' or toName like '华联%') "
                                                  "order by cnoteDate desc, cnoteID desc"),
                                   {kProgram})
                          .Recordset();
    for (; !set.Eof(); set.MoveNext())
        expected << set.Field(0).toLongLong();
    // Ensures the search really takes the common-name path before the limits are compared.
    ASSERT_GT(expected.size(), QuickSearch::kCommonName);
    // By default only the first kLimit of that order come back, and with a limit of 5 only the
    // first five.
    EXPECT_EQ(found(QStringLiteral("华联")), expected.mid(0, QuickSearch::kLimit));
    EXPECT_EQ(found(QStringLiteral("华联"), 5), expected.mid(0, 5));
}

// A state word lists the notes of the program in that state, newest first; blanks in it do not
// count, and the list stops at the limit.
TEST_P(QuickSearchTest, AStateWordFindsTheNotesInThatState)
{
    // The day of month is the id minus 20, so a higher id is a newer note; signhd marks a note
    // signed for with a receipt and tohuokuan is the amount collected.
    const struct {
        int id, program;
        const char *journey, *receipt, *money;
        int signedReceipt;
        double goodsMoney;
    } notes[] = {
        {21, kProgram, "已发车", "未回", "待收", 1, 100},   {22, kProgram, "已到达", "未回", "待收", 0, 0},
        {23, kProgram, "已签收", "未回", "已收", 1, 100},   {24, kProgram, "已签收", "已回", "待收", 1, 0},
        {25, kProgram, "已签收", "已交客户", "已付", 1, 50}, {26, kProgram, "作废", "未回", "待收", 0, 30},
        {27, kProgram, "已签收", "未回", "已汇回", 0, 60},  {28, kProgram, "已发车", "未回", "待收", 0, 20},
        {29, kProgram, "开单", "未回", "待收", 0, 10},       {30, 650009, "已签收", "未回", "已收", 1, 100},
        {31, kProgram, "已签收", "未回", "待收", 1, 0},
    };
    for (const auto& n : notes) {
        ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate, journey, receiptstate, "
                                                "moneystate, signhd, tohuokuan) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {n.id, n.program, QStringLiteral("S-%1").arg(n.id), db().DateValue(QDate(2026, 4, n.id - 20)),
                                  QString::fromUtf8(n.journey), QString::fromUtf8(n.receipt), QString::fromUtf8(n.money), n.signedReceipt,
                                  n.goodsMoney})
                        .Run())
            << db().TakeError().Message.toStdString();
    }
    // The SetUp notes carry no journey, so the expected list for the first state word relies on
    // those rows holding it; receipt words need signhd set (27 has none) and money words need a
    // nonzero amount on a note that is not void, which leaves out 22, 24, 26 and 31.
    const struct {
        const char* typed;
        QList<qint64> ids;
    } cases[] = {
        {"开单", {29, 7, 2, 3, 6, 4, 1}},  // the notes above it were entered in that state
        {"已发车", {28, 21}},
        {"已到达", {22}},
        {"已签收", {31, 27, 25, 24, 23}},   // 30 is another program's
        {"作废", {26}},
        {"回单未回", {31, 23}},             // signed for with 签回单; 27 has none
        {"回单已回", {24}},
        {"回单已交客户", {25}},
        {"代收待收", {29, 28, 21}},         // with an amount, not void
        {"代收已收", {23}},
        {" 代收 已汇回 ", {27}},
        {"代收已付", {25}},
        {"已收", {}},                       // no state word
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.typed)), c.ids) << c.typed;
    // The limit applies to state words too: 3 keeps the three newest notes.
    EXPECT_EQ(found(QStringLiteral("开单"), 3), (QList<qint64>{29, 7, 2}));
}

TEST_P(QuickSearchTest, TheUpgradeGivesAnOlderOfficeTheIndexesOnceAndIsRecorded)
{
    // Dropping the four indexes and emptying xt_schemaupgrade makes the database look like one on
    // which no step has run.
    for (const char* index : {"ix_cnote_number_tail3", "ix_cnote_number_tail4", "ix_cnote_to_phone", "ix_cnote_to_prefix"})
        run(QStringLiteral("drop index ") + QString::fromLatin1(index));
    run(QStringLiteral("delete from xt_schemaupgrade"));
    ErrorInfo error;
    QStringList applied;
    // Run lists in applied the name of each step it carries out; every step must run again, in the
    // order of Steps().
    ASSERT_TRUE(SchemaUpgrade::Run(db(), &applied, nullptr, &error)) << error.Message.toStdString();
    QStringList all;
    for (const SchemaUpgrade::Step& step : SchemaUpgrade::Steps())
        all << step.name;
    EXPECT_EQ(applied, all);
    EXPECT_TRUE(applied.contains(QStringLiteral("2026-12-12 quick search indexes")));
    // The tail search still gives the same ids once the upgrade has rebuilt its indexes.
    EXPECT_EQ(found(QStringLiteral("0012")), (QList<qint64>{2, 6, 1}));

    applied.clear();
    // A second run finds every step recorded, applies none, and leaves one record per step.
    ASSERT_TRUE(SchemaUpgrade::Run(db(), &applied, nullptr, &error)) << error.Message.toStdString();
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from xt_schemaupgrade")).toInt(), all.size());
    // A step meeting what it adds (the record lost) passes again.
    run(QStringLiteral("delete from xt_schemaupgrade"));
    // With the records gone but the indexes present, Run must still succeed, so each step
    // tolerates finding what it adds already there.
    EXPECT_TRUE(SchemaUpgrade::Run(db(), &applied, nullptr, &error)) << error.Message.toStdString();
}

// Instantiates the TEST_P cases of this fixture.
ORVEL_OFFICE_ENGINES(QuickSearchTest);

}  // namespace
