/*
 * Tests the tracking web service end to end against a PostgreSQL centre. The suite setup fills the
 * central tables with five notes and their journal steps, creates the read-only role from the role
 * script, writes a new secret to track.key and starts one TrackProcess that every test reaches
 * over HTTP on its port. A request carries the note number in the path and a key derived from the
 * secret and that number, which target() builds. The tests check status codes, masked page
 * content, the role's grants, random and raw input, lost database connections, rate limits, the
 * waybill QR code and the page as Chromium renders it.
 */
#include "TrackProcess.h"

#include "modules/cnote/print/WaybillLayout.h"
#include "platform/print/PrintEngine.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PdfTools.h"
#include "tests/sync/CentralTables.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

namespace {

const QString kOpen = QStringLiteral("BJ-20260301-0001");    // 开单, 提付 and 代收货款 to pay
const QString kSigned = QStringLiteral("BJ-20260301-0002");  // 签收, receipt back, a step undone
const QString kQuoted = QStringLiteral("SH-2026'%1\"<b>");   // quote, "%1" and markup in the number
const QString kArrived = QStringLiteral("BJ-20260301-0003");
const QString kVoid = QStringLiteral("BJ-20260301-0004");
const QString kReader = QStringLiteral("orvel_track");

// Runs a statement and fails the current test with the error and the statement text if the
// database reports one. ASSERT only returns from this helper, so the caller keeps running after a
// failure.
void run(Database& db, const QString& sql, const QVariantList& values = {})
{
    db.Execute(sql, values).Run();
    ASSERT_TRUE(db.LastError().IsEmpty()) << db.LastError().Message.toStdString() << "\n" << sql.toStdString();
}

// Inserts a note heading with a fixed route, parties and money, plus two goods rows. The goods add
// up to 5 pieces and 20 kg (3 + 2 pieces, 12.5 + 7.5 kg), which the page test expects. The sender
// fields and the freight amounts are filled so the page can be checked for not showing them.
void addNote(Database& db, const QString& number, const QString& journey, const QString& receipt, int signedReceipt,
             const QString& signer, const QString& signerId)
{
    run(db,
        QStringLiteral("insert into cnote (cnoteNumber, cnoteDate, startway, endway, fromName, fromPhone, toName, toPhone, toAddr, "
                       "yuanfee, hejiyunfee, tihuofukuan, tohuokuan, signhd, journey, receiptstate, qianshou, qianID, office) "
                       "values (?, ?, '北京', '上海', '京华商贸', '13900001111', '张三丰', '13812345678', '上海市浦东新区世纪大道100号', "
                       "777.77, 827.77, 50, 1200, ?, ?, ?, ?, ?, 'BJ')"),
        {number, QDate(2026, 3, 1), signedReceipt, journey, receipt, signer, signerId});
    run(db, QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, weight) values (?, 1, '茶叶', 3, 12.5), (?, 2, '瓷器', 2, 7.5)"),
        {number, number});
}

// Inserts one journal step. actdate is the date part of time, read from its first ten characters
// as an ISO date, and undone marks a step that was reverted.
void addStep(Database& db, const QString& key, const QString& number, const QString& chain, const QString& action, const QString& to,
             const QString& time, int undone = 0)
{
    run(db,
        QStringLiteral("insert into cnote_journal (stepkey, chain, cnoteNumber, office, action, newstate, actdate, eventtime, undone) "
                       "values (?, ?, ?, 'BJ', ?, ?, ?, ?, ?)"),
        {key, chain, number, action, to, QDate::fromString(time.left(10), Qt::ISODate), time, undone});
}

