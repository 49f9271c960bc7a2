/*
 * Runs the orvel-admin tool as a separate process through RunAdmin, pointed at a per-test database
 * by a written config file, on SQLite and on Postgres. Each test first builds an office with
 * init-db and then drives the init-db, sql, user, upgrade-db, log prune and map commands, checking
 * exit codes, standard output and error text. The test's own connection is opened on the database
 * only after the tool has made it, and it reads back the rows the tool left. changeLog flattens
 * the change log so that the records a command wrote can be compared as strings. DemoNotesTest
 * calls DemoNotes::Generate directly to check that its output depends only on the seed.
 */
#include "platform/security/OperatorAccounts.h"
#include "platform/security/PasswordHash.h"
#include "tests/support/AdminProcess.h"
#include "tests/support/HostileTexts.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"
#include "tools/schema/StandardMap.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using Result = AdminResult;

Result admin(const QStringList& args)
{
    // Each call starts a fresh tool process; the result carries its exit code and its standard
    // output and error text.
    return RunAdmin(args);
}

class AdminTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // A new database is made for each test, so no test sees another's office.
    void SetUp() override { m_test = std::make_unique<TestDatabase>(GetParam()); }

    // The database options that point orvel-admin at the test database.
    QStringList where() const { return {QStringLiteral("--config"), m_test->writeConfig()}; }

    // A new office made by init-db, the test's connection open on it.
    void initOffice()
    {
        if (GetParam() == TestEngine::Sqlite)
            QFile::remove(m_test->settings().file);  // init-db creates the file itself
        // A failed ASSERT here returns only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_EQ(admin(QStringList{QStringLiteral("init-db")} + where()).exitCode, 0);
        ASSERT_TRUE(m_test->db().OpenConnection(m_test->settings()));
    }

    // The change log, oldest first, one "action|operator|caption|old|new" per line.
    QStringList changeLog()
    {
        QStringList log;
        const QList<QVariantList> rows =
            m_test->db()
                .Execute(QStringLiteral("select r.action, r.username, l.caption, l.oldvalue, l.newvalue from xt_changelog r "
                                        "inner join xt_changelogline l on l.logkey=r.logkey order by r.logid, l.lineno"),
                         1)
                .Recordset()
                .GetRows();
        for (const QVariantList& row : rows)
            log << QStringList{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()}.join('|');
        return log;
    }

    std::unique_ptr<TestDatabase> m_test;
};

TEST_P(AdminTest, InitDbCreatesAnOfficeAndRefusesToOverwriteIt)
{
    if (GetParam() == TestEngine::Sqlite)
        QFile::remove(m_test->settings().file);  // init-db creates the file itself
    // --demo-notes 40 with a fixed seed fills the office with 40 generated notes.
    Result r = admin(QStringList{QStringLiteral("init-db"), QStringLiteral("--demo-notes"), QStringLiteral("40"),
                                 QStringLiteral("--seed"), QStringLiteral("7")} + where());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The standard layout of the handover list lies in the program folder of the configuration.
    EXPECT_TRUE(QFile::exists(QDir(m_test->folder()).filePath(QStringLiteral("selfbb/RPT650002.txt"))));

    r = admin(QStringList{QStringLiteral("sql"), QStringLiteral("select count(*) as notes from cnote")} + where());
    // The sql command prints a header line of column names and then one tab-separated line per
    // row, each ending in a newline.
    EXPECT_EQ(r.out, QStringLiteral("notes\n40\n")) << r.err.toStdString();
    r = admin(QStringList{QStringLiteral("sql"),
                          QStringLiteral("select menuname, menucatalog from xt_menu where parent='' and menuismx=1 order by menuorder")} + where());
    EXPECT_EQ(r.out, QStringLiteral("menuname\tmenucatalog\n托运单\t100\n货物交接清单\t101\n应收款清单\t101\n营业报表\t101\n"
                                    "代收货款清单\t101\n回单清单\t101\n数据导入\t230\n数据上传\t230\n"));
    // The texts whose built-in default is not Chinese get a Chinese text.
    r = admin(QStringList{QStringLiteral("sql"), QStringLiteral("select ttext from xt_texts where tpath='/mdimain/statusbar/wait'")} + where());
    EXPECT_EQ(r.out, QStringLiteral("ttext\n就绪\n")) << r.err.toStdString();
    // Every note has 1 to 5 goods lines.
    r = admin(QStringList{QStringLiteral("sql"),
                          QStringLiteral("select count(*) from cnote where (select count(*) from cnoteMx m where m.cnoteNumber=cnote.cnoteNumber) "
                                         "not between 1 and 5")} + where());
    // This counts notes whose goods-line count falls outside 1 to 5; matching the ending checks
    // the value 0 whatever header the column gets.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("\n0\n"))) << r.out.toStdString() << r.err.toStdString();

    // Without --force a second init-db exits 1 and its message mentions --force; with it the
    // office is rebuilt, and it has no notes because --demo-notes was not given this time.
    r = admin(QStringList{QStringLiteral("init-db")} + where());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--force"))) << r.err.toStdString();
    r = admin(QStringList{QStringLiteral("init-db"), QStringLiteral("--force")} + where());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = admin(QStringList{QStringLiteral("sql"), QStringLiteral("select count(*) as notes from cnote")} + where());
    EXPECT_EQ(r.out, QStringLiteral("notes\n0\n"));
}

