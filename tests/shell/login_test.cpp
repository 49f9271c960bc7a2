/*
 * Exercises the frmLogin dialog against a SQLite office database whose admin password is secret,
 * plus operators a to d whose password is pw. A GUI application is used so that key and mouse
 * events reach the widgets. The fixture ties clsConfig, AppSystem and LoginSession to that
 * database, writes a configuration whose settings block each test may replace, and routes message
 * boxes through LogService to ScriptedDialogs. Tests drive the dialog through its accessors and
 * check the session, AppSystem's information and the per-user settings stored under the test
 * caption.
 */
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/log/LogService.h"
#include "platform/security/PasswordHash.h"
#include "platform/security/TextCipher.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"
#include "shell/login/frmLogin.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"
#include "tools/schema/Operators.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QInputDevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Caption of the test configuration; user settings are stored under it, and the logger reports it
// as the subject.
const QString kCaption = QStringLiteral("登录测试");

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The input-device registry is made before the application so that it outlives it: the
        // application deletes the devices of the test events at exit.
        QInputDevice::devices();
        GuiApplication();
        ErrorInfo error;
        PasswordHash::UseLowestCostForTests(true);  // the operators' hashes are not what is tested here
        CreateOffice(db(), m_test.settings(), QStringLiteral("secret"));
        // Four extra operators with one shared password give the recent-user tests several
        // accounts to log in as.
        for (const char* name : {"a", "b", "c", "d"})
            ASSERT_TRUE(Operators::Add(db(), QString::fromLatin1(name), QStringLiteral("pw"), false, &error)) << error.Message.toStdString();
        ASSERT_TRUE(m_system.Init(&db(), 0));
        ASSERT_TRUE(m_session.Init(&db()));
        writeConfig(QStringLiteral("<remerber>1</remerber>"));
        // Removed so that every test starts with no stored logon user, remember flag or password.
        QFile::remove(UserSettings::FileName(kCaption));
        m_service.SetDialogs(&m_dialogs);
        // Makes m_logger the installed logger. TearDown uninstalls it, which happens before the
        // fixture members it refers to are destroyed.
        Logger::Install(&m_logger);
    }
    void TearDown() override
    {
        Logger::Install(nullptr);
        PasswordHash::UseLowestCostForTests(false);
    }

    Database& db() { return m_test.db(); }

    void writeConfig(const QString& settings)
    {
        const QString path = m_dir.filePath(QStringLiteral("OrvelMain.exe.Config"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral("<configuration><system><caption>%1</caption><settings>%2</settings></system></configuration>")
                    .arg(kCaption, settings)
                    .toUtf8());
        f.close();
        // Re-initialises the fixture's m_config, so any dialog opened afterwards sees the new
        // settings.
        ASSERT_TRUE(m_config.Init(path));
    }

    void setSetting(int group, const char* key, const QString& value)
    {
        // Deleting first makes the insert replace any existing value for this group and key.
        db().Execute(QStringLiteral("delete from xt_settings where grp=%1 and skey='%2'").arg(group).arg(QLatin1String(key)), 1).Run();
        db().Execute(QStringLiteral("insert into xt_settings (grp, skey, svalue) values (%1, '%2', '%3')")
                         .arg(group)
                         .arg(QLatin1String(key), value),
                     1)
            .Run();
        ASSERT_TRUE(db().LastError().IsEmpty()) << db().LastError().Message.toStdString();
    }

    // Stored values live in the main section under the test caption.
    static QString stored(const QString& key) { return UserSettings::Get(kCaption, QStringLiteral("main"), key); }
    static void store(const QString& key, const QString& value) { UserSettings::Save(kCaption, QStringLiteral("main"), key, value); }

    // Tests store settings and values before calling open, because the dialog takes them up when
    // it is built.
    std::unique_ptr<frmLogin> open() { return std::make_unique<frmLogin>(m_config, m_system, m_session); }

    static void enter(frmLogin& dialog, const QString& user, const QString& password)
    {
        dialog.CobUser()->setEditText(user);
        // Txt(2) is the password field.
        dialog.Txt(2)->setText(password);
    }

    static void setDate(frmLogin& dialog, int year, int month, int day)
    {
        // Spinners 0, 1 and 2 hold the year, month and day.
        dialog.Spinner(0)->setValue(year);
        dialog.Spinner(1)->setValue(month);
        dialog.Spinner(2)->setValue(day);
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const DialogRequest& r : m_dialogs.Requests())
            texts << r.text;
        return texts;
    }

    QTemporaryDir m_dir;
    TestDatabase m_test{TestEngine::Sqlite};
    AppSystem m_system;
    LoginSession m_session;
    clsConfig m_config;
    ScriptedDialogs m_dialogs;
    LogService m_service;
    Logger m_logger{m_service, [] { return kCaption; }, [] { return QString(); }};
};

