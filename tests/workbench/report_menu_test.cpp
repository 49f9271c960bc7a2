/*
 * Checks how the workbench fills its report list from xt_menu on each test engine. SetUp inserts a
 * group "20", entries under it that each differ in one column from a listed report, and a report
 * "21" outside the group. listed() reads the resulting buttons back as "tag=text" strings. The
 * tests open the group through the menu and call LoadReportMenu with codes holding LIKE wildcards,
 * quotes or a backslash. They also click a button to open tabs and break the table to reach the
 * error path.
 */
#include "WorkbenchFixture.h"

#include "platform/Twips.h"
#include "shell/workbench/ReportMenu.h"
#include "shell/workbench/kvVSTab.h"
#include "tools/schema/StandardData.h"

#include <QToolButton>

namespace {

// A group entry "20" without a program and entries below it that are, or are not, reports; on
// each engine, as the prefix match of the query escapes LIKE's wildcards in the engine's syntax.
class ReportMenuTest : public WorkbenchFixture, public ::testing::WithParamInterface<TestEngine> {
protected:
    // The engine parameter picks the database the fixture builds for every case.
    ReportMenuTest() : WorkbenchFixture(GetParam()) {}

    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        // One row per menu entry; isLeaf also chooses progID (kBusinessReport or 0) and
        // menucatalog (101 or 0), so the group rows 20 and 2006 carry no program.
        const struct {
            const char* code;
            const char* name;
            const char* parent;
            int order, isLeaf, isMajor, inactive;
            const char* type;
        } rows[] = {
            {"20", "报表中心", "", 9, 0, 1, 0, ""},
            {"2001", "月报", "20", 2, 1, 1, 0, "报表"},
            {"2002", "日报", "20", 1, 1, 1, 0, "报表"},
            {"200101", "月报明细", "2001", 1, 1, 1, 0, "报表"},
            {"2003", "停用报表", "20", 3, 1, 1, 1, "报表"},
            {"2004", "次要报表", "20", 4, 1, 0, 0, "报表"},
            {"2005", "不是报表", "20", 5, 1, 1, 0, ""},
            {"2006", "报表分组", "20", 6, 0, 1, 0, "报表"},
            {"21", "旁组报表", "", 10, 1, 1, 0, "报表"},
        };
        for (const auto& r : rows) {
            m_test.db()
                .Execute(QStringLiteral("insert into xt_menu (menucode, menuname, parent, menulevel, menuorder, menuismx, menuIsMajor, inActive, "
                                        "MenuType, systemcode, progID, menucatalog) values (?, ?, ?, 1, ?, ?, ?, ?, ?, 'YS', ?, ?)"),
                         {QString::fromUtf8(r.code), QString::fromUtf8(r.name), QString::fromUtf8(r.parent), r.order, r.isLeaf, r.isMajor,
                          r.inactive, QString::fromUtf8(r.type), r.isLeaf ? StandardData::kBusinessReport : 0, r.isLeaf ? 101 : 0})
                .Run();
            // An ASSERT in SetUp stops the setup at the first failed insert and prints the
            // engine's message, so no test runs on a partial menu.
            ASSERT_TRUE(m_test.db().LastError().IsEmpty()) << m_test.db().LastError().Message.toStdString();
        }
    }

    // The loop runs from 1 to Count, so button 0 is never read; the layout test shows index 0 as a
    // hidden button that the others are measured against.
    static QStringList listed(const frmMain& main)
    {
        QStringList tags;
        for (int i = 1; i <= main.Reports()->Count(); ++i)
            tags << main.Reports()->Button(i)->property("tag").toString() + "=" + main.Reports()->Button(i)->text();
        return tags;
    }
};