// The central database with its notes, the read-only role, the secret and a running service.
class TrackServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_centre = new TestDatabase(TestEngine::Postgres);
        Database& db = s_centre->db();
        CreateCentral(db, s_centre->settings());
        addNote(db, kOpen, QStringLiteral("开单"), QStringLiteral("未回"), 0, QString(), QString());
        addNote(db, kSigned, QStringLiteral("已签收"), QStringLiteral("已回"), 1, QStringLiteral("李四"), QStringLiteral("110101199001011234"));
        addNote(db, kQuoted, QStringLiteral("已发车"), QStringLiteral("未回"), 0, QString(), QString());
        addNote(db, kArrived, QStringLiteral("已到达"), QStringLiteral("未回"), 1, QString(), QString());
        addNote(db, kVoid, QStringLiteral("作废"), QStringLiteral("未回"), 0, QString(), QString());
        // The first departure was undone (and its undo logged); the note left again later.
        addStep(db, QStringLiteral("s1"), kSigned, QStringLiteral("运输"), QStringLiteral("发车"), QStringLiteral("已发车"), QStringLiteral("2026-03-01 09:00:00"), 1);
        addStep(db, QStringLiteral("s2"), kSigned, QStringLiteral("运输"), QStringLiteral("撤销发车"), QStringLiteral("开单"), QStringLiteral("2026-03-01 09:30:00"));
        addStep(db, QStringLiteral("s3"), kSigned, QStringLiteral("运输"), QStringLiteral("发车"), QStringLiteral("已发车"), QStringLiteral("2026-03-01 18:05:00"));
        addStep(db, QStringLiteral("s4"), kSigned, QStringLiteral("运输"), QStringLiteral("到货"), QStringLiteral("已到达"), QStringLiteral("2026-03-03 07:40:00"));
        addStep(db, QStringLiteral("s5"), kSigned, QStringLiteral("运输"), QStringLiteral("签收"), QStringLiteral("已签收"), QStringLiteral("2026-03-03 15:20:00"));
        // Step key s5 appears in two chains at the same moment; only the transport step shows up
        // in the page history.
        addStep(db, QStringLiteral("s5"), kSigned, QStringLiteral("代收货款"), QStringLiteral("收款"), QStringLiteral("已收"), QStringLiteral("2026-03-03 15:20:00"));
        addStep(db, QStringLiteral("s6"), kSigned, QStringLiteral("回单"), QStringLiteral("回单已回"), QStringLiteral("已回"), QStringLiteral("2026-03-05 10:00:00"));
        addStep(db, QStringLiteral("s8"), kArrived, QStringLiteral("运输"), QStringLiteral("发车"), QStringLiteral("已发车"), QStringLiteral("2026-03-01 20:00:00"));
        addStep(db, QStringLiteral("s9"), kArrived, QStringLiteral("运输"), QStringLiteral("到货"), QStringLiteral("已到达"), QStringLiteral("2026-03-02 06:15:00"));
        addStep(db, QStringLiteral("s10"), kVoid, QStringLiteral("运输"), QStringLiteral("作废"), QStringLiteral("作废"), QStringLiteral("2026-03-01 11:00:00"));
        addStep(db, QStringLiteral("s7"), kQuoted, QStringLiteral("运输"), QStringLiteral("发车"), QStringLiteral("已发车"), QStringLiteral("2026-03-02 08:00:00"));

        // The role the README creates, with the grants of the tracking service.
        if (db.Execute(QStringLiteral("select count(*) from pg_roles where rolname=?"), {kReader}).Value().toInt() == 0)
            run(db, QStringLiteral("create role orvel_track login"));
        // The role script is turned into statements: lines starting with "--" are dropped and the
        // rest are joined with spaces so a statement can span lines. The text is then split at
        // each semicolon, and blank pieces are skipped.
        QFile grants(QStringLiteral(ORVEL_TRACK_ROLE_SQL));
        ASSERT_TRUE(grants.open(QIODevice::ReadOnly));
        QString script;
        for (const QString& line : QString::fromUtf8(grants.readAll()).split(QLatin1Char('\n')))
            script += line.startsWith(QLatin1String("--")) ? QString() : line + QLatin1Char(' ');
        for (const QString& sql : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!sql.trimmed().isEmpty())
                run(db, sql);
        }
        // The service connects with the centre's settings but as the read-only role, so every
        // query it makes is bound by the grants just applied.
        s_reader = s_centre->settings();
        s_reader.user = kReader;

        // The key file holds the secret followed by a newline; the service finds it through the
        // secretfile name, taken relative to the folder it is given.
        s_secret = TrackKey::NewSecret();
        QFile key(s_centre->folder() + QStringLiteral("/track.key"));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write(s_secret.toLatin1() + '\n');
        key.close();
        // The burst and per-minute limits are far above what this suite sends, so only the rate
        // test, which starts its own process, ever sees 429.
        s_service = new TrackProcess(s_centre->folder(), s_reader,
                                     QStringLiteral("<track secretfile=\"track.key\" burst=\"100000\" perminute=\"600000\"/>"));
    }

    static void TearDownTestSuite()
    {
        delete s_service;
        delete s_centre;
    }

    // The binary secret that TrackKey::ForNumber takes, parsed from the text form written to the
    // key file.
    static QByteArray secret()
    {
        QByteArray bytes;
        TrackKey::ParseSecret(s_secret, &bytes, nullptr);
        return bytes;
    }

    // The path and query of the number's address.
    static QByteArray target(const QString& number, const QString& key)
    {
        // Both parts are percent-encoded so that numbers with a quote, a percent sign, markup or a
        // NUL arrive as sent; for example "BJ-%" goes out as /t/BJ-%25.
        return QByteArrayLiteral("/t/") + QUrl::toPercentEncoding(number) + "?k=" + QUrl::toPercentEncoding(key);
    }
    // The right address of a note: the key of its own number under the suite's secret.
    static QByteArray target(const QString& number) { return target(number, TrackKey::ForNumber(secret(), number)); }

    static inline TestDatabase* s_centre = nullptr;
    static inline ConnectionSettings s_reader;
    static inline QString s_secret;
    static inline TrackProcess* s_service = nullptr;
};

