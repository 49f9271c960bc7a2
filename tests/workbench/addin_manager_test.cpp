/*
 * Tests the add-in manager window against the test add-in library. SetUp binds the import and
 * upload programs to the library's two classes, and manager() opens a loaded frmPluginRun under
 * the program number the close test finds in the log. Listing creates each add-in, then calls Init
 * and Clear on it, which writes four journal lines before any button is pressed. The tests compare
 * the journal after that point, along with the dialogs and the status lines. They cover listing,
 * registration, creation from a library file, add-in errors, rights and the empty case.
 */
#include "AddinFixture.h"
#include "platform/component/ComponentSystem.h"
#include "shell/addins/AddinFactory.h"
#include "tools/schema/StandardData.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Program numbers as text, the form in which they appear inside the journal's action lines.
const QString kImport = QString::number(StandardData::kImportAddin);
const QString kUpload = QString::number(StandardData::kUploadAddin);

// The test add-ins are the classes of the programs 数据导入 (AddinOne) and 数据上传 (AddinTwo).
class AddinManagerTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        useClass(StandardData::kImportAddin, QStringLiteral("TestExtAddins.AddinOne"));
        useClass(StandardData::kUploadAddin, QStringLiteral("TestExtAddins.AddinTwo"));
    }
    void useClass(int program, const QString& identifier)
    {
        // The class column is what ties a program to an add-in class.
        run(QStringLiteral("update xt_objects set ClassName=? where ProgID=?"), {identifier, program});
    }
    std::unique_ptr<frmPluginRun> manager(const QString& subject = {})
    {
        auto form = std::make_unique<frmPluginRun>(context(subject), 100027, QStringLiteral("外接程序管理器"));
        form->resize(600, 400);
        form->Load();
        return form;
    }
    void selectRow(frmPluginRun& form, int row) { form.List()->setCurrentItem(form.List()->topLevelItem(row)); }
};

