/*
 * Exercises Database on SQLite and PostgreSQL through one dialect: #y-m-d# date literals, top n,
 * left() and getdate() work on both engines, and table, column and field names match without
 * regard to case. Each test gets a fresh TestDatabase with a cnoteMx table and runs statements
 * through Execute(...) followed by Run(), Value() or Recordset(). Failures are read from
 * LastError, which keeps a failure until ClearError or TakeError. Further tests cover transactions
 * and the DbTransaction guard, quoting, bound values and placeholders, dates, reuse of prepared
 * statements, and opening from configuration files, bad ones and a PostgreSQL service file
 * included.
 */
#include "platform/database/DbTransaction.h"
#include "tests/support/HostileTexts.h"
#include "tests/support/TestDatabases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        m_test = std::make_unique<TestDatabase>(GetParam());
        // The date and numeric(18,2) columns let date literals and decimal values be compared
        // after storage.
        run("create table cnoteMx (id integer primary key, name varchar(50), d date, qty numeric(18,2))");
    }

    Database& db() { return m_test->db(); }

    // ASSERT inside this helper returns only from run, so a caller goes on after a failed
    // statement, with the test already marked failed.
    void run(const QString& sql)
    {
        db().Execute(sql, 1).Run();
        ASSERT_TRUE(db().LastError().IsEmpty()) << sql.toStdString() << ": " << db().LastError().Message.toStdString();
    }

    // Reads the first field of every row as text, in result order, and closes the set once all
    // rows are read; a failing query gives an empty list and a test failure.
    QStringList column(const QString& sql, const QVariantList& bound = {})
    {
        QStringList values;
        DbRecordset rs = db().Execute(sql, bound).Recordset();
        EXPECT_TRUE(db().LastError().IsEmpty()) << sql.toStdString() << ": " << db().LastError().Message.toStdString();
        for (; !rs.Eof(); rs.MoveNext())
            values << rs.Field(0).toString();
        rs.Close();
        return values;
    }

    std::unique_ptr<TestDatabase> m_test;
};