TEST_P(AdminTest, UserAndSqlCommandsReportFailures)
{
    if (GetParam() == TestEngine::Sqlite)
        QFile::remove(m_test->settings().file);
    ASSERT_EQ(admin(QStringList{QStringLiteral("init-db")} + where()).exitCode, 0);

    // The quotes in the name and the password must reach the database as typed; a second add of
    // the same name exits 1.
    Result r = admin(QStringList{QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("王'五"),
                                 QStringLiteral("--password"), QStringLiteral("p'w")} + where());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = admin(QStringList{QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("王'五"),
                          QStringLiteral("--password"), QStringLiteral("x")} + where());
    EXPECT_EQ(r.exitCode, 1);
    r = admin(QStringList{QStringLiteral("user"), QStringLiteral("passwd"), QStringLiteral("nobody"),
                          QStringLiteral("--password"), QStringLiteral("x")} + where());
    // passwd for an unknown user exits 1 and names that user.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("nobody")));

    Database& db = m_test->db();
    db.OpenConnection(m_test->settings());
    const QString hash = db.Execute(QStringLiteral("select pwdhash from xt_user where username=?"), {QStringLiteral("王'五")}).Value().toString();
    // The hash is stored as an argon2id string, and verifying a password that differs only in case
    // fails.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_TRUE(PasswordHash::Verify(hash, QStringLiteral("p'w")));
    EXPECT_FALSE(PasswordHash::Verify(hash, QStringLiteral("p'W")));

    // An update that matches no row still succeeds and reports zero rows.
    r = admin(QStringList{QStringLiteral("sql"), QStringLiteral("update cnote set comments='x' where cnoteID=-1")} + where());
    EXPECT_EQ(r.out, QStringLiteral("0 row(s) affected\n"));
    // A date literal between # marks that is not a real date makes the command exit 1, and the
    // error quotes the literal.
    r = admin(QStringList{QStringLiteral("sql"), QStringLiteral("select * from cnote where cnoteDate=#2026-2-30#")} + where());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("#2026-2-30#")));
}