TEST_F(TrackServiceTest, RequestsGetThePageOnlyWithTheNumbersKeyAndShortPagesOtherwise)
{
    // A port of 0 would mean the service never started listening.
    const quint16 port = s_service->Port();
    ASSERT_NE(port, 0);
    const QString notFound = QStringLiteral("查无此单");
    const QString otherKey = TrackKey::ForNumber(secret(), kSigned);
    // Each case gives the expected status and a text the body must contain. Wrong, foreign,
    // missing and doubled keys all get the same 404 and 查无此单 page as an unknown number.
    const struct {
        const char* what;
        QByteArray method;
        QByteArray target;
        int status;
        QString text;
    } cases[] = {
        {"right key", "GET", target(kOpen), 200, QStringLiteral("运单号 ") + kOpen},
        {"number with quote, %1 and markup", "GET", target(kQuoted), 200, kQuoted.toHtmlEscaped()},
        {"key of another note", "GET", target(kOpen, otherKey), 404, notFound},
        {"key of another secret", "GET", target(kOpen, TrackKey::ForNumber(QByteArray(32, 'x'), kOpen)), 404, notFound},
        {"no key", "GET", "/t/" + kOpen.toLatin1(), 404, notFound},
        {"key and another parameter", "GET", target(kOpen) + "&k=x", 404, notFound},
        {"unknown number with its key", "GET", target(QStringLiteral("BJ-20990101-0001")), 404, notFound},
        {"number that is SQL", "GET", target(QStringLiteral("x' or '1'='1")), 404, notFound},
        {"number with a NUL", "GET", target(kOpen + QChar(0)), 404, notFound},
        {"number with wildcards", "GET", target(QStringLiteral("BJ-%")), 404, notFound},
        {"root", "GET", "/", 404, QStringLiteral("页面不存在")},
        {"no number", "GET", "/t/", 404, QStringLiteral("页面不存在")},
        {"deeper path", "GET", "/t/" + kOpen.toLatin1() + "/x", 404, QStringLiteral("页面不存在")},
        {"overlong path", "GET", "/t/" + QByteArray(300, '9'), 414, QStringLiteral("地址过长")},
        {"POST", "POST", target(kOpen), 405, QStringLiteral("不支持的请求")},
        {"DELETE", "DELETE", "/", 405, QStringLiteral("不支持的请求")},
    };
    for (const auto& c : cases) {
        const HttpReply reply = Request(port, c.method, c.target);
        EXPECT_EQ(reply.status, c.status) << c.what << "\n" << reply.head.toStdString();
        EXPECT_TRUE(reply.body.contains(c.text)) << c.what << "\n" << reply.body.toStdString();
        EXPECT_TRUE(reply.Header("Content-Type").startsWith("text/html; charset=utf-8")) << c.what;
        EXPECT_EQ(reply.Header("Cache-Control"), "no-store") << c.what;
        // No refusal page may contain the consignee's surname character, so no note data reaches a
        // non-200 body.
        if (c.status != 200)
            EXPECT_FALSE(reply.body.contains(QStringLiteral("张"))) << c.what;
    }
    // A 405 reply names the allowed methods.
    EXPECT_EQ(Request(port, "POST", "/").Header("Allow"), "GET, HEAD");

    // HEAD gets the status and a positive Content-Length, as GET would, but no body.
    const HttpReply head = Request(port, "HEAD", target(kOpen));
    EXPECT_EQ(head.status, 200);
    EXPECT_GT(head.Header("Content-Length").toInt(), 0);
    EXPECT_TRUE(head.body.isEmpty());

    // A request larger than the service reads is answered and cut off.
    const HttpReply huge = Request(port, "GET", target(kOpen), "X-Filler: " + QByteArray(20000, 'a') + "\r\n");
    // A 20000-byte header line goes past what the service reads. It is answered 431 with
    // Connection: close, and the service keeps running.
    EXPECT_EQ(huge.status, 431);
    EXPECT_TRUE(huge.Header("Connection").contains("close"));
    EXPECT_TRUE(s_service->Running()) << s_service->Log().toStdString();
}