TEST_F(LoginTest, ControlsStartWithTodayAndTheirTexts)
{
    // A row in xt_texts with section main and path /login/hint becomes the message label's text.
    db().Execute(QStringLiteral("insert into xt_texts (section, tpath, ttext) values ('main', '/login/hint', '请使用工号登录')"), 1).Run();
    const auto dialog = open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(dialog->Spinner(0)->value(), today.year());
    EXPECT_EQ(dialog->Spinner(1)->value(), today.month());
    EXPECT_EQ(dialog->Spinner(2)->value(), today.day());
    EXPECT_EQ(dialog->cmdOK()->text(), QStringLiteral("确定(&D)"));
    EXPECT_EQ(dialog->cmdCancel()->text(), QStringLiteral("取消(&C)"));
    EXPECT_EQ(dialog->lblMess()->text(), QStringLiteral("请使用工号登录"));
    EXPECT_EQ(dialog->Txt(2)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->Txt(2)->toolTip(), QStringLiteral("请输入当前用户密码"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dialog->lblProductName_B(i)->text(), kCaption);
        EXPECT_TRUE(dialog->lblProductName_B(i)->isVisibleTo(dialog.get()));
    }
    // No login background is configured, so no picture is loaded and both title labels stay
    // visible.
    EXPECT_TRUE(dialog->Background().isNull());
    EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginTest, MonthAndDaySpinnersWrapAndTheYearDoesNot)
{
    const auto dialog = open();
    QSpinBox* year = dialog->Spinner(0);
    QSpinBox* month = dialog->Spinner(1);
    QSpinBox* day = dialog->Spinner(2);
    month->setValue(12);
    month->stepUp();
    EXPECT_EQ(month->value(), 1);
    month->stepDown();
    EXPECT_EQ(month->value(), 12);
    // Out-of-range month or day values go to the other end: anything above the maximum shows 1 and
    // 0 shows the maximum, e.g. 45 for the month shows 1 and 32 for the day shows 1. The year
    // keeps 1899 and 2199 as given.
    const struct {
        QSpinBox* spinner;
        int set;
        int shown;
    } cases[] = {
        {month, 13, 1}, {month, 0, 12}, {month, 45, 1}, {month, 7, 7},
        {day, 32, 1},   {day, 0, 31},   {day, 31, 31},   {day, 15, 15},
        {year, 1899, 1899}, {year, 2199, 2199},
    };
    for (const auto& c : cases) {
        c.spinner->setValue(c.set);
        EXPECT_EQ(c.spinner->value(), c.shown) << c.set;
    }
}