TEST_P(AdminTest, UserCommandsTakeHostileNamesAndPasswordsAsTyped)
{
    if (GetParam() == TestEngine::Sqlite)
        QFile::remove(m_test->settings().file);
    ASSERT_EQ(admin(QStringList{QStringLiteral("init-db")} + where()).exitCode, 0);
    // Each text is used both as a user name and as the first password; passwd then appends "!", so
    // verifying with "!" shows the second command reached the same user.
    const QStringList texts = HostileTexts(50);
    for (const QString& text : texts) {
        const QStringList password{QStringLiteral("--password"), text + QStringLiteral("!")};
        Result r = admin(QStringList{QStringLiteral("user"), QStringLiteral("add"), text, QStringLiteral("--password"), text} + where());
        EXPECT_EQ(r.exitCode, 0) << text.toStdString() << r.err.toStdString();
        r = admin(QStringList{QStringLiteral("user"), QStringLiteral("passwd"), text} + password + where());
        EXPECT_EQ(r.exitCode, 0) << text.toStdString() << r.err.toStdString();
    }
    Database& db = m_test->db();
    ASSERT_TRUE(db.OpenConnection(m_test->settings()));
    for (const QString& text : texts) {
        const QString hash = db.Execute(QStringLiteral("select pwdhash from xt_user where username=?"), {text}).Value().toString();
        EXPECT_TRUE(PasswordHash::Verify(hash, text + QStringLiteral("!"))) << text.toStdString();
    }
    // One row per text plus the administrator that init-db made, so every add created its own row.
    EXPECT_EQ(db.Execute(QStringLiteral("select count(*) from xt_user"), 1).Value().toInt(), texts.size() + 1);
}

// Rights per action, renaming and disabling: each change is logged, nothing is deleted.
TEST_P(AdminTest, UserCommandsSetRightsPerActionAndLogEveryChange)
{
    if (GetParam() == TestEngine::Sqlite)
        QFile::remove(m_test->settings().file);
    ASSERT_EQ(admin(QStringList{QStringLiteral("init-db")} + where()).exitCode, 0);
    ASSERT_EQ(admin(QStringList{"user", "add", "李四", "--password", "x"} + where()).exitCode, 0);
    // Rights are set on the note program, whose number comes from StandardData.
    const QString note = QString::number(StandardData::kNoteProgram);
    const struct {
        QStringList args;
        const char* rights;  // the rights of 李四 on the note program afterwards
    } steps[] = {
        {{"user", "grant", "李四", "--program", note, "--rights", "1,2,3"}, "1,2,3"},
        {{"user", "grant", "李四", "--program", note, "--rights", "5,7"}, "1,2,3,5,7"},
        {{"user", "revoke", "李四", "--program", note, "--rights", "2,7"}, "1,3,5"},
    };
    Database& db = m_test->db();
    for (const auto& step : steps) {
        Result r = admin(step.args + where());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        r = admin(QStringList{"sql", "select r.rightno from xt_rights r inner join xt_user u on u.userid=r.userid where "
                                     "u.username='李四' and r.progid=" + note + " and r.allowed<>0 order by r.rightno"} + where());
        // The output is split into lines, the header is dropped and the rest is joined with
        // commas, so "rightno\n1\n2\n3\n" becomes "1,2,3".
        EXPECT_EQ(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1).join(QLatin1Char(',')), QString::fromUtf8(step.rights));
    }
    // Explicit rows keep a revoked right revoked through an upgrade.
    ASSERT_EQ(admin(QStringList{"upgrade-db"} + where()).exitCode, 0);
    // Right 2 was revoked by the command, and the upgrade does not grant it again.
    EXPECT_TRUE(admin(QStringList{"sql", "select count(*) from xt_rights where rightno=2 and allowed<>0 and userid=(select userid from "
                                         "xt_user where username='李四') and progid=" + note} + where())
                    .out.endsWith(QStringLiteral("\n0\n")));

    // Revoking right 9 is refused, and it adds no record to the change log checked below.
    EXPECT_EQ(admin(QStringList{"user", "revoke", "李四", "--program", note, "--rights", "9"} + where()).exitCode, 1);
    ASSERT_EQ(admin(QStringList{"user", "rename", "李四", "--to", "李小四"} + where()).exitCode, 0);
    ASSERT_EQ(admin(QStringList{"user", "disable", "李小四"} + where()).exitCode, 0);
    // Renaming onto an existing name is refused, and the error names it.
    Result r = admin(QStringList{"user", "rename", "李小四", "--to", "admin"} + where());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("admin"))) << r.err.toStdString();

    ASSERT_TRUE(db.OpenConnection(m_test->settings()));
    // The disabled operator's row stays, with inactive set to 1.
    EXPECT_EQ(db.Execute(QStringLiteral("select inactive from xt_user where username='李小四'"), 1).Value().toInt(), 1);
    // Six records, one line each: the grant rows list the right names before and after each
    // change, and the refused commands wrote nothing.
    EXPECT_EQ(changeLog(), QStringList({"新增|orvel-admin|用户名||李四", "权限|orvel-admin|程序650001的权限||打开、新增、修改",
                                "权限|orvel-admin|程序650001的权限|打开、新增、修改|打开、新增、修改、审核、打印",
                                "权限|orvel-admin|程序650001的权限|打开、新增、修改、审核、打印|打开、修改、审核",
                                "改名|orvel-admin|用户名|李四|李小四", "停用|orvel-admin|状态|启用|停用"}));
}

