/*
 * Tests AppSystem on an office database for both engines. It covers refusing to initialise without
 * an office, reading settings, the period of a system code, the rights of the logged-in operator,
 * replaceable texts, pickers, code help and code lookup, and error reporting that keeps the
 * caller's own database error. Tables of cases drive most tests, including quoted and
 * injection-like keys that may match only literally. LastError is checked after each call, so a
 * right value returned through an internal error still fails.
 */
#include "OfficeFixture.h"

#include <QDate>

namespace {

using AppSystemTest = OfficeTest;

// Runs without the fixture. An AppSystem that was never initialised answers with empty values and
// its fixed error, and Text falls back to the default.
TEST(AppSystemInitTest, RefusesADatabaseThatIsNotAnOffice)
{
    AppSystem system;
    EXPECT_EQ(system.Setting(12, QStringLiteral("menubm")).Value, QString());
    EXPECT_EQ(system.LastError().Message, QStringLiteral("系统对象没有初始化"));
    EXPECT_EQ(system.Text(QStringLiteral("main"), QStringLiteral("/login/cmdok"), QStringLiteral("确定(&D)")), QStringLiteral("确定(&D)"));

    // A null, a closed and an empty database are each refused. The empty one fails on the missing
    // xt_settings table and leaves no error on that database.
    EXPECT_FALSE(system.Init(nullptr, 0));
    EXPECT_FALSE(system.LastError().IsEmpty());
    Database closed;
    EXPECT_FALSE(system.Init(&closed, 0));
    // After the failed inits no database stays attached to the system.
    EXPECT_EQ(system.Database(), nullptr);

    TestDatabase empty(TestEngine::Sqlite);
    EXPECT_FALSE(system.Init(&empty.db(), 0));
    EXPECT_TRUE(system.LastError().Message.contains(QStringLiteral("xt_settings"))) << system.LastError().Message.toStdString();
    EXPECT_TRUE(empty.db().LastError().IsEmpty());
}

TEST_P(AppSystemTest, SettingsReadTheirGroupAndAreEmptyWhenAbsent)
{
    // A key and a value that both contain quotes check that the lookup matches them literally.
    run(QStringLiteral("insert into xt_settings (grp, skey, svalue) values (12, 'o''k', 'a''b')"));
    // The expected text for system setting 1 of group 12 is built from the current year and month.
    const QString period = QStringLiteral("%1年%2月").arg(QDate::currentDate().year()).arg(QDate::currentDate().month());
    const struct {
        bool system;
        int group;
        QString key;
        QString expected;
    } cases[] = {
        {false, 12, QStringLiteral("loginuserstyle"), QStringLiteral("2")},
        {false, 38, QStringLiteral("loginusercount"), QStringLiteral("5")},
        {false, 12, QStringLiteral("menubm"), QStringLiteral("22222")},
        {false, 38, QStringLiteral("menubm"), QString()},
        {false, 12, QStringLiteral("missing"), QString()},
        {false, 12, QStringLiteral("o'k"), QStringLiteral("a'b")},
        {false, 12, QStringLiteral("x' or '1'='1"), QString()},
        {true, 12, QStringLiteral("mouseeventscrollrate"), QStringLiteral("5")},
        {true, 12, QStringLiteral("1"), period},
        {true, 13, QStringLiteral("1"), QString()},
    };
    // Both readers are tried, one per case, and every lookup, even one for a missing or
    // injection-like key, must leave LastError empty.
    for (const auto& c : cases) {
        const SettingRecord r = c.system ? m_system.SystemSetting(c.group, c.key) : m_system.Setting(c.group, c.key);
        EXPECT_EQ(r.Value, c.expected) << c.group << " " << c.key.toStdString();
        EXPECT_TRUE(m_system.LastError().IsEmpty()) << m_system.LastError().Message.toStdString();
    }
    // Integer keys are accepted as well as text keys.
    EXPECT_EQ(m_system.Setting(12, 8).Value, QStringLiteral("2"));
    EXPECT_EQ(m_system.SystemSetting(12, 1).Value, period);
}

TEST_P(AppSystemTest, PeriodOfTheSystemCode)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(m_system.SystemCode(12), QStringLiteral("YS"));
    // The period is the year times 100 plus the month, as a number.
    EXPECT_EQ(m_system.Period(m_system.SystemCode(12), 0).Value, today.year() * 100 + today.month());
    // An unknown code gives 0 without an error, while the known code with 3 as the second argument
    // gives 0 and sets an error.
    EXPECT_EQ(m_system.Period(QStringLiteral("none"), 0).Value, 0);
    EXPECT_TRUE(m_system.LastError().IsEmpty());
    EXPECT_EQ(m_system.Period(QStringLiteral("YS"), 3).Value, 0);
    EXPECT_FALSE(m_system.LastError().IsEmpty());
}