TEST_F(AddinManagerTest, ListsTheAddinClassesOfEveryReadableLibrary)
{
    // Sorted before the test library: a damaged library and a file that is no library.
    QFile broken(plugins() + QStringLiteral("/Broken.so"));
    // The damaged file starts like a library but is not one.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x7f" "ELF damaged");
    broken.close();
    QFile text(plugins() + QStringLiteral("/readme.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();

    const auto form = manager();
    const QString library = plugins() + QStringLiteral("/TestExtAddins.so");
    const struct {
        frmPluginRun::Column column;
        const char* heading;
        const char* key;
        QStringList texts;
        bool hidden;
    } columns[] = {
        {frmPluginRun::Description, "可用的插件", "description", {"测试插件一", "测试插件二"}, false},
        {frmPluginRun::StyleName, "开发商名称", "stylename", {"测试厂商", "测试厂商"}, false},
        {frmPluginRun::FileName, "文件名", "filename", {"/Plugin/TestExtAddins.so", "/Plugin/TestExtAddins.so"}, true},
        {frmPluginRun::ClassName, "类名", "classname", {"TestExtAddins.AddinOne", "TestExtAddins.AddinTwo"}, true},
        {frmPluginRun::Path, "路径", "path", {library, library}, true},
        {frmPluginRun::Name, "类名称", "name", {"AddinOne", "AddinTwo"}, true},
        {frmPluginRun::Reg, "是否注册", "reg", {"0", "0"}, true},
    };
    // Seven columns; only the description and the vendor are shown, and the hidden ones carry each
    // row's file, class, path, name and registration.
    ASSERT_EQ(form->List()->columnCount(), int(std::size(columns)));
    for (const auto& c : columns) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(form->List()->headerItem()->text(c.column), QString::fromUtf8(c.heading));
        EXPECT_EQ(form->List()->headerItem()->data(c.column, Qt::UserRole).toString(), QString::fromLatin1(c.key));
        EXPECT_EQ(rowTexts(*form, c.column), c.texts);
        EXPECT_EQ(form->List()->isColumnHidden(c.column), c.hidden);
    }
    // The description and vendor boxes follow the current row, which is the first row at the
    // start.
    EXPECT_EQ(form->DescriptionText(), "测试插件一的说明");
    EXPECT_EQ(form->VendorText(), "测试厂商");
    selectRow(*form, 1);
    EXPECT_EQ(form->DescriptionText(), "测试插件二的说明");
    EXPECT_TRUE(log().contains("LoadPlugin")) << log().toStdString();
    // The damaged library is reported in the log; the text file is never tried.
    EXPECT_TRUE(log().contains("Broken.so"));
    EXPECT_FALSE(log().contains("readme.txt"));
    // Listing creates each add-in once, with Init and then Clear.
    EXPECT_EQ(journal(), QStringList({"AddinOne Init system", "AddinOne Clear", "AddinTwo Init system", "AddinTwo Clear"}));
}

// The list has its real width only once the window shows; the columns are sized from that.
TEST_F(AddinManagerTest, ShownColumnsShareTheListWidth)
{
    const auto form = manager();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const int width = form->List()->viewport()->width();
    ASSERT_GT(width, 400);
    // The description gets 60% of the viewport; with a 500-pixel viewport that is 300.
    EXPECT_EQ(form->List()->columnWidth(frmPluginRun::Description), width * 60 / 100);
    // The last shown column takes what is left.
    EXPECT_GE(form->List()->columnWidth(frmPluginRun::StyleName), width * 30 / 100);
}

TEST_F(AddinManagerTest, TheConfiguredSubjectIsEveryRowsVendor)
{
    const auto form = manager(QStringLiteral("示范货运"));
    // The subject passed in the context replaces the vendor of every row.
    EXPECT_EQ(rowTexts(*form, frmPluginRun::StyleName), QStringList({"示范货运", "示范货运"}));
    EXPECT_EQ(form->VendorText(), "示范货运");
}

TEST_F(AddinManagerTest, RegisteredAddinsAreMadeByIdentifier)
{
    ComponentSystem components(program());
    // Registering the library under the program folder turns the Reg column to 1 for both classes.
    ASSERT_TRUE(components.Register(QStringLiteral("Plugin/TestExtAddins.so"))) << components.LastError().Message.toStdString();
    const auto form = manager();
    EXPECT_EQ(rowTexts(*form, frmPluginRun::Reg), QStringList({"1", "1"}));
    selectRow(*form, 0);
    form->Run();
    // The action line carries the arguments, then the program number, YS and the add-in's name,
    // separated by bars.
    EXPECT_TRUE(journal().contains("AddinOne Action [] " + kImport + "|YS|测试插件一|"));
}

TEST_F(AddinManagerTest, CreationFromTheLibraryFile)
{
    AddinFactory factory(program());
    const QString library = plugins() + QStringLiteral("/TestExtAddins.so");
    bool registered = true;
    // Creation from the library path works while the library is unregistered, and the flag reports
    // that.
    EXPECT_TRUE(factory.CreateAddin(library, "TestExtAddins.AddinOne", "addinone", &registered));
    EXPECT_FALSE(registered);
    // The class is found even though "ADDINTWO" differs in case.
    EXPECT_EQ(factory.CreateFromFile(library, "ADDINTWO")->FriendlyName(), "测试插件二");
    // A class that is not an add-in, a missing class and a missing file each fail and leave an
    // error.
    const struct {
        const char* file;
        const char* className;
    } failures[] = {{"Plugin/TestExtAddins.so", "NotAnAddin"}, {"Plugin/TestExtAddins.so", "Missing"}, {"Plugin/None.so", "AddinOne"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.className);
        EXPECT_FALSE(factory.CreateFromFile(QString::fromLatin1(f.file), QString::fromLatin1(f.className)));
        EXPECT_FALSE(factory.LastError().IsEmpty());
    }
}

TEST_F(AddinManagerTest, ConfigureShowsTheAddinsError)
{
    const auto form = manager();
    m_dialogs.Clear();
    form->Configure();
    // Configure with no row chosen acts on the first row, and its success shows in the status
    // line.
    EXPECT_EQ(m_status.last(), "测试插件一配置完成");
    m_status.clear();
    selectRow(*form, 1);
    form->Button(0)->click();
    // The second add-in's configuration fails: its message is shown as a dialog, and no success
    // status follows.
    EXPECT_EQ(shownTexts(), QStringList{"配置不完整"});
    EXPECT_FALSE(m_status.contains("测试插件二配置完成"));
    // mid(4) skips the four lines written while listing.
    EXPECT_EQ(journal().mid(4), QStringList({"AddinOne Init system", "AddinOne Configure", "AddinOne Clear",
                                             "AddinTwo Init system", "AddinTwo Configure", "AddinTwo Clear"}));
}

TEST_F(AddinManagerTest, RunAndItsFailures)
{
    const auto form = manager();
    m_dialogs.Clear();
    form->Button(1)->click();
    EXPECT_EQ(journal().mid(4), QStringList({"AddinOne Init system", "AddinOne Action [] " + kImport + "|YS|测试插件一|", "AddinOne Clear"}));
    // The environment makes the next add-in action throw; the manager shows an error dialog
    // instead.
    qputenv("ORVEL_TEST_ADDIN_FAIL", "throw");
    selectRow(*form, 1);
    // A double click runs the row as the run button does.
    emit form->List()->itemDoubleClicked(form->List()->topLevelItem(1), 0);
    EXPECT_EQ(shownTexts(), QStringList{"运行测试插件二时发生错误，动作失败"});
    // With the library gone, configuring shows an error that starts with the add-in's name.
    QFile::remove(plugins() + QStringLiteral("/TestExtAddins.so"));
    form->Configure();
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts().last().startsWith("配置测试插件二时发生错误，")) << shownTexts().last().toStdString();
}