// The admin tool keeps an active operator who may manage operators, as the screen does.
TEST_P(AdminTest, UserCommandsNeverDisableOrStripTheLastManager)
{
    initOffice();
    // The operator-management program, whose rights decide who counts as a manager.
    const QString management = QString::number(OperatorAccounts::kProgram);
    const struct {
        const char* what;
        QStringList args;
        int exitCode;
    } steps[] = {
        {"disable the only manager", {"user", "disable", "admin"}, 1},
        {"revoke right 3", {"user", "revoke", "admin", "--program", management, "--rights", "3"}, 1},
        {"revoke right 1", {"user", "revoke", "admin", "--program", management, "--rights", "1,2"}, 1},
        {"revoke another right", {"user", "revoke", "admin", "--program", management, "--rights", "7"}, 0},
        {"a second manager", {"user", "add", "李四", "--password", "x", "--all-rights"}, 0},
        {"disable the first", {"user", "disable", "admin"}, 0},
        {"revoke from the second, now the only one", {"user", "revoke", "李四", "--program", management, "--rights", "3"}, 1},
        {"disable the second", {"user", "disable", "李四"}, 1},
    };
    // While admin is the only manager, disabling it or revoking right 3 or rights 1 and 2 is
    // refused, but revoking 7 is not; after a second manager exists, admin can be disabled, and
    // the second then becomes the last manager and is protected.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const Result r = admin(step.args + where());
        EXPECT_EQ(r.exitCode, step.exitCode) << r.err.toStdString();
        // Every refusal carries the same message about keeping an active manager.
        if (step.exitCode != 0)
            EXPECT_TRUE(r.err.contains(QStringLiteral("至少要保留一个可以管理操作员的启用用户"))) << r.err.toStdString();
    }
    const QList<QVariantList> active = m_test->db()
                                           .Execute(QStringLiteral("select username from xt_user where coalesce(inactive, 0)=0"), 1)
                                           .Recordset()
                                           .GetRows();
    // After the steps, 李四 is the only active user, so the refused commands changed nothing.
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].value(0).toString(), QStringLiteral("李四"));
}