TEST_F(TrackServiceTest, PageShowsRouteGoodsStateHistoryReceiptAndWhatTheConsigneePaysMasked)
{
    // The page shows 5 pieces / 20 kg, summed from the goods rows, and what the consignee pays, 50
    // + 1200 = 1250. The consignee's name, phone and address are masked; the phone keeps its first
    // three and last four digits.
    const HttpReply open = Request(s_service->Port(), "GET", target(kOpen));
    ASSERT_EQ(open.status, 200);
    for (const QString& shown : {QStringLiteral("北京 → 上海"), QStringLiteral("5 件 / 20 千克"), QStringLiteral("已开单，等待发车"),
                                 QStringLiteral("2026-03-01 开单"), QStringLiteral("本单无需回单"), QStringLiteral("张**"),
                                 QStringLiteral("138****5678"), QStringLiteral("上海市浦东新****"), QStringLiteral("提付运费"),
                                 QStringLiteral("50.00 元"), QStringLiteral("1200.00 元"), QStringLiteral("1250.00 元")})
        EXPECT_TRUE(open.body.contains(shown)) << shown.toStdString() << "\n" << open.body.toStdString();
    // Sender data, the full consignee details, the freight columns 777.77 and 827.77, and any
    // script tag must all be absent.
    for (const QString& hidden : {QStringLiteral("13812345678"), QStringLiteral("世纪大道"), QStringLiteral("张三丰"), QStringLiteral("京华"),
                                  QStringLiteral("13900001111"), QStringLiteral("777.77"), QStringLiteral("827.77"), QStringLiteral("<script")})
        EXPECT_FALSE(open.body.contains(hidden)) << hidden.toStdString();

    const HttpReply done = Request(s_service->Port(), "GET", target(kSigned));
    ASSERT_EQ(done.status, 200);
    // The history is the text between the first <ol> and the </ol> that follows it.
    const QString history = done.body.section(QStringLiteral("<ol>"), 1).section(QStringLiteral("</ol>"), 0, 0);
    // The undone departure and its undo step are left out, and the 开单 line carries a date with no
    // time.
    EXPECT_EQ(history,
              QStringLiteral("<li>2026-03-01 开单</li><li>2026-03-01 18:05 发车</li><li>2026-03-03 07:40 到达</li>"
                             "<li>2026-03-03 15:20 签收</li><li>2026-03-05 10:00 回单已回</li>"));
    // The signer's name and identity number are masked; the number keeps two digits at each end.
    for (const QString& shown : {QStringLiteral("已签收"), QStringLiteral("回单已回"), QStringLiteral("李**"), QStringLiteral("11****34")})
        EXPECT_TRUE(done.body.contains(shown)) << shown.toStdString();
    EXPECT_FALSE(done.body.contains(QStringLiteral("110101199001011234")));
    EXPECT_FALSE(done.body.contains(QStringLiteral("李四")));
}