TEST_F(LoginTest, ADayTheMonthDoesNotHaveIsRefusedAtOK)
{
    const auto dialog = open();
    enter(*dialog, QStringLiteral("admin"), QStringLiteral("secret"));
    // The day spinner allows 31 in every month, so a date such as February 30 is only refused when
    // OK builds the date. 2025 is not a leap year, while 2024 is.
    const struct {
        int year, month, day;
        const char* message;
    } cases[] = {
        {2026, 2, 30, "操作日期2026-2-30不正确,请重新选择"},
        {2026, 4, 31, "操作日期2026-4-31不正确,请重新选择"},
        {2025, 2, 29, "操作日期2025-2-29不正确,请重新选择"},
    };
    for (const auto& c : cases) {
        m_dialogs.Clear();
        setDate(*dialog, c.year, c.month, c.day);
        // Each refusal shows the date as chosen, without zero padding, and leaves the session
        // logged out.
        dialog->OK();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(m_session.LoggedIn());
    }
    setDate(*dialog, 2024, 2, 29);
    dialog->OK();
    EXPECT_TRUE(m_session.LoggedIn());
    // The chosen date becomes AppSystem's operation date.
    EXPECT_EQ(m_system.AppInfo().OperationDate, QDate(2024, 2, 29));
}

TEST_F(LoginTest, AnEmptyUserIsRefused)
{
    const auto dialog = open();
    // A whitespace-only name counts as empty, and focus goes back to the user box.
    for (const QString& user : {QString(), QStringLiteral("   ")}) {
        m_dialogs.Clear();
        enter(*dialog, user, QStringLiteral("secret"));
        dialog->OK();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("用户名不能为空，请重试!")});
        EXPECT_EQ(dialog->focusWidget(), dialog->CobUser());
        EXPECT_FALSE(m_session.LoggedIn());
    }
}

TEST_F(LoginTest, AWrongPasswordNamesTheUserAndKeepsTheDialog)
{
    const auto dialog = open();
    // The session keeps the trimmed name admin. The dialog stays open with result Rejected and the
    // wrong password selected for retyping, and neither AppSystem's user nor the stored logon user
    // is written.
    enter(*dialog, QStringLiteral(" admin "), QStringLiteral("wrong"));
    dialog->OK();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("无效的密码或者用户名admin ，请重试!")});
    EXPECT_EQ(m_dialogs.Requests().at(0).icon, DialogIcon::Warning);
    EXPECT_FALSE(m_session.LoggedIn());
    EXPECT_EQ(m_session.UserName(), QStringLiteral("admin"));
    EXPECT_EQ(dialog->focusWidget(), dialog->Txt(2));
    EXPECT_EQ(dialog->Txt(2)->selectedText(), QStringLiteral("wrong"));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(m_system.AppInfo().UserName.isEmpty());
    EXPECT_TRUE(stored(QStringLiteral("LogonUser")).isEmpty());
}

TEST_F(LoginTest, TheSessionsOwnFailureIsShownInstead)
{
    const auto dialog = open();
    // Dropping the user table makes the session itself fail, and its own error is shown instead of
    // the wrong-password warning.
    db().Execute(QStringLiteral("drop table xt_user"), 1).Run();
    enter(*dialog, QStringLiteral("admin"), QStringLiteral("secret"));
    dialog->OK();
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_FALSE(messages().at(0).isEmpty());
    EXPECT_FALSE(messages().at(0).startsWith(QStringLiteral("无效的密码或者用户名")));
    EXPECT_FALSE(m_session.LoggedIn());
}

TEST_F(LoginTest, ARightPasswordWritesTheSessionValuesAndSettings)
{
    const auto dialog = open();
    // The stored LogonUser keeps the name as typed, trailing space included, while AppSystem gets
    // the trimmed admin.
    enter(*dialog, QStringLiteral("admin "), QStringLiteral("secret"));
    setDate(*dialog, 2026, 3, 9);
    dialog->chkRemberme()->setChecked(true);
    dialog->OK();
    EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_session.LoggedIn());
    const AppInfoData& info = m_system.AppInfo();
    EXPECT_EQ(info.OperationDate, QDate(2026, 3, 9));
    EXPECT_EQ(info.UserName, QStringLiteral("admin"));
    EXPECT_FALSE(info.UserID.isEmpty());
    EXPECT_EQ(info.UserID, m_session.UserID());
    EXPECT_EQ(stored(QStringLiteral("LogonUser")), QStringLiteral("admin "));
    EXPECT_EQ(stored(QStringLiteral("remerber")), QStringLiteral("1"));
    // The remembered password is stored enciphered with frmLogin::kCipherKey; deciphering with the
    // same key gives the plain text back.
    const QString sealed = stored(QStringLiteral("remerberString"));
    EXPECT_FALSE(sealed.contains(QStringLiteral("secret")));
    EXPECT_EQ(TextCipher(QString::fromLatin1(frmLogin::kCipherKey)).Decipher(sealed), QStringLiteral("secret"));
}