TEST_P(AppSystemTest, RightsAreThoseOfTheLoggedInOperator)
{
    // admin's id is read from the database rather than assumed.
    const QString admin = value(QStringLiteral("select userid from xt_user where username='admin'")).toString();
    // Turning allowed off on every row of the handover report makes admin's case for that program
    // expect false.
    run(QStringLiteral("update xt_rights set allowed=0 where progid=%1").arg(StandardData::kHandoverReport));
    EXPECT_FALSE(m_system.Rights(StandardData::kNoteProgram).Allowed(1));  // nobody logged in

    const struct {
        QString user;
        int program;
        int right;
        bool allowed;
    } cases[] = {
        {admin, StandardData::kNoteProgram, 1, true},
        {admin, StandardData::kImportAddin, 1, true},
        {admin, StandardData::kAddinManager, 1, true},
        {admin, StandardData::kNoteProgram, 2, true},
        {admin, StandardData::kNoteProgram, 8, true},
        {admin, StandardData::kNoteProgram, 9, true},
        {admin, StandardData::kNoteProgram, 17, false},
        {admin, StandardData::kImportAddin, 7, true},
        {admin, StandardData::kHandoverReport, 1, false},
        {admin, 999, 1, false},
        {QStringLiteral("x' or '1'='1"), StandardData::kNoteProgram, 1, false},
    };
    for (const auto& c : cases) {
        // Rights follow whatever UserID holds at the time of the call. The last case sets an
        // injection-like id that must match no operator.
        m_system.AppInfo().UserID = c.user;
        EXPECT_EQ(m_system.Rights(c.program).Allowed(c.right), c.allowed) << c.user.toStdString() << " " << c.program;
        EXPECT_TRUE(m_system.LastError().IsEmpty()) << m_system.LastError().Message.toStdString();
    }
}