// add and passwd go through the logged operator accounts: the operator changes the password at
// the next login unless --no-change makes it final.
TEST_P(AdminTest, UserAddAndPasswdAreLoggedAndForceAPasswordChangeUnlessFinal)
{
    ASSERT_NO_FATAL_FAILURE(initOffice());
    Database& db = m_test->db();
    const struct {
        QStringList args;
        QString error;     // part of the refusal; empty: the command succeeds
        QString password;  // the operator's password afterwards
        // -1 means no row for the name should exist afterwards; otherwise it is the expected
        // mustchange flag.
        int mustChange;
        // Empty when the command is refused.
        QStringList log;   // the records written
    } cases[] = {
        {{"add", "张'三", "--password", "p'w%1"}, "", "p'w%1", 1, {"新增|orvel-admin|用户名||张'三"}},
        {{"add", "李四", "--password", "x", "--no-change"}, "", "x", 0, {"新增|orvel-admin|用户名||李四"}},
        {{"add", "张'三", "--password", "y"}, "用户已存在: 张'三", "p'w%1", 1, {}},
        {{"add", "王五", "--password", " y"}, "新密码的开头和结尾不能有空格", "", -1, {}},
        {{"passwd", "张'三", "--password", "new", "--no-change"}, "", "new", 0, {"重置密码|orvel-admin|密码||已设定"}},
        {{"passwd", "李四", "--password", "y\\1"}, "", "y\\1", 1, {"重置密码|orvel-admin|密码||须在下次登录时修改"}},
        {{"passwd", "nobody", "--password", "x"}, "没有这个用户: nobody", "", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The log is read before each command so that mid(before.size()) leaves only the records
        // that command wrote.
        const QStringList before = changeLog();
        const Result r = admin(QStringList{QStringLiteral("user")} + c.args + where());
        EXPECT_EQ(r.exitCode, c.error.isEmpty() ? 0 : 1) << r.err.toStdString();
        EXPECT_TRUE(c.error.isEmpty() ? r.err.isEmpty() : r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_EQ(changeLog().mid(before.size()), c.log);
        const QList<QVariantList> rows =
            db.Execute(QStringLiteral("select pwdhash, mustchange from xt_user where username=?"), {c.args[1]}).Recordset().GetRows();
        // A refused duplicate add keeps the first password and flag, and the refused space-padded
        // password leaves no user at all.
        ASSERT_EQ(rows.size(), c.mustChange < 0 ? 0 : 1);
        if (c.mustChange >= 0) {
            EXPECT_TRUE(PasswordHash::Verify(rows[0][0].toString(), c.password));
            EXPECT_EQ(rows[0][1].toInt(), c.mustChange);
        }
    }

    // --all-rights: every action of every program, as the operator init-db makes holds them.
    const QStringList before = changeLog();
    ASSERT_EQ(admin(QStringList{"user", "add", "赵六", "--password", "z", "--all-rights"} + where()).exitCode, 0);
    const auto rights = [&](const QString& name) {
        QStringList held;
        for (const QVariantList& row : db.Execute(QStringLiteral("select r.progid, r.rightno from xt_rights r inner join xt_user u on "
                                                                 "u.userid=r.userid where u.username=? and r.allowed<>0 "
                                                                 "order by r.progid, r.rightno"),
                                                  {name})
                                           .Recordset()
                                           .GetRows())
            held << row[0].toString() + "/" + row[1].toString();
        return held;
    };
    // The --all-rights operator must hold exactly admin's program and right pairs.
    const QStringList every = rights(QStringLiteral("admin"));
    ASSERT_FALSE(every.isEmpty());
    EXPECT_EQ(rights(QStringLiteral("赵六")), every);
    const QStringList added = changeLog().mid(before.size());
    // The expected count assumes 16 rights on each program, with one rights record per program:
    // for example 48 pairs give 3 rights records plus the add record.
    EXPECT_EQ(added.size(), 1 + every.size() / 16);
    EXPECT_EQ(added.value(0), QStringLiteral("新增|orvel-admin|用户名||赵六"));
    // The first rights record is for program 100027 and lists all sixteen right names.
    EXPECT_EQ(added.value(1), QStringLiteral("权限|orvel-admin|程序100027的权限||打开、新增、修改、删除、审核、弃审、打印、导出、"
                                             "发车、到货、签收、回单、汇回、付款、作废、撤销"));
}

TEST_P(AdminTest, LogPruneArchivesOldRecordsBeforeRemovingThem)
{
    ASSERT_NO_FATAL_FAILURE(initOffice());
    Database& db = m_test->db();
    const struct {
        const char* key;
        const char* time;
    } records[] = {{"k1", "2025-12-31 23:59:59"}, {"k2", "2026-01-01 00:00:00"}, {"k3", "2025-06-01 08:00:00"}};
    for (const auto& rec : records) {
        ASSERT_TRUE(db.Execute(QStringLiteral("insert into xt_changelog (logkey, progid, docid, docnumber, action, username, logtime) "
                                              "values (?, 650001, 7, 'W-7', '修改', '张三', ?)"),
                               {rec.key, rec.time})
                        .Run());
        ASSERT_TRUE(db.Execute(QStringLiteral("insert into xt_changelogline (logkey, lineno, caption, oldvalue, newvalue) "
                                              "values (?, 1, '备注', 'a \"b\", c', ?)"),
                               {rec.key, rec.key})
                        .Run());
    }
    const QString file = QDir(m_test->folder()).filePath(QStringLiteral("old.csv"));
    // An archive that cannot be written removes nothing.
    Result r = admin(QStringList{"log", "prune", "--before", "2026-01-01", "--archive", m_test->folder() + "/none/old.csv"} + where());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(db.Execute(QStringLiteral("select count(*) from xt_changelog"), 1).Value().toInt(), 3);

    r = admin(QStringList{"log", "prune", "--before", "2026-01-01", "--archive", file} + where());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile archive(file);
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(archive.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line plus the two pruned records.
    ASSERT_EQ(lines.size(), 3);
    // Each field is quoted and an embedded quote is doubled, so a "b", c is written as "a ""b"",
    // c".
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"2025-12-31 23:59:59\"")) && lines[1].endsWith(QStringLiteral("\"a \"\"b\"\", c\",\"k1\"")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"k3\"")));
    EXPECT_EQ(db.Execute(QStringLiteral("select logkey from xt_changelog"), 1).Value().toString(), QStringLiteral("k2"));
    // Only k2's line is left, so the pruned records lost their lines as well.
    EXPECT_EQ(db.Execute(QStringLiteral("select count(*) from xt_changelogline"), 1).Value().toInt(), 1);
}