TEST_P(DatabaseTest, RunsTheComponentDialect)
{
    // The rows probe the dialect's edges: a month and day without leading zeros, a name holding #
    // and a doubled quote, and a quoted text that looks like a date literal and must stay text.
    run("insert into cnoteMx (id, name, d, qty) values (1, '北京-上海', #2026-1-5#, 2.5)");
    // The table name is spelled in different case across the three inserts; all reach the same
    // table.
    run("insert into CNOTEMX (id, name, d, qty) values (2, 'a#b''c', #2026-02-01#, 3)");
    run("insert into cnotemx (id, name, d, qty) values (3, '#2026-1-5#', #2025-12-31#, 0)");

    // Padded and unpadded date literals compare equal, top n follows ORDER BY even inside a
    // subquery, left counts characters rather than bytes, and # or a date literal inside quoted
    // text is left alone.
    const struct {
        const char* sql;
        QStringList expected;
    } cases[] = {
        {"select id from cnoteMx where d=#2026-01-05#", {"1"}},
        {"select id from cnoteMx where d>=#2026-1-1# and d<=#2026-12-31# order by id", {"1", "2"}},
        {"select top 2 id from cnoteMx order by id desc", {"3", "2"}},
        {"select id from cnoteMx where id in (select top 1 id from cnotemx order by d) order by id", {"3"}},
        {"select left(name, 2) from cnoteMx where id=1", {"北京"}},
        {"select name from cnoteMx where name like '%#b%'", {"a#b'c"}},
        {"select name from cnoteMx where name='#2026-1-5#'", {"#2026-1-5#"}},
        {"select ID from CnoteMX where NAME='a#b''c'", {"2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column(QString::fromUtf8(c.sql)), c.expected) << c.sql;

    DbRecordset rs = db().Execute(QStringLiteral("select id as WaybillId, name from cnoteMx where id=2"), 1).Recordset();
    ASSERT_FALSE(rs.Eof());
    EXPECT_FALSE(rs.Bof());  // on the first row, as after opening any non-empty set
    // A field is found by its alias in any case; an unknown name gives a null QVariant.
    EXPECT_EQ(rs.Field(QStringLiteral("waybillid")).toInt(), 2);
    EXPECT_EQ(rs.Field(QStringLiteral("NAME")).toString(), QStringLiteral("a#b'c"));
    EXPECT_TRUE(rs.Field(QStringLiteral("missing")).isNull());
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Past the last row every field reads as null.
    EXPECT_TRUE(rs.Field(QStringLiteral("name")).isNull());

    // The current time may come back as a date-time or as text in yyyy-MM-dd HH:mm:ss, so either
    // form is accepted.
    const QVariant now = db().Execute(QStringLiteral("select ") + db().SqlFunction(QStringLiteral("getdate()")), 1).Value();
    EXPECT_TRUE(now.toDateTime().isValid() || QDateTime::fromString(now.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        << now.toString().toStdString();
    // getdate() written straight into the statement also runs on both engines.
    EXPECT_TRUE(db().Execute(QStringLiteral("select getdate()"), 1).Value().isValid());
    // A query with no rows gives a null Value and sets no error.
    EXPECT_TRUE(db().Execute(QStringLiteral("select id from cnoteMx where id=99"), 1).Value().isNull());
    EXPECT_TRUE(db().LastError().IsEmpty());

    // GetRows gives every row as a list of fields; qty 2.5 comes back unchanged from
    // numeric(18,2).
    const QList<QVariantList> rows = db().Execute(QStringLiteral("select id, qty from cnoteMx order by id"), 1).Recordset().GetRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 2.5);
}

TEST_P(DatabaseTest, FailuresStayInLastErrorUntilCleared)
{
    // affected starts at -1 so the test sees a failed Run set it to 0.
    int affected = -1;
    EXPECT_FALSE(db().Execute(QStringLiteral("insert into nosuchtable values (1)"), 1).Run(&affected));
    EXPECT_EQ(affected, 0);
    const ErrorInfo error = db().LastError();
    EXPECT_FALSE(error.Message.isEmpty());
    // The error keeps the statement text as passed to Execute.
    EXPECT_EQ(error.Statement, QStringLiteral("insert into nosuchtable values (1)"));

    // A later success does not hide the failure.
    EXPECT_TRUE(db().Execute(QStringLiteral("insert into cnoteMx (id) values (7)"), 1).Run());
    EXPECT_EQ(db().LastError().Message, error.Message);
    db().ClearError();
    EXPECT_TRUE(db().LastError().IsEmpty());

    // Month 13 makes the date literal invalid; the message quotes the literal so it can be found
    // in the statement.
    EXPECT_TRUE(db().Execute(QStringLiteral("select id from cnoteMx where d=#2026-13-01#"), 1).Value().isNull());
    EXPECT_TRUE(db().LastError().Message.contains(QStringLiteral("#2026-13-01#"))) << db().LastError().Message.toStdString();
    db().ClearError();
    // A failing query still yields a recordset, which is empty, while the error goes to LastError.
    DbRecordset rs = db().Execute(QStringLiteral("select nosuchcolumn from cnoteMx"), 1).Recordset();
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(db().LastError().IsEmpty());
}

TEST_P(DatabaseTest, TransactionsCommitAndRollBack)
{
    ASSERT_TRUE(db().BeginTrans());
    EXPECT_TRUE(db().InTransaction());
    // A second BeginTrans while one is open fails and sets an error, cleared before run, which
    // asserts that no error is set.
    EXPECT_FALSE(db().BeginTrans());
    db().ClearError();
    run("insert into cnoteMx (id, name) values (1, 'kept')");
    ASSERT_TRUE(db().CommitTrans());
    EXPECT_FALSE(db().InTransaction());

    ASSERT_TRUE(db().BeginTrans());
    run("insert into cnoteMx (id, name) values (2, 'lost')");
    run("update cnoteMx set name='changed' where id=1");
    ASSERT_TRUE(db().RollbackTrans());
    EXPECT_FALSE(db().InTransaction());
    // Only the committed row stays, with its name from before the rolled-back update.
    EXPECT_EQ(column(QStringLiteral("select name from cnoteMx order by id")), QStringList{QStringLiteral("kept")});
    // With no transaction open, RollbackTrans reports failure.
    EXPECT_FALSE(db().RollbackTrans());
}

TEST_P(DatabaseTest, QuotedValuesRoundTripUnchanged)
{
    // The values hold single quotes, doubled quotes, statement-ending text, a date-like text,
    // mixed quote kinds and a backslash before a quote; each is read back through a WHERE that
    // uses Quote too.
    const QString values[] = {
        QStringLiteral("O'Brien"), QStringLiteral("'); drop table cnoteMx; --"), QStringLiteral("''"),
        QStringLiteral("#2026-1-5#"), QStringLiteral("张三'李四\"王五"), QStringLiteral("back\\slash'"),
    };
    int id = 0;
    for (const QString& v : values) {
        ++id;
        run(QStringLiteral("insert into cnoteMx (id, name) values (%1, %2)").arg(id).arg(db().Quote(v)));
        EXPECT_EQ(db().Execute(QStringLiteral("select name from cnoteMx where name=") + db().Quote(v), 1).Value().toString(), v);
    }
    // The count equals the number of inserts, so the drop table text was stored as data, not run.
    EXPECT_EQ(db().Execute(QStringLiteral("select count(*) from cnoteMx"), 1).Value().toInt(), id);
}

TEST_P(DatabaseTest, OpensFromTheConfigurationFile)
{
    Database other;
    ASSERT_TRUE(other.Open(m_test->writeConfig(), true)) << other.LastError().Message.toStdString();
    EXPECT_TRUE(other.IsOpen());
    // driver is "jet" for SQLite and "pgsql" for PostgreSQL, and DateLiteral uses #...# only for
    // SQLite and a quoted string for PostgreSQL.
    EXPECT_EQ(other.Properties(QStringLiteral("driver")).Value.toString(),
              GetParam() == TestEngine::Sqlite ? QStringLiteral("jet") : QStringLiteral("pgsql"));
    EXPECT_EQ(other.DateLiteral(QDate(2026, 1, 5)),
              GetParam() == TestEngine::Sqlite ? QStringLiteral("#2026-01-05#") : QStringLiteral("'2026-01-05'"));
    other.Close();
    EXPECT_FALSE(other.IsOpen());
}

TEST_P(DatabaseTest, BoundValuesAreStoredAndFoundAsTheyAre)
{
    run("create table hostile (id integer primary key, t text)");
    // HostileTexts supplies awkward texts, and a null QVariant goes last so null is bound too.
    QVariantList values;
    for (const QString& text : HostileTexts())
        values << text;
    values << QVariant();
    for (int id = 0; id < values.size(); ++id) {
        const QVariant& v = values.at(id);
        ASSERT_TRUE(db().Execute(QStringLiteral("insert into hostile (id, t) values (?, ?)"), {id, v}).Run())
            << db().TakeError().Message.toStdString();
        const QVariant read = db().Execute(QStringLiteral("select t from hostile where id=?"), {id}).Value();
        // Null must come back as null rather than as an empty string, and each text must match
        // itself exactly once.
        EXPECT_EQ(read.isNull(), v.isNull()) << id;
        EXPECT_EQ(read.toString(), v.toString()) << id;
        if (!v.isNull())
            EXPECT_EQ(db().Execute(QStringLiteral("select count(*) from hostile where t=?"), {v}).Value().toInt(), 1) << id;
    }
    // Exactly one row, the last added, holds null.
    EXPECT_EQ(db().Execute(QStringLiteral("select count(*) from hostile where t is null"), 1).Value().toInt(), 1);
    EXPECT_TRUE(db().LastError().IsEmpty()) << db().LastError().Message.toStdString();
}

TEST_P(DatabaseTest, PlaceholdersAreMarksOutsideQuotedTextOnly)
{
    // A stored name of "?" shows a question mark inside quotes is text, not a mark.
    run("insert into cnoteMx (id, name, d) values (1, '?', #2026-03-01#)");
    const struct {
        const char* sql;
        QVariantList values;
        QStringList expected;
    } cases[] = {
        {"select name from cnoteMx where name='?' and id=?", {1}, {"?"}},
        {"select top 1 left(name, 1) from cnoteMx where id=? and name<>'a?b'", {1}, {"?"}},
        {"select id from cnoteMx where d=#2026-03-01# and name=?", {QStringLiteral("?")}, {"1"}},
        {"select id from cnoteMx where name like ?", {QStringLiteral("%?%")}, {"1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column(QString::fromUtf8(c.sql), c.values), c.expected) << c.sql;

    // A count of values that does not match the marks is refused before it reaches the engine.
    for (const QVariantList& values : {QVariantList{}, QVariantList{1, 2}}) {
        // With no value, or two values for one mark, Run fails; the name still reads "?" below, so
        // no update ran.
        EXPECT_FALSE(db().Execute(QStringLiteral("update cnoteMx set name='x' where id=?"), values).Run());
        EXPECT_FALSE(db().TakeError().IsEmpty());
    }
    EXPECT_EQ(column(QStringLiteral("select name from cnoteMx")), QStringList{QStringLiteral("?")});
}

TEST_P(DatabaseTest, BoundDatesCompareAsTheStoredDates)
{
    run("insert into cnoteMx (id, d) values (1, #2026-1-5#)");
    run("insert into cnoteMx (id, d) values (2, #2026-12-31#)");
    // DateValue turns a QDate into the value the engine compares with stored dates.
    const QVariant from = db().DateValue(QDate(2026, 1, 5));
    const QVariant to = db().DateValue(QDate(2026, 6, 30));
    // From 2026-01-05 to 2026-06-30 keeps row 1, whose date sits on the lower bound, and leaves
    // out row 2 on 2026-12-31.
    EXPECT_EQ(column(QStringLiteral("select id from cnoteMx where d>=? and d<=?"), {from, to}), QStringList{QStringLiteral("1")});
    EXPECT_EQ(column(QStringLiteral("select id from cnoteMx where d=?"), {db().DateValue(QDate(2026, 12, 31))}), QStringList{QStringLiteral("2")});
    // An invalid QDate gives null, and binding it stores null.
    EXPECT_TRUE(db().DateValue(QDate()).isNull());
    ASSERT_TRUE(db().Execute(QStringLiteral("update cnoteMx set d=? where id=2"), {db().DateValue(QDate())}).Run());
    EXPECT_TRUE(db().Execute(QStringLiteral("select d from cnoteMx where id=2"), 1).Value().isNull());
}

TEST_P(DatabaseTest, TheTransactionGuardRollsBackUnlessCommitted)
{
    // Each return leaves the lambda's scope and destroys the guard, so without Commit the insert
    // is undone.
    const auto insertThenLeave = [this](int id, bool commit) {
        DbTransaction transaction(db());
        if (!transaction.IsOpen())
            return false;
        db().Execute(QStringLiteral("insert into cnoteMx (id) values (?)"), {id}).Run();
        if (!commit)
            return false;  // an early return leaves nothing behind
        return transaction.Commit();
    };
    EXPECT_TRUE(insertThenLeave(1, true));
    EXPECT_FALSE(insertThenLeave(2, false));
    // After the uncommitted guard, no transaction stays open.
    EXPECT_FALSE(db().InTransaction());

    // A failed statement inside the guard makes Commit refuse, and everything is rolled back.
    {
        DbTransaction transaction(db());
        db().Execute(QStringLiteral("insert into cnoteMx (id) values (3)"), 1).Run();
        // Inserting id 1 again breaks the primary key, so Commit refuses although id 3 went in,
        // and id 3 is rolled back as well.
        db().Execute(QStringLiteral("insert into cnoteMx (id) values (1)"), 1).Run();
        EXPECT_FALSE(transaction.Commit());
    }
    // The duplicate's error outlives the guard; TakeError returns it and leaves LastError empty.
    EXPECT_FALSE(db().TakeError().IsEmpty());
    EXPECT_TRUE(db().LastError().IsEmpty());

    // A guard inside an open transaction joins it: the outer owner decides.
    ASSERT_TRUE(db().BeginTrans());
    // The inner guard's Commit returns true but leaves the outer transaction open, and the outer
    // rollback removes id 4, leaving only id 1.
    EXPECT_TRUE(insertThenLeave(4, true));
    EXPECT_TRUE(db().InTransaction());
    EXPECT_TRUE(db().RollbackTrans());
    EXPECT_EQ(column(QStringLiteral("select id from cnoteMx order by id")), QStringList{QStringLiteral("1")});
}

// Statements run again and again stay prepared; every run still writes its own values, also
// after a failed run, past the number of statements kept, after the table was made again and
// after the connection was opened again.
TEST_P(DatabaseTest, StatementsRunManyTimesWriteTheValuesOfEachRun)
{
    // One insert text with new values on every run, so a kept statement must bind fresh values
    // each time.
    const QString insert = QStringLiteral("insert into cnoteMx (id, name, qty) values (?,?,?)");
    const auto fill = [&](int first, int last) {
        for (int id = first; id <= last; ++id) {
            EXPECT_TRUE(db().Execute(insert, {id, QStringLiteral("名%1'").arg(id), id * 0.5}).Run());
            // other texts in between push the insert out of the statements kept now and then
            if (id % 7 == 0) {
                for (int other = 0; other < 20; ++other)
                    db().Execute(QStringLiteral("update cnoteMx set qty=qty where id=? and %1=%1").arg(other), {id}).Run();
            }
        }
    };
    const auto check = [&](int rows) {
        EXPECT_EQ(db().Execute(QStringLiteral("select count(*) from cnoteMx"), 1).Value().toInt(), rows);
        // Checks the first, middle and last row, e.g. ids 1, 20 and 40 for 40 rows, with name
        // 名<id>' and qty id*0.5.
        for (int id : {1, rows / 2, rows}) {
            EXPECT_EQ(db().Execute(QStringLiteral("select name from cnoteMx where id=?"), {id}).Value().toString(), QStringLiteral("名%1'").arg(id));
            EXPECT_DOUBLE_EQ(db().Execute(QStringLiteral("select qty from cnoteMx where id=?"), {id}).Value().toDouble(), id * 0.5);
        }
    };
    fill(1, 30);
    int affected = -1;
    // Reusing id 5 breaks the primary key; affected comes back 0, and the error is cleared so the
    // later checks of LastError pass.
    EXPECT_FALSE(db().Execute(insert, {5, QStringLiteral("dup"), 0}).Run(&affected));
    EXPECT_EQ(affected, 0);
    db().ClearError();
    fill(31, 40);
    ASSERT_TRUE(db().Execute(QStringLiteral("update cnoteMx set name=? where id=?"), {QStringLiteral("名1'"), 1}).Run(&affected));
    // One affected row shows the count comes from this update alone.
    EXPECT_EQ(affected, 1);
    ASSERT_TRUE(db().LastError().IsEmpty()) << db().LastError().Message.toStdString();
    check(40);

    // The table is made again with its columns in another order, so statements kept for the old
    // table must not write into the wrong columns.
    run("drop table cnoteMx");
    run("create table cnoteMx (qty numeric(18,2), name varchar(50), id integer primary key, d date)");
    fill(1, 10);
    check(10);

    // Opens the connection again on the same object; statements must still write the values of
    // each run.
    ASSERT_TRUE(db().OpenConnection(m_test->settings()));
    fill(11, 20);
    check(20);
    EXPECT_TRUE(db().LastError().IsEmpty()) << db().LastError().Message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

// Each bad configuration makes Open fail with a message naming the cause, leaves the database
// closed, and later statements fail as well.
TEST(DatabaseOpenTest, BadConfigurationsFailWithAMessage)
{
    QTemporaryDir dir;
    // write returns the full path; the file is closed when f leaves the lambda, before Open reads
    // it.
    auto write = [&](const char* name, const char* text) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    };
    // Cases run from a missing file, truncated XML, no database element, a missing SQLite file and
    // an unknown driver to a non-numeric port and a server that does not answer on port 1.
    const struct {
        QString config;
        QString messagePart;
    } cases[] = {
        {dir.filePath(QStringLiteral("absent.Config")), QStringLiteral("配置文件不存在")},
        {write("broken.Config", "<configuration><database driver="), QStringLiteral("配置文件格式错误")},
        {write("nodb.Config", "<configuration><system/></configuration>"), QStringLiteral("/configuration/database")},
        {write("nofile.Config", "<configuration><database driver=\"jet\" file=\"missing.db\"/></configuration>"),
         QStringLiteral("数据库文件不存在")},
        {write("baddriver.Config", "<configuration><database driver=\"dbase\"/></configuration>"), QStringLiteral("dbase")},
        {write("badport.Config", "<configuration><database driver=\"pgsql\" port=\"x\" name=\"a\"/></configuration>"),
         QStringLiteral("port")},
        {write("noserver.Config",
               "<configuration><database driver=\"pgsql\" host=\"127.0.0.1\" port=\"1\" name=\"a\" user=\"u\"/></configuration>"),
         QStringLiteral("无法打开数据库")},
    };
    for (const auto& c : cases) {
        Database db;
        EXPECT_FALSE(db.Open(c.config, true)) << c.config.toStdString();
        EXPECT_FALSE(db.IsOpen());
        EXPECT_TRUE(db.LastError().Message.contains(c.messagePart))
            << c.config.toStdString() << ": " << db.LastError().Message.toStdString();
        EXPECT_FALSE(db.Execute(QStringLiteral("select 1"), 1).Run());
    }
}

// The office names a service of the connection service file instead of host, port and password.
TEST(DatabaseOpenTest, ConnectsThroughAServiceOfTheServiceFile)
{
    // PostgresServer gives the test server's settings, written into a service file under the
    // section orvel_office; PGSERVICEFILE tells the PostgreSQL client library where the file is.
    const ConnectionSettings server = PostgresServer();
    QTemporaryDir dir;
    QFile services(dir.filePath(QStringLiteral("pg_service.conf")));
    ASSERT_TRUE(services.open(QIODevice::WriteOnly));
    services.write(QStringLiteral("[orvel_office]\nhost=%1\nport=%2\nuser=%3\ndbname=%4\n")
                       .arg(server.host).arg(server.port).arg(server.user, server.name).toUtf8());
    services.close();
    qputenv("PGSERVICEFILE", services.fileName().toLocal8Bit());
    // A null database means Open must fail; an empty one means the service's own dbname is
    // expected. A service value with a space, semicolon or quote is refused with a message naming
    // service, and a port next to an empty service with one naming port.
    const struct {
        const char* attributes;
        const char* database;  // null: refused
        const char* messagePart;
    } cases[] = {
        {"service=\"orvel_office\"", "", ""},
        {"service=\"orvel_office\" name=\"template1\"", "template1", ""},
        {"service=\"no_such_service\"", nullptr, "无法打开数据库"},
        {"service=\"orvel_office host=evil\"", nullptr, "service"},
        {"service=\"orvel_office;host=evil\"", nullptr, "service"},
        {"service=\"x' host='evil\"", nullptr, "service"},
        {"service=\"\" port=\"5432\"", nullptr, "port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        QFile config(dir.filePath(QStringLiteral("office.Config")));
        // Truncate rewrites the same file for each case.
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(QStringLiteral("<configuration><database driver=\"pgsql\" %1/></configuration>").arg(QString::fromUtf8(c.attributes)).toUtf8());
        config.close();
        Database db;
        if (!c.database) {
            EXPECT_FALSE(db.Open(config.fileName(), true));
            EXPECT_TRUE(db.LastError().Message.contains(QString::fromUtf8(c.messagePart))) << db.LastError().Message.toStdString();
            continue;
        }
        ASSERT_TRUE(db.Open(config.fileName(), true)) << db.LastError().Message.toStdString();
        // A name in the configuration overrides the service's dbname, and the port read back must
        // be the server's, supplied only by the service.
        const QString expected = *c.database ? QString::fromUtf8(c.database) : server.name;
        EXPECT_EQ(db.Execute(QStringLiteral("select current_database()"), 1).Value().toString(), expected);
        EXPECT_EQ(db.Execute(QStringLiteral("select inet_server_port()"), 1).Value().toInt(), server.port);
    }
    qunsetenv("PGSERVICEFILE");
}

}  // namespace