TEST_P(AppSystemTest, TextsReplaceTheDefault)
{
    run(QStringLiteral("insert into xt_texts (section, tpath, ttext) values ('main', '/login/cmdok', '登录(&L)')"));
    run(QStringLiteral("insert into xt_texts (section, tpath, ttext) values ('main', '/o''k', 'it''s')"));
    // A text stored as empty must replace the default with an empty string, unlike a path that has
    // no row at all.
    run(QStringLiteral("insert into xt_texts (section, tpath, ttext) values ('main', '/login/hint', '')"));
    const struct {
        QString section;
        QString path;
        QString expected;
    } cases[] = {
        {QStringLiteral("main"), QStringLiteral("/login/cmdok"), QStringLiteral("登录(&L)")},
        {QStringLiteral("main"), QStringLiteral("/login/cmdcancel"), QStringLiteral("default")},
        {QStringLiteral("other"), QStringLiteral("/login/cmdok"), QStringLiteral("default")},
        {QStringLiteral("main"), QStringLiteral("/o'k"), QStringLiteral("it's")},
        {QStringLiteral("main"), QStringLiteral("/login/hint"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_system.Text(c.section, c.path, QStringLiteral("default")), c.expected) << c.path.toStdString();
}

TEST_P(AppSystemTest, PickersNameTheirComponent)
{
    // selFrom resolves to its name and class, while an unknown name gives an empty class name.
    const PickerEntry shipper = m_system.Pickers(QStringLiteral("selFrom"));
    EXPECT_EQ(shipper.Name, QStringLiteral("selFrom"));
    EXPECT_EQ(shipper.ClassName, QStringLiteral("CNOTE.sel_From"));
    EXPECT_TRUE(m_system.Pickers(QStringLiteral("nothing")).ClassName.isEmpty());
}

TEST_P(AppSystemTest, CodeHelpListsAndLookupResolves)
{
    // Three notes give two distinct start stations, one of which contains a quote.
    run(QStringLiteral("insert into cnote (cnoteID, cnoteNumber, startway, endway) values (1, 'A1', '北京', '上海')"));
    run(QStringLiteral("insert into cnote (cnoteID, cnoteNumber, startway, endway) values (2, 'A2', 'O''Hare', '广州')"));
    run(QStringLiteral("insert into cnote (cnoteID, cnoteNumber, startway, endway) values (3, 'A3', '北京', '天津')"));

    int shown = 0;
    // The handler checks that the first and third numbers passed to CodeHelp reach the signal, and
    // counts how many times it is emitted.
    QObject::connect(&m_system, &AppSystem::codeHelpRequested, [&](const CodeHelpList& list, int a, int, int c) {
        ++shown;
        EXPECT_EQ(list.HelpCode, QStringLiteral("gy_cnote_fz"));
        EXPECT_EQ(a, 7);
        EXPECT_EQ(c, 9);
    });
    // Only this call, with true as the last argument, emits the signal. The call with false and
    // the unknown code emit nothing, so shown stays at 1.
    const CodeHelpList list = m_system.CodeHelp(QStringLiteral("gy_cnote_fz"), 7, 8, 9, true);
    EXPECT_TRUE(list.Found);
    EXPECT_EQ(list.Title, QStringLiteral("发站"));
    QStringList codes;
    for (const CodeHelpItem& item : list.Items)
        codes << item.Code + QLatin1Char('=') + item.Name;
    // The items are sorted because their order isn't asserted. The two 北京 rows must appear only
    // once.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("O'Hare=O'Hare"), QStringLiteral("北京=北京")}));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_system.CodeHelp(QStringLiteral("gy_cnote_dz"), 0, 0, 0, false).Found);
    EXPECT_FALSE(m_system.CodeHelp(QStringLiteral("unknown"), 0, 0, 0, true).Found);
    EXPECT_EQ(shown, 1);

    // The two templates put the typed text in place of @, one inside quotes and one bare. Either
    // way it must be matched only as a value.
    const QString quoted = QStringLiteral("Select startway,'' From cnote  where startway='@'");
    const QString bare = QStringLiteral("select startway, endway from cnote where startway=@ order by endway");
    const struct {
        QString sql;
        QString nameField;
        QString typed;
        bool found;
        QString code;
        QString name;
    } cases[] = {
        {quoted, QStringLiteral("startway"), QStringLiteral("北京"), true, QStringLiteral("北京"), QStringLiteral("北京")},
        {quoted, QStringLiteral("startway"), QStringLiteral("O'Hare"), true, QStringLiteral("O'Hare"), QStringLiteral("O'Hare")},
        {quoted, QStringLiteral("startway"), QStringLiteral("x' or '1'='1"), false, {}, {}},
        {quoted, QStringLiteral("startway"), QStringLiteral("南京"), false, {}, {}},
        {bare, QStringLiteral("endway"), QStringLiteral("北京"), true, QStringLiteral("北京"), QStringLiteral("上海")},
        {bare, QStringLiteral("missing"), QStringLiteral("O'Hare"), true, QStringLiteral("O'Hare"), QStringLiteral("广州")},
        {bare, QStringLiteral("endway"), QStringLiteral("x' or 1=1 --"), false, {}, {}},
    };
    for (const auto& c : cases) {
        // code and name start as "old", so a miss must reset them to empty.
        QString code = QStringLiteral("old");
        QString name = QStringLiteral("old");
        EXPECT_EQ(m_system.CodeLookup(c.sql, QStringLiteral("startway"), c.nameField, c.typed, &code, &name), c.found)
            << c.typed.toStdString();
        EXPECT_EQ(code, c.code) << c.typed.toStdString();
        EXPECT_EQ(name, c.name) << c.typed.toStdString();
        EXPECT_TRUE(m_system.LastError().IsEmpty()) << m_system.LastError().Message.toStdString();
    }
    // The notes table still has its 3 rows, so no lookup altered any data.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 3);
}

TEST_P(AppSystemTest, OwnFailuresAreReportedAndNeverHideTheCallersError)
{
    QString code;
    QString name;
    // A bad query makes CodeLookup fail with the error on the system, leaving none on the
    // database.
    EXPECT_FALSE(m_system.CodeLookup(QStringLiteral("select nothing from nowhere where a='@'"), QStringLiteral("a"),
                                     QStringLiteral("a"), QStringLiteral("x"), &code, &name));
    EXPECT_FALSE(m_system.LastError().IsEmpty());
    EXPECT_TRUE(db().LastError().IsEmpty());

    // The caller's own failed query leaves an error on the database, and the system's calls after
    // it must keep that error in place.
    db().Execute(QStringLiteral("select broken from nowhere"), 1).Run();
    const ErrorInfo callers = db().LastError();
    ASSERT_FALSE(callers.IsEmpty());
    // A valid setting read still succeeds while the caller's error stands.
    EXPECT_EQ(m_system.Setting(12, QStringLiteral("menubm")).Value, QStringLiteral("22222"));
    EXPECT_FALSE(m_system.CodeLookup(QStringLiteral("select nothing from nowhere"), {}, {}, {}, &code, &name));
    EXPECT_FALSE(m_system.LastError().IsEmpty());
    EXPECT_FALSE(db().LastError().IsEmpty());
    db().ClearError();
}

// Runs every TEST_P above on SQLite and on Postgres.
ORVEL_OFFICE_ENGINES(AppSystemTest);

}  // namespace