// The order 2002, 2001, 200101 follows parent, then menuorder: 2002 (parent 20, order 1), then
// 2001 (parent 20, order 2), then 200101 (parent 2001). Left out are 2003 (inactive), 2004 (not
// major), 2005 (no report type), 2006 (not a leaf) and 21 (not below 20). Each text ends in two
// spaces.
TEST_P(ReportMenuTest, ListsReportEntriesBelowTheCodeInParentAndOrder)
{
    frmMain& main = workbench();
    ASSERT_TRUE(main.OpenMenuEntry(QStringLiteral("20"), Launcher::FromNavigation, QStringLiteral("报表中心"), QStringLiteral("20")));
    EXPECT_EQ(listed(main), (QStringList{"2002=日报  ", "2001=月报  ", "200101=月报明细  "}));
    EXPECT_TRUE(main.Area()->ReportArea()->isVisibleTo(&main));
    EXPECT_FALSE(main.Reports()->Button(0)->isVisibleTo(&main));
    for (int i = 1; i <= main.Reports()->Count(); ++i) {
        SCOPED_TRACE(i);
        const QToolButton* above = main.Reports()->Button(i - 1);
        const QToolButton* button = main.Reports()->Button(i);
        EXPECT_TRUE(button->isVisibleTo(&main));
        EXPECT_EQ(button->parentWidget(), main.Area()->ReportArea());
        EXPECT_EQ(button->x(), above->x());
        EXPECT_EQ(button->size(), above->size());
        // The gap between a button and the one above is 50 twips, with one pixel's worth of twips
        // allowed either way for rounding.
        EXPECT_NEAR(Twips::FromPixels(button->y() - above->y() - above->height()), 50, Twips::PerPixel);
        EXPECT_EQ(button->icon().cacheKey(), above->icon().cacheKey());
    }

    // A second entry without a program and without reports empties and hides the list.
    ASSERT_TRUE(main.OpenMenuEntry(QStringLiteral("07"), Launcher::FromNavigation, QStringLiteral("系统工具"), QStringLiteral("07")));
    // Button(1) being null shows the buttons are removed, not only hidden.
    EXPECT_EQ(main.Reports()->Count(), 0);
    EXPECT_EQ(main.Reports()->Button(1), nullptr);
    EXPECT_FALSE(main.Area()->ReportArea()->isVisibleTo(&main));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

// Each code is matched as a literal prefix. If the wildcards were live, "%" and "2_01" would match
// 2001 and "0_" the standard entries 02 to 09. The quoted and backslash codes must neither fail
// nor widen the condition. An empty code lists every report, parent "" first. LoadReportMenu
// returns true only when at least one report is listed.
TEST_P(ReportMenuTest, CodesAreValuesNotPatterns)
{
    frmMain& main = workbench();
    const struct {
        const char* code;
        QStringList expected;
    } cases[] = {
        {"2001", {"2001=月报  ", "200101=月报明细  "}},
        {"21", {"21=旁组报表  "}},
        {"%", {}},
        {"2_01", {}},
        {"0_", {}},
        {"20'", {}},
        {"20' or '1'='1", {}},
        {"\\", {}},
        {"", {"02=货物交接清单  ", "03=应收款清单  ", "04=营业报表  ", "08=代收货款清单  ", "09=回单清单  ", "21=旁组报表  ", "2002=日报  ",
              "2001=月报  ", "200101=月报明细  "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(main.LoadReportMenu(QString::fromUtf8(c.code)), !c.expected.isEmpty());
        EXPECT_EQ(listed(main), c.expected);
    }
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_P(ReportMenuTest, EachClickOpensANewTab)
{
    frmMain& main = workbench();
    ASSERT_TRUE(main.LoadReportMenu(QStringLiteral("20")));
    const int tabs = main.Area()->Tabs()->Count();
    main.Reports()->Button(1)->click();
    main.Reports()->Button(1)->click();
    ASSERT_EQ(main.Area()->Tabs()->Count(), tabs + 2);
    // A tab key is the menu code plus the tab count before the click, so two clicks on one report
    // give distinct keys; with 2 tabs open they are 2002-2 and 2002-3.
    EXPECT_EQ(main.Area()->Tabs()->Key(tabs + 1), QStringLiteral("2002-%1").arg(tabs));
    EXPECT_EQ(main.Area()->Tabs()->Key(tabs + 2), QStringLiteral("2002-%1").arg(tabs + 1));
    EXPECT_EQ(main.Area()->Tabs()->Caption(tabs + 2), QStringLiteral("日报"));
    EXPECT_EQ(m_hostTypes.last(), QStringLiteral("OrvelEdit.oReport"));
}

TEST_P(ReportMenuTest, AFailedQueryIsReported)
{
    frmMain& main = workbench();
    ASSERT_TRUE(main.LoadReportMenu(QStringLiteral("20")));
    // Renaming the table makes the next menu query fail on both engines.
    run(QStringLiteral("alter table xt_menu rename to xt_menu_old"));
    EXPECT_FALSE(main.LoadReportMenu(QStringLiteral("20")));
    EXPECT_EQ(main.Reports()->Count(), 0);
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].icon, DialogIcon::Critical);
    EXPECT_EQ(m_dialogs.Requests()[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(m_dialogs.Requests()[0].text.startsWith(QStringLiteral("加载报表菜单，原因：")));
    EXPECT_GT(m_dialogs.Requests()[0].text.size(), QStringLiteral("加载报表菜单，原因：").size());
    // The failure reaches only the dialog; the connection carries no error into later statements.
    EXPECT_TRUE(m_test.db().LastError().IsEmpty());
}

// Each instantiated test name gets the engine name as its suffix.
INSTANTIATE_TEST_SUITE_P(Engines, ReportMenuTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
