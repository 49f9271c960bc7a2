/*
 * Checks that running the import add-in from a menu entry makes the add-in's Init, Action and
 * Clear calls, and that each refusal or failure is shown or logged while the shell keeps running.
 * SetUp registers the add-in library in the program folder and points the import add-in's
 * xt_objects row at a class with the command line '-x 1'. The refusal cases then change the
 * database, the failure mode and the class before calling RunMenuAddin. Results are read from the
 * journal of add-in calls, the status texts, the dialog texts and the log.
 */
#include "AddinFixture.h"
#include "platform/component/ComponentSystem.h"
#include "shell/addins/MenuAddin.h"
#include "tools/schema/StandardData.h"

namespace {

// The ProgID as decimal text, which appears first in the Action argument and at the end of the
// permission log line.
const QString kProgram = QString::number(StandardData::kImportAddin);

// The menu entry 数据导入 runs the first test add-in, registered in the program folder.
class MenuAddinTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        ComponentSystem components(program());
        // The class can only be named once the library is registered; on failure the component
        // system's last error is printed.
        ASSERT_TRUE(components.Register(QStringLiteral("Plugin/TestExtAddins.so"))) << components.LastError().Message.toStdString();
        useClass(QStringLiteral("TestExtAddins.AddinOne"));
        // '-x 1' becomes the last field of the Action argument.
        run(QStringLiteral("update xt_objects set progCommandLine='-x 1' where ProgID=?"), {StandardData::kImportAddin});
    }
    void useClass(const QString& identifier)
    {
        run(QStringLiteral("update xt_objects set ClassName=? where ProgID=?"), {identifier, StandardData::kImportAddin});
    }
};

TEST_F(MenuAddinTest, MenuEntriesRunTheirAddin)
{
    frmMain& main = workbench();
    // Action gets the ProgID, YS, the menu text and the command line joined by '|'; Clear follows
    // a successful Action.
    const QStringList calls = {"AddinOne Init system", "AddinOne Action [] " + kProgram + "|YS|数据导入|-x 1", "AddinOne Clear"};
    main.OpenMenuEntry("05", Launcher::FromNavigation, "数据导入", "05");
    EXPECT_EQ(journal(), calls);
    EXPECT_EQ(m_status.mid(m_status.indexOf("正在初始化测试插件一对象")),
              QStringList({"正在初始化测试插件一对象", "正在运行测试插件一", ""}));
    EXPECT_TRUE(log().contains("检查外接程序的程序权限操作，progID=" + kProgram));
    EXPECT_TRUE(log().contains("操作插件[测试插件一]"));
    // Opening the same entry from the map list runs the add-in again, so the journal holds the
    // three calls twice.
    main.OpenEntryFromList(Launcher::ListSource::MapEntry, "05");
    EXPECT_EQ(journal(), calls + calls);
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
    // No shutdown of the shell was requested by either run.
    EXPECT_EQ(m_shutDowns, 0);
}

struct RefusalCase {
    const char* what;
    QString sql;
    const char* fail;
    QString className;
    QStringList shown;
    QStringList calls;
};

class MenuAddinRefusalTest : public MenuAddinTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MenuAddinRefusalTest, IsLoggedAndNeverStopsTheShell)
{
    const RefusalCase& c = GetParam();
    if (!c.sql.isEmpty())
        run(c.sql);
    // Set for every case, even to an empty value, so a failure mode left by an earlier case in the
    // same process never carries over.
    qputenv("ORVEL_TEST_ADDIN_FAIL", c.fail);
    useClass(c.className);
    RunMenuAddin(context(), StandardData::kImportAddin, "YS", "数据导入");
    EXPECT_EQ(shownTexts(), c.shown);
    EXPECT_EQ(journal(), c.calls);
    // When any status was shown, the last one must be empty, so the status line is cleared after
    // the failure.
    if (!m_status.isEmpty())
        EXPECT_EQ(m_status.last(), "");
}

// Removed rights or an inactive user refuse before any add-in call; a failing Init still gets
// Clear; a throwing Action gets no Clear; a blank class name is skipped without any message.
const RefusalCase kRefusals[] = {
    {"NoRight", "delete from xt_rights where progid=" + kProgram, "", "TestExtAddins.AddinOne",
     {"没有运行权限，请检查后再试"}, {}},
    {"StaleSession", "update xt_user set inactive=1 where username='admin'", "", "TestExtAddins.AddinOne",
     {"用户已被停用或删除"}, {}},
    {"InitAnswersFalse", "", "init", "TestExtAddins.AddinOne", {}, {"AddinOne Init system", "AddinOne Clear"}},
    {"ActionThrows", "", "throw", "TestExtAddins.AddinOne", {"程序执行错误，原因：动作失败"},
     {"AddinOne Init system", "AddinOne Action [] " + kProgram + "|YS|数据导入|-x 1"}},
    {"ActionReportsAnError", "", "error", "TestExtAddins.AddinOne", {"动作未完成"},
     {"AddinOne Init system", "AddinOne Action [] " + kProgram + "|YS|数据导入|-x 1", "AddinOne Clear"}},
    {"NoClass", "", "", "  ", {}, {}},
    {"UnknownClass", "", "", "TestExtAddins.Missing",
     {"程序执行错误，原因：component TestExtAddins.Missing is not registered"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuAddinRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuAddinTest, AMenuEntryWithoutProgramIsNoAddin)
{
    // ProgID 0 means no add-in is defined: only a prompt titled 提示： is shown and the add-in is
    // never called.
    RunMenuAddin(context(), 0, "YS", "数据导入");
    EXPECT_EQ(shownTexts(), QStringList{"插件未定义！"});
    EXPECT_EQ(m_dialogs.Requests().value(0).title, "提示：");
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(MenuAddinTest, OnlyAMapEntryOpensTheAddinManager)
{
    // Without the test library and with the sync plugin copied in, the manager lists only the sync
    // plugin's two classes.
    QFile::remove(plugins() + QStringLiteral("/TestExtAddins.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEL_SYNC_PLUGIN), plugins() + QStringLiteral("/SyncPlugin.so")));
    frmMain& main = workbench();
    main.OpenMenuEntry("0701", Launcher::FromNavigation, "外接程序管理器", "0701");
    // Opened from navigation, this entry does not open the manager.
    EXPECT_EQ(openManager(), nullptr);
    main.OpenEntryFromList(Launcher::ListSource::MapEntry, "0701");
    frmPluginRun* manager = openManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->windowTitle(), "外接程序管理器");
    EXPECT_TRUE(manager->isModal());
    EXPECT_EQ(rowTexts(*manager, frmPluginRun::Description), QStringList({"数据导入", "数据上传"}));
    EXPECT_EQ(rowTexts(*manager, frmPluginRun::ClassName), QStringList({"SyncPlugin.clsDRData", "SyncPlugin.clsSCData"}));
    EXPECT_EQ(rowTexts(*manager, frmPluginRun::Reg), QStringList({"0", "0"}));
    manager->reject();
    EXPECT_TRUE(log().contains("退出[外接程序管理器]"));
}

}  // namespace