// The manager runs an add-in as its program would from the menu: the operator needs right 1 on
// the program naming the add-in's class, and a valid login; Init false stops before the call.
TEST_F(AddinManagerTest, RunAndConfigureNeedTheRightOfTheAddinsProgram)
{
    const QString one = "AddinOne Action [] ";
    // In the case where both programs name AddinOne, the class is written in lower case with a
    // trailing space and still matches. The operator holds only the upload program's right, so the
    // action carries that program's number.
    const struct {
        const char* what;
        QStringList sql;
        QList<int> programs;  // the operator 0099 may run these (and the manager)
        int button;           // 0 配置, 1 运行
        const char* fail;
        QStringList shown;
        QStringList calls;
    } cases[] = {
        {"run without the right", {}, {}, 1, "", {"没有运行权限，请检查后再试"}, {}},
        {"configure without the right", {}, {}, 0, "", {"没有运行权限，请检查后再试"}, {}},
        {"the right of another add-in's program", {}, {StandardData::kUploadAddin}, 1, "", {"没有运行权限，请检查后再试"}, {}},
        {"run with the right", {}, {StandardData::kImportAddin}, 1, "",
         {}, {"AddinOne Init system", one + kImport + "|YS|测试插件一|", "AddinOne Clear"}},
        {"configure with the right", {}, {StandardData::kImportAddin}, 0, "",
         {}, {"AddinOne Init system", "AddinOne Configure", "AddinOne Clear"}},
        {"no program names the class", {"update xt_objects set ClassName='' where ProgID=" + kImport},
         {StandardData::kImportAddin}, 1, "", {"插件未定义！"}, {}},
        {"two programs name it, the second may run",
         {"update xt_objects set ClassName='testextaddins.addinone ' where ProgID=" + kUpload}, {StandardData::kUploadAddin}, 1, "",
         {}, {"AddinOne Init system", one + kUpload + "|YS|测试插件一|", "AddinOne Clear"}},
        {"stale session", {"update xt_user set inactive=1 where username='admin'"}, {StandardData::kImportAddin}, 1, "",
         {"用户已被停用或删除"}, {}},
        {"Init answers false", {}, {StandardData::kImportAddin}, 1, "init", {}, {"AddinOne Init system", "AddinOne Clear"}},
    };
    // Operator 0099 acts in these cases, while the login stays admin, whom the stale-session case
    // deactivates.
    m_system.AppInfo().UserID = QStringLiteral("0099");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restores the classes, the active flag and the rights before making its own
        // changes.
        useClass(StandardData::kImportAddin, QStringLiteral("TestExtAddins.AddinOne"));
        useClass(StandardData::kUploadAddin, QStringLiteral("TestExtAddins.AddinTwo"));
        run(QStringLiteral("update xt_user set inactive=0 where username='admin'"));
        for (const QString& sql : c.sql)
            run(sql);
        run(QStringLiteral("delete from xt_rights where userid='0099'"));
        // The manager's own program right is granted in every case, so only the right on the
        // add-in's program varies.
        for (int program : c.programs + QList<int>{StandardData::kAddinManager})
            run(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values ('0099', ?, 1, 1)"), {program});
        const auto form = manager();
        // Only the calls the button makes are compared, not those made while listing.
        const qsizetype listed = journal().size();
        qputenv("ORVEL_TEST_ADDIN_FAIL", c.fail);
        m_dialogs.Clear();
        (c.button == 0 ? form->Button(0) : form->Button(1))->click();
        qunsetenv("ORVEL_TEST_ADDIN_FAIL");
        EXPECT_EQ(shownTexts(), c.shown);
        EXPECT_EQ(journal().mid(listed), c.calls);
    }
}

TEST_F(AddinManagerTest, NothingHappensWithoutASelectedRow)
{
    // With no Plugin folder the list is empty and both actions do nothing: no calls and no
    // dialogs.
    QDir(plugins()).removeRecursively();
    const auto form = manager();
    EXPECT_EQ(form->List()->topLevelItemCount(), 0);
    form->Configure();
    form->Run();
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_F(AddinManagerTest, ClosingClearsTheStatusAndRecordsTheExit)
{
    const auto form = manager();
    m_status.clear();
    // The third button closes the window: the status is set to an empty text, and the exit is
    // logged with the window's name and program number.
    form->Button(2)->click();
    EXPECT_EQ(m_status, QStringList{""});
    EXPECT_TRUE(log().contains("退出[外接程序管理器]")) << log().toStdString();
    EXPECT_TRUE(log().contains("100027"));
}

}  // namespace
