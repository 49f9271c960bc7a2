#include "AddinFixture.h"
#include "addins/AddinFactory.h"
#include "component/ComponentSystem.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class AddinManagerTest : public AddinFixture {
protected:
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
    ASSERT_EQ(form->List()->columnCount(), int(std::size(columns)));
    for (const auto& c : columns) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(form->List()->headerItem()->text(c.column), QString::fromUtf8(c.heading));
        EXPECT_EQ(form->List()->headerItem()->data(c.column, Qt::UserRole).toString(), QString::fromLatin1(c.key));
        EXPECT_EQ(rowTexts(*form, c.column), c.texts);
        EXPECT_EQ(form->List()->isColumnHidden(c.column), c.hidden);
    }
    EXPECT_EQ(form->DescriptionText(), "测试插件一的说明");
    EXPECT_EQ(form->VendorText(), "测试厂商");
    selectRow(*form, 1);
    EXPECT_EQ(form->DescriptionText(), "测试插件二的说明");
    EXPECT_TRUE(log().contains("LoadPlugin")) << log().toStdString();
    EXPECT_TRUE(log().contains("Broken.so"));
    EXPECT_FALSE(log().contains("readme.txt"));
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
    EXPECT_EQ(form->List()->columnWidth(frmPluginRun::Description), width * 60 / 100);
    // The last shown column takes what is left.
    EXPECT_GE(form->List()->columnWidth(frmPluginRun::StyleName), width * 30 / 100);
}

TEST_F(AddinManagerTest, TheConfiguredSubjectIsEveryRowsVendor)
{
    const auto form = manager(QStringLiteral("示范货运"));
    EXPECT_EQ(rowTexts(*form, frmPluginRun::StyleName), QStringList({"示范货运", "示范货运"}));
    EXPECT_EQ(form->VendorText(), "示范货运");
}

TEST_F(AddinManagerTest, RegisteredAddinsAreMadeByIdentifier)
{
    ComponentSystem components(program());
    ASSERT_TRUE(components.Register(QStringLiteral("Plugin/TestExtAddins.so"))) << components.LastError().toStdString();
    const auto form = manager();
    EXPECT_EQ(rowTexts(*form, frmPluginRun::Reg), QStringList({"1", "1"}));
    selectRow(*form, 0);
    form->Run();
    EXPECT_TRUE(journal().contains("AddinOne Action [] |||"));
}

TEST_F(AddinManagerTest, CreationFromTheLibraryFile)
{
    AddinFactory factory(program());
    const QString library = plugins() + QStringLiteral("/TestExtAddins.so");
    bool registered = true;
    EXPECT_TRUE(factory.CreateAddin(library, "TestExtAddins.AddinOne", "addinone", &registered));
    EXPECT_FALSE(registered);
    EXPECT_EQ(factory.CreateFromFile(library, "ADDINTWO").ui->FriendlyName(), "测试插件二");
    const struct {
        const char* file;
        const char* className;
    } failures[] = {{"Plugin/TestExtAddins.so", "NotAnAddin"}, {"Plugin/TestExtAddins.so", "Missing"}, {"Plugin/None.so", "AddinOne"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.className);
        EXPECT_FALSE(factory.CreateFromFile(QString::fromLatin1(f.file), QString::fromLatin1(f.className)));
        EXPECT_FALSE(factory.LastError().isEmpty());
    }
}

TEST_F(AddinManagerTest, ConfigureShowsTheAddinsError)
{
    const auto form = manager();
    m_dialogs.Clear();
    form->Configure();
    EXPECT_EQ(m_status.last(), "测试插件一配置完成");
    selectRow(*form, 1);
    form->Button(0)->click();
    EXPECT_EQ(shownTexts(), QStringList{"配置不完整"});
    EXPECT_EQ(m_status.last(), "测试插件一配置完成");
    EXPECT_EQ(journal().mid(4), QStringList({"AddinOne Init system", "AddinOne Configure", "AddinOne Clear",
                                             "AddinTwo Init system", "AddinTwo Configure", "AddinTwo Clear"}));
}

TEST_F(AddinManagerTest, RunAndItsFailures)
{
    const auto form = manager();
    m_dialogs.Clear();
    form->Button(1)->click();
    EXPECT_EQ(journal().mid(4), QStringList({"AddinOne Init system", "AddinOne Action [] |||", "AddinOne Clear"}));
    qputenv("ORVEL_TEST_ADDIN_FAIL", "throw");
    selectRow(*form, 1);
    emit form->List()->itemDoubleClicked(form->List()->topLevelItem(1), 0);
    EXPECT_EQ(shownTexts(), QStringList{"运行测试插件二时发生错误，动作失败"});
    QFile::remove(plugins() + QStringLiteral("/TestExtAddins.so"));
    form->Configure();
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts().last().startsWith("配置测试插件二时发生错误，")) << shownTexts().last().toStdString();
}

TEST_F(AddinManagerTest, NothingHappensWithoutASelectedRow)
{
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
    form->Button(2)->click();
    EXPECT_EQ(m_status, QStringList{""});
    EXPECT_TRUE(log().contains("退出[外接程序管理器]")) << log().toStdString();
    EXPECT_TRUE(log().contains("100027"));
}

}  // namespace