TEST_F(LoginTest, AnUntickedRememberBoxStoresNoPassword)
{
    // When the box is unticked, an old stored password is overwritten with an empty value and the
    // flag is saved as 0.
    store(QStringLiteral("remerberString"), QStringLiteral("old"));
    const auto dialog = open();
    enter(*dialog, QStringLiteral("admin"), QStringLiteral("secret"));
    dialog->chkRemberme()->setChecked(false);
    dialog->OK();
    ASSERT_TRUE(m_session.LoggedIn());
    EXPECT_EQ(stored(QStringLiteral("remerber")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("remerberString")), QString());
}

TEST_F(LoginTest, TheRememberBoxFollowsTheConfigurationAndRestoresThePassword)
{
    store(QStringLiteral("remerber"), QStringLiteral("1"));
    store(QStringLiteral("remerberString"), TextCipher(QString::fromLatin1(frmLogin::kCipherKey)).Encipher(QStringLiteral("秘密1")));
    // The remember box is shown only when the configuration's remerber is 1 or a trimmed,
    // case-insensitive TRUE. When shown, it is ticked from the stored flag and the password field
    // is filled with the deciphered stored password.
    const struct {
        const char* settings;
        bool shown;
    } cases[] = {
        {"<remerber>1</remerber>", true},  {"<remerber> TRUE </remerber>", true}, {"<remerber>0</remerber>", false},
        {"<remerber>yes</remerber>", false}, {"<remerber></remerber>", false},     {"", false},
    };
    for (const auto& c : cases) {
        writeConfig(QString::fromUtf8(c.settings));
        const auto dialog = open();
        EXPECT_EQ(dialog->chkRemberme()->isVisibleTo(dialog.get()), c.shown) << c.settings;
        EXPECT_EQ(dialog->chkRemberme()->isChecked(), c.shown) << c.settings;
        EXPECT_EQ(dialog->Txt(2)->text(), c.shown ? QStringLiteral("秘密1") : QString()) << c.settings;
        if (c.shown)
            EXPECT_EQ(dialog->chkRemberme()->text(), QStringLiteral("保存密码"));
    }
    writeConfig(QStringLiteral("<remerber>1</remerber>"));
    // A stored flag of 0 leaves the box unticked and the password empty, even though the
    // configuration shows the box.
    store(QStringLiteral("remerber"), QStringLiteral("0"));
    const auto unticked = open();
    EXPECT_FALSE(unticked->chkRemberme()->isChecked());
    EXPECT_TRUE(unticked->Txt(2)->text().isEmpty());
}