TEST_F(TrackServiceTest, TheServicesRoleReadsOnlyWhatThePageShowsAndWritesNothing)
{
    // Connects directly as the service's role to check its grants.
    Database reader;
    ASSERT_TRUE(reader.OpenConnection(s_reader)) << reader.LastError().Message.toStdString();
    // Reading the money and sender columns, every write and every DDL statement must fail for this
    // role.
    const char* refused[] = {
        "select yuanfee from cnote",
        "select fromPhone from cnote",
        "update cnote set journey='作废'",
        "delete from cnote_journal",
        "insert into cnoteMx (cnoteNumber) values ('x')",
        "create table track_probe (id integer)",
    };
    for (const char* sql : refused) {
        reader.Execute(QString::fromUtf8(sql)).Run();
        EXPECT_FALSE(reader.TakeError().IsEmpty()) << sql;
    }
    // A column the page needs stays readable.
    EXPECT_EQ(reader.Execute(QStringLiteral("select journey from cnote where cnoteNumber=?"), {kOpen}).Value().toString(), QStringLiteral("开单"));
}

TEST_F(TrackServiceTest, RandomRequestsGetOnlyTheServicesCodesAndNeverStopIt)
{
    const quint16 port = s_service->Port();
    // A fixed seed, so a failing request repeats on every run.
    QRandomGenerator random(20260301);
    const QByteArray methods[] = {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH", "TRACE"};
    const QByteArray plain = "abcXYZ019-._~!$&'()*+,;=:@/?";
    int pages = 0;
    for (int i = 0; i < 400; ++i) {
        // Half the paths start under /t/. One in ten has up to 400 characters, which is enough to
        // reach 414; the rest have up to 40.
        QByteArray path = random.bounded(2) ? "/t/" : "/";
        const int length = int(random.bounded(random.bounded(10) == 0 ? 400 : 40));
        for (int j = 0; j < length; ++j) {
            // One character in four is a random percent-encoded byte, so invalid UTF-8, NUL and
            // encoded slashes turn up.
            if (random.bounded(4) == 0)
                path += '%' + QByteArray::number(random.bounded(256), 16).rightJustified(2, '0').toUpper();
            else
                path += plain[random.bounded(int(plain.size()))];
        }
        const QByteArray method = methods[random.bounded(int(std::size(methods)))];
        const HttpReply reply = Request(port, method, path);
        // Without a valid key, no random request may get a page or a 5xx; only 404, 405 and 414
        // are accepted.
        EXPECT_TRUE(QList<int>({404, 405, 414}).contains(reply.status)) << method.toStdString() << ' ' << path.toStdString() << " → " << reply.status;
        pages += reply.status == 200;
    }
    EXPECT_EQ(pages, 0);
    // Bytes that are no HTTP at all: the connection ends, the service goes on.
    for (int i = 0; i < 50; ++i) {
        QByteArray junk;
        // Between 1 and 299 random bytes, ended with a blank line so the service sees a complete
        // request head.
        for (int j = 0, n = int(random.bounded(1, 300)); j < n; ++j)
            junk += char(random.bounded(256));
        SendRaw(port, junk + "\r\n\r\n", 200);
    }
    // After all this, a right request still gets its page.
    EXPECT_EQ(Request(port, "GET", target(kOpen)).status, 200);
    EXPECT_TRUE(s_service->Running()) << s_service->Log().toStdString();
}

// Keys are checked before the centre is asked: with the service's connections cut, wrong keys are
// still answered 查无此单, a right key finds the centre gone (503) and the next ones find it again.
TEST_F(TrackServiceTest, WrongKeysNeverReachTheCentreAndALostConnectionIsOpenedAgain)
{
    const quint16 port = s_service->Port();
    ASSERT_EQ(Request(port, "GET", target(kOpen)).status, 200);
    Database& db = s_centre->db();
    // Ends every backend the role holds in this database. A count above zero shows the service had
    // a connection open to lose.
    ASSERT_GT(db.Execute(QStringLiteral("select count(pg_terminate_backend(pid)) from pg_stat_activity where usename=? and datname=current_database()"),
                         {kReader})
                  .Value()
                  .toInt(),
              0);
    // Wrong keys are answered 404 without a query, so the cut connection goes unnoticed.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Request(port, "GET", target(kOpen, TrackKey::ForNumber(secret(), kSigned))).status, 404) << i;
    // The first right key needs the centre, finds the connection gone and gets 503.
    EXPECT_EQ(Request(port, "GET", target(kOpen)).status, 503);
    QList<int> after;
    // Up to eight more tries, stopping at the first 200 once the service has connected again.
    for (int i = 0; i < 8 && !after.endsWith(200); ++i)
        after << Request(port, "GET", target(kOpen)).status;
    EXPECT_TRUE(after.endsWith(200)) << after.size();
    EXPECT_TRUE(s_service->Running());
}

TEST_F(TrackServiceTest, AClientPastItsBurstGetsTooManyRequestsForAnyPath)
{
    // A second process on the same folder and role with a burst of 3. The page, the 404 and the
    // 405 each use up one request.
    TrackProcess limited(s_centre->folder(), s_reader, QStringLiteral("<track secretfile=\"track.key\" burst=\"3\" perminute=\"1\"/>"));
    EXPECT_EQ(Request(limited.Port(), "GET", target(kOpen)).status, 200);
    EXPECT_EQ(Request(limited.Port(), "GET", "/nothing").status, 404);
    EXPECT_EQ(Request(limited.Port(), "POST", "/").status, 405);
    // The fourth and fifth requests, a right address and the root, are refused alike, with a retry
    // hint of at least one second.
    for (const QByteArray& path : {target(kOpen), QByteArray("/")}) {
        const HttpReply refused = Request(limited.Port(), "GET", path);
        EXPECT_EQ(refused.status, 429);
        EXPECT_TRUE(refused.body.contains(QStringLiteral("请求过于频繁")));
        EXPECT_GE(refused.Header("Retry-After").toInt(), 1);
    }
}

TEST_F(TrackServiceTest, TheWaybillsQrCodeOpensTheNotesPage)
{
    // The layout is painted, which needs a GUI application.
    GuiApplication();
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(s_service->Port());
    PrintDocument document;
    PrintSection& section = document.Section(1);
    section.AddField(QStringLiteral("运单号"), kSigned);
    section.AddField(QStringLiteral("发站"), QStringLiteral("北京"));
    // Options with a base address and the secret make the layout add a QR code holding the note's
    // tracking address, next to the barcode of the number.
    WaybillLayout::Options options{QStringLiteral("顺达货运"), QString(), {}, base, secret()};
    WaybillLayout layout(document, options);
    PrintEngine engine(layout, QStringLiteral("test"), QStringLiteral("650001.txt"));
    const QTemporaryDir dir;
    // Points the settings folder into the temporary folder for the printing code.
    qputenv("ORVEL_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    const QString pdf = dir.filePath(QStringLiteral("waybill.pdf"));
    ErrorInfo error;
    ASSERT_TRUE(engine.WritePdf(pdf, &error)) << error.Message.toStdString();

    const QStringList symbols = PdfTools::Barcodes(pdf);
    // Two symbols: the number itself and the http address.
    ASSERT_EQ(symbols.size(), 2) << symbols.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(symbols.contains(kSigned));
    const QString address = symbols.filter(QStringLiteral("http")).value(0);
    ASSERT_TRUE(address.startsWith(base + QStringLiteral("t/"))) << address.toStdString();
    const QUrl url(address);
    // The address from the QR code is replayed as path and query, still percent-encoded, and must
    // open the note's page.
    const HttpReply page = Request(s_service->Port(), "GET", url.path(QUrl::FullyEncoded).toLatin1() + '?' + url.query(QUrl::FullyEncoded).toLatin1());
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains(QStringLiteral("运单号 ") + kSigned));

    // Without the base, the waybill carries the barcode alone.
    WaybillLayout plain(document, {QStringLiteral("顺达货运"), QString(), {}});
    PrintEngine plainEngine(plain, QStringLiteral("test"), QStringLiteral("650001.txt"));
    ASSERT_TRUE(plainEngine.WritePdf(pdf, &error)) << error.Message.toStdString();
    EXPECT_EQ(PdfTools::Barcodes(pdf), QStringList{kSigned});
}

// Runs Debian's chromium headless on url at a telephone's size with the extra arguments.
bool chromium(const QString& profile, const QString& url, const QStringList& extra)
{
    QProcess process;
    process.start(QStringLiteral("chromium"), QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                                          QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                                                          QStringLiteral("--hide-scrollbars"), QStringLiteral("--user-data-dir=") + profile,
                                                          QStringLiteral("--window-size=390,844")}
                                                  + extra + QStringList{url});
    // True only when Chromium ends within 60 seconds with exit code 0; a timeout counts as
    // failure.
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// The page as a browser renders it: a screenshot 390×844 that shows the state in its colour, and
// the rendered text (printed to PDF, read back with pdftotext) with the number, state and route.
TEST_F(TrackServiceTest, ChromiumShowsThePageOfANoteInEachStateAtATelephonesSize)
{
    const QTemporaryDir dir;
    // One note for each state the page can show.
    const struct {
        QString number;
        QString state;
    } notes[] = {
        {kOpen, QStringLiteral("已开单，等待发车")}, {kQuoted, QStringLiteral("已发车")}, {kArrived, QStringLiteral("已到达")},
        {kSigned, QStringLiteral("已签收")},        {kVoid, QStringLiteral("作废")},
    };
    int n = 0;
    for (const auto& note : notes) {
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(s_service->Port()) + QString::fromLatin1(target(note.number));
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(++n));
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(n));
        // One run takes the screenshot and a second prints the same page to PDF; both share one
        // profile folder.
        ASSERT_TRUE(chromium(dir.filePath(QStringLiteral("profile")), url, {QStringLiteral("--screenshot=") + png})) << url.toStdString();
        ASSERT_TRUE(chromium(dir.filePath(QStringLiteral("profile")), url, {QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + pdf}));
        const QImage shot(png);
        EXPECT_EQ(shot.size(), QSize(390, 844)) << png.toStdString();
        // Counts the pixels of exactly the state colour; more than 50 means the state was drawn in
        // it.
        int stateColour = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                stateColour += shot.pixelColor(x, y) == QColor(0x00, 0xaa, 0x66);
        EXPECT_GT(stateColour, 50) << note.number.toStdString();
        // The extracted text and each expected string both pass through Compact, so they are
        // compared in the same form; the route here is written without spaces.
        const QString text = PdfTools::Compact(PdfTools::Text(pdf));
        for (const QString& shown : {note.number, note.state, QStringLiteral("北京→上海"), QStringLiteral("138****5678")})
            EXPECT_TRUE(text.contains(PdfTools::Compact(shown))) << note.number.toStdString() << " lacks " << shown.toStdString() << "\n"
                                                                  << text.toStdString();
        // The full phone number must not appear in the rendered text either.
        EXPECT_FALSE(text.contains(QStringLiteral("13812345678")));
    }
}

}  // namespace