// A second prune never overwrites an archive, neither one named nor the default name: it is
// refused and removes nothing.
TEST_P(AdminTest, LogPruneNeverOverwritesAnArchive)
{
    ASSERT_NO_FATAL_FAILURE(initOffice());
    Database& db = m_test->db();
    // The user name is set to the key so that the archive can be searched for it.
    const auto addRecord = [&](const char* key) {
        ASSERT_TRUE(db.Execute(QStringLiteral("insert into xt_changelog (logkey, progid, docid, docnumber, action, username, logtime) "
                                              "values (?, 650001, 7, 'W-7', '修改', ?, '2025-06-01 08:00:00')"),
                               {key, key})
                        .Run());
    };
    const auto readAll = [](const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString named = QDir(m_test->folder()).filePath(QStringLiteral("old.csv"));
    // Without --archive the archive name is built from the --before value.
    const QString byDefault = QDir(m_test->folder()).filePath(QStringLiteral("changelog-before-2026-01-01.csv"));
    const struct {
        const char* name;
        QStringList archive;
        QString file;
    } cases[] = {
        {"named", {QStringLiteral("--archive"), named}, named},
        {"default", {}, byDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addRecord("first");
        // The same command is run twice; the second run has a new old record to prune.
        const QStringList prune = QStringList{"log", "prune", "--before", "2026-01-01"} + c.archive + where();
        Result r = admin(prune);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QByteArray first = readAll(c.file);
        ASSERT_TRUE(first.contains("\"first\"")) << first.toStdString();

        addRecord("second");
        r = admin(prune);
        // The second run is refused because the file exists, the archive keeps its first contents,
        // and the "second" record is not removed.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.file + QStringLiteral(" 已存在"))) << r.err.toStdString();
        EXPECT_EQ(readAll(c.file), first);
        EXPECT_EQ(db.Execute(QStringLiteral("select logkey from xt_changelog where logtime < '2026-01-01'"), 1).Value().toString(),
                  QStringLiteral("second"));
        // The log is emptied so that the next case starts with no records.
        ASSERT_TRUE(db.Execute(QStringLiteral("delete from xt_changelog"), 1).Run());
    }
}


TEST_P(AdminTest, MapCommandsExchangeDocumentsWithFiles)
{
    if (GetParam() == TestEngine::Sqlite)
        QFile::remove(m_test->settings().file);
    ASSERT_EQ(admin(QStringList{QStringLiteral("init-db")} + where()).exitCode, 0);
    const QDir dir(m_test->folder());
    const auto readFile = [&](const QString& name) {
        QFile file(dir.filePath(name));
        // A file that cannot be read gives a marker, not empty bytes, so it can never equal a
        // document.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    };
    const auto writeFile = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto exportMap = [&](const QString& code) {
        const Result r = admin(QStringList{QStringLiteral("map"), QStringLiteral("export"), code, dir.filePath(QStringLiteral("out.xml"))} + where());
        // A failed export gives its exit code as text, so one comparison can check either a
        // document or a failure.
        return r.exitCode == 0 ? readFile(QStringLiteral("out.xml")) : QByteArray("<exit ") + QByteArray::number(r.exitCode) + ">";
    };
    const auto importMap = [&](const QString& code, const QString& name, bool compress) {
        QStringList args{QStringLiteral("map"), QStringLiteral("import"), code, dir.filePath(name)};
        if (compress)
            args << QStringLiteral("--compress");
        return admin(args + where());
    };

    // The standard maps: one stored packed, one plain.
    EXPECT_EQ(exportMap(QString::fromLatin1(StandardMap::kCode)), StandardMap::Document());
    EXPECT_EQ(exportMap(QString::fromLatin1(StandardMap::kToolsCode)), StandardMap::ToolsDocument());

    const QByteArray edited = QStringLiteral("<print><page><blocks><pilots><pilot caption=\"新\"/></pilots></blocks></page></print>").toUtf8();
    writeFile(QStringLiteral("新图.mnu"), edited);
    writeFile(QStringLiteral("junk.mnu"), QByteArray("not <xml"));
    const struct {
        QString code;
        bool compress;
    } cases[] = {{QString::fromLatin1(StandardMap::kCode), false}, {QStringLiteral("0"), true}, {QStringLiteral("9'%_"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + (c.compress ? " packed" : " plain"));
        Result r = importMap(c.code, QStringLiteral("新图.mnu"), c.compress);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(exportMap(c.code), edited);
        r = admin(QStringList{QStringLiteral("sql"), QStringLiteral("select filename, iscompress, filesize from xt_menuPilot where type=0 and menuCode='")
                                                         + QString(c.code).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')}
                  + where());
        // The stored size is that of the imported bytes, whether the document is compressed or
        // not.
        EXPECT_EQ(r.out, QStringLiteral("filename\tiscompress\tfilesize\n新图.mnu\t%1\t%2\n").arg(c.compress ? 1 : 0).arg(edited.size()));
        // A file that is not XML is refused and the stored document stays.
        r = importMap(c.code, QStringLiteral("junk.mnu"), c.compress);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(exportMap(c.code), edited);
    }
    // "9" does not match the stored "9'%_", so the code is not used as a pattern or a prefix.
    EXPECT_EQ(exportMap(QStringLiteral("9")), QByteArray("<exit 1>"));  // the code is matched as it is
    EXPECT_EQ(importMap(QStringLiteral("1"), QStringLiteral("missing.mnu"), false).exitCode, 1);
    // Export without an output file exits 2, unlike the other failures here, which exit 1.
    EXPECT_EQ(admin(QStringList{QStringLiteral("map"), QStringLiteral("export"), QStringLiteral("0")} + where()).exitCode, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdminTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

TEST(DemoNotesTest, TheSameSeedGivesTheSameNotes)
{
    // Each call builds a new SQLite office and generates 25 notes for a fixed date, then joins
    // each note's number, sender, freight and date in cnoteID order.
    auto digest = [](quint32 seed) {
        TestDatabase t(TestEngine::Sqlite);
        ErrorInfo error;
        EXPECT_TRUE(OfficeDatabase::Create(t.db(), t.settings(), true, {}, &error)) << error.Message.toStdString();
        EXPECT_TRUE(DemoNotes::Generate(t.db(), 25, seed, QDate(2026, 12, 11), &error)) << error.Message.toStdString();
        QStringList rows;
        DbRecordset rs = t.db().Execute(QStringLiteral("select cnoteNumber, fromName, hejiyunfee, cnoteDate from cnote order by cnoteID"), 1).Recordset();
        for (; !rs.Eof(); rs.MoveNext())
            rows << rs.Field(0).toString() + rs.Field(1).toString() + rs.Field(2).toString() + rs.Field(3).toString();
        return rows;
    };
    const QStringList first = digest(3);
    ASSERT_EQ(first.size(), 25);
    // The same seed must give the same rows, and another seed must give different ones.
    EXPECT_EQ(digest(3), first);
    EXPECT_NE(digest(4), first);
}

}  // namespace