TEST_F(LoginTest, TheUserBoxListsByTheConfiguredStyle)
{
    store(QStringLiteral("LogonUser1"), QStringLiteral("b"));
    store(QStringLiteral("LogonUser2"), QStringLiteral("c"));
    store(QStringLiteral("LogonUser4"), QStringLiteral("d"));
    // The session's directory holds five users: admin and a to d.
    QStringList directory;
    for (const LoginUser& user : m_session.Users())
        directory << user.UserName;
    ASSERT_EQ(directory.size(), 5);
    // loginuserstyle in group 12 decides the list: 1 lists no one, 2 lists the recent-user slots b
    // and c but not d from LogonUser4, and 0 or an empty value lists the whole directory.
    const struct {
        const char* style;
        QStringList listed;
    } cases[] = {
        {"1", {}},
        {"2", {QStringLiteral("b"), QStringLiteral("c")}},
        {"0", directory},
        {"", directory},
    };
    for (const auto& c : cases) {
        setSetting(12, "loginuserstyle", QString::fromLatin1(c.style));
        for (const QString& logonUser : {QString(), QStringLiteral("d")}) {
            if (logonUser.isEmpty())
                UserSettings::Delete(kCaption, QStringLiteral("main"), QStringLiteral("LogonUser"));
            else
                store(QStringLiteral("LogonUser"), logonUser);
            const auto dialog = open();
            QStringList listed;
            for (int i = 0; i < dialog->CobUser()->count(); ++i)
                listed << dialog->CobUser()->itemText(i);
            EXPECT_EQ(listed, c.listed) << c.style;
            EXPECT_TRUE(dialog->CobUser()->isEditable());
            // The edit text is the stored LogonUser when there is one, otherwise the first listed
            // name, or empty when nothing is listed.
            EXPECT_EQ(dialog->CobUser()->currentText(), logonUser.isEmpty() ? c.listed.value(0) : logonUser) << c.style;
        }
    }
}

TEST_F(LoginTest, RecentUsersAreNewestFirstAndAtMostN)
{
    // loginusercount 3 in group 38 caps the recent list at three slots.
    setSetting(38, "loginusercount", QStringLiteral("3"));
    const struct {
        const char* user;
        QStringList expected;
    } cases[] = {
        {"b", {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}},
        {"d", {QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b")}},
    };
    // A successful login moves the user to slot 1 and shifts the others down without duplicates.
    // With a full list the last one drops out, e.g. a, b, c plus d gives d, a, b, while b gives b,
    // a, c.
    for (const auto& c : cases) {
        store(QStringLiteral("LogonUser1"), QStringLiteral("a"));
        store(QStringLiteral("LogonUser2"), QStringLiteral("b"));
        store(QStringLiteral("LogonUser3"), QStringLiteral("c"));
        const auto dialog = open();
        enter(*dialog, QString::fromLatin1(c.user), QStringLiteral("pw"));
        dialog->OK();
        ASSERT_TRUE(m_session.LoggedIn()) << messages().join(QLatin1Char('|')).toStdString();
        const QStringList saved = {stored(QStringLiteral("LogonUser1")), stored(QStringLiteral("LogonUser2")),
                                   stored(QStringLiteral("LogonUser3"))};
        EXPECT_EQ(saved, c.expected) << c.user;
        EXPECT_TRUE(stored(QStringLiteral("LogonUser4")).isEmpty());
    }
}

TEST_F(LoginTest, RecentUsersGrowFromNothingAndAreNotKeptInOtherStyles)
{
    setSetting(38, "loginusercount", QStringLiteral("3"));
    // Starting from no stored users, logging in as a, b and then a leaves a, then b, and an empty
    // third slot.
    for (const char* user : {"a", "b", "a"}) {
        const auto dialog = open();
        enter(*dialog, QString::fromLatin1(user), QStringLiteral("pw"));
        dialog->OK();
    }
    EXPECT_EQ(stored(QStringLiteral("LogonUser1")), QStringLiteral("a"));
    EXPECT_EQ(stored(QStringLiteral("LogonUser2")), QStringLiteral("b"));
    EXPECT_TRUE(stored(QStringLiteral("LogonUser3")).isEmpty());

    // Under style 1 the recent list is left as it was and only LogonUser is updated.
    setSetting(12, "loginuserstyle", QStringLiteral("1"));
    const auto dialog = open();
    enter(*dialog, QStringLiteral("c"), QStringLiteral("pw"));
    dialog->OK();
    ASSERT_TRUE(m_session.LoggedIn());
    EXPECT_EQ(stored(QStringLiteral("LogonUser")), QStringLiteral("c"));
    EXPECT_EQ(stored(QStringLiteral("LogonUser1")), QStringLiteral("a"));
}

TEST_F(LoginTest, EnterInThePasswordBoxRunsOKOnce)
{
    const auto dialog = open();
    dialog->show();
    enter(*dialog, QStringLiteral("admin"), QStringLiteral("wrong"));
    // Return and keypad Enter in the password box each run OK exactly once, shown by one warning
    // per key. With the right password the dialog is accepted and hidden.
    QTest::keyClick(dialog->Txt(2), Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("无效的密码或者用户名admin ，请重试!")});
    m_dialogs.Clear();
    QTest::keyClick(dialog->Txt(2), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(m_dialogs.Requests().size(), 1);

    dialog->Txt(2)->setText(QStringLiteral("secret"));
    QTest::keyClick(dialog->Txt(2), Qt::Key_Return);
    EXPECT_TRUE(m_session.LoggedIn());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(LoginTest, ThePasswordCannotBeCutCopiedOrPasted)
{
    const auto dialog = open();
    dialog->show();
    QLineEdit* password = dialog->Txt(2);
    password->setText(QStringLiteral("secret"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("pasted"));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
    };
    for (const auto& k : keys) {
        password->selectAll();
        QTest::keyClick(password, k.key, k.modifiers);
        EXPECT_EQ(password->text(), QStringLiteral("secret")) << k.key;
        EXPECT_EQ(clipboard->text(), QStringLiteral("pasted")) << k.key;
    }
    QTest::mouseClick(password, Qt::MiddleButton);
    EXPECT_EQ(password->text(), QStringLiteral("secret"));
    EXPECT_EQ(password->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(password->acceptDrops());
    // Moving the cursor to the end without a selection before typing shows that blocking these
    // keys did not disable ordinary input.
    password->end(false);
    QTest::keyClicks(password, QStringLiteral("1"));
    EXPECT_EQ(password->text().size(), 7);  // ordinary typing still works
}

TEST_F(LoginTest, CancelLeavesTheSessionWithoutAUser)
{
    const auto dialog = open();
    m_session.SetUserName(QStringLiteral("admin"));
    // Cancel clears any user name on the session and rejects the dialog; Escape takes the same
    // path and hides the dialog.
    dialog->Cancel();
    EXPECT_TRUE(m_session.UserName().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(m_session.LoggedIn());

    const auto escaped = open();
    escaped->show();
    m_session.SetUserName(QStringLiteral("admin"));
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_session.UserName().isEmpty());
    EXPECT_FALSE(escaped->isVisible());
}

TEST_F(LoginTest, ShowingFocusesThePasswordWhenAUserIsKnown)
{
    // With a known logon user the focus goes to the password; with style 1 and no stored user the
    // user box has the focus.
    store(QStringLiteral("LogonUser"), QStringLiteral("admin"));
    const auto known = open();
    known->show();
    EXPECT_EQ(known->focusWidget(), known->Txt(2));

    setSetting(12, "loginuserstyle", QStringLiteral("1"));
    UserSettings::Delete(kCaption, QStringLiteral("main"), QStringLiteral("LogonUser"));
    const auto unknown = open();
    unknown->show();
    EXPECT_EQ(unknown->focusWidget(), unknown->CobUser());
}

TEST_F(LoginTest, ABackgroundPictureReplacesTheTitle)
{
    const QString picture = m_dir.filePath(QStringLiteral("login.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    // A loadable picture hides both title labels. A missing file leaves the background empty,
    // keeps the labels and shows no dialog.
    m_config.SetBackground_Login(picture);
    const auto pictured = open();
    EXPECT_FALSE(pictured->Background().isNull());
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(pictured->lblProductName_B(i)->isVisibleTo(pictured.get()));

    m_config.SetBackground_Login(m_dir.filePath(QStringLiteral("missing.png")));
    const auto missing = open();
    EXPECT_TRUE(missing->Background().isNull());
    EXPECT_TRUE(missing->lblProductName_B(1)->isVisibleTo(missing.get()));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

}  // namespace
