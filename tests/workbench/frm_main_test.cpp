/*
 * Tests frmMain, the workbench window: a navigation panel of groups and buttons built from the
 * xt_menu and xt_mode rows and from remembered settings, and a work area of tabs that each hold a
 * program host. Tests change database rows with run and settings with remember before calling
 * workbench(); each call then builds a window from that state. Buttons and tabs are counted from 1
 * and groups from 0. Tab 1, keyed "key", is the navigation tab with the map page. Module tabs are
 * keyed by menu code and a running number, as in "01-1" and "03-2", and the number goes on rising
 * after tabs close. The fake dialogs, the host journal and the log show what each route opened or
 * refused.
 */
#include "WorkbenchFixture.h"
#include "shell/addins/frmPluginRun.h"

#include "shell/workbench/NavPanel.h"
#include "shell/workbench/WorkArea.h"
#include "shell/workbench/frmEdit.h"
#include "shell/workbench/kvVSTab.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class FrmMainTest : public WorkbenchFixture {
protected:
    // Buttons are numbered 1 to ButtonCount; their captions carry two leading spaces.
    QStringList buttonCaptions(const frmMain& main) const
    {
        QStringList captions;
        for (int i = 1; i <= main.Nav()->ButtonCount(); ++i)
            captions << main.Nav()->ButtonCaption(i);
        return captions;
    }
    // Index 1 is always the navigation tab's "key".
    QStringList tabKeys(const frmMain& main) const
    {
        QStringList keys;
        for (int i = 1; i <= main.Area()->Tabs()->Count(); ++i)
            keys << main.Area()->Tabs()->Key(i);
        return keys;
    }
    // Two subsystems of the category "业务" and one of "财务"; top-level codes of three characters.
    void loadMenuFixture(const QString& menubm)
    {
        // The three tables are emptied so that only the rows below make up the menu.
        run(QStringLiteral("delete from xt_menu"));
        run(QStringLiteral("delete from xt_mode"));
        run(QStringLiteral("delete from xt_menuPilot"));
        // The value is quoted through the database object, and the empty string is written as a
        // real setting.
        run(QStringLiteral("update xt_settings set svalue=") + m_test.db().Quote(menubm) + QStringLiteral(" where grp=12 and skey='menubm'"));
        run(QStringLiteral("insert into xt_mode (systemcode, systemcatalog) values ('A1', '业务'), ('A2', '业务'), ('B1', '财务')"));
        // Columns in order: code, name, parent, level, order, menuismx, menuIsMajor, subsystem,
        // program, kind. For example, '200' is a top-level entry of A1 with program 910002 of kind
        // 103, and '10001' is a child of '100'.
        const char* rows[] = {
            "('100', '订单', '', 1, 1, 0, 1, 'A2', 0, 0)",
            "('10001', '订单录入', '100', 2, 1, 1, 1, 'A2', 910001, 100)",
            "('200', '合同', '', 1, 2, 1, 1, 'A1', 910002, 103)",
            "('300', '账簿', '', 1, 3, 0, 0, 'B1', 0, 0)",
            "('30001', '总账', '300', 2, 1, 1, 0, 'B1', 910003, 101)",
        };
        for (const char* row : rows)
            run(QStringLiteral("insert into xt_menu (menucode, menuname, parent, menulevel, menuorder, menuismx, menuIsMajor, "
                               "systemcode, progID, menucatalog) values ") + QString::fromUtf8(row));
        // User '0001' may open 910001 and 910002; 910003 gets no right row.
        run(QStringLiteral("delete from xt_rights where progid in (910001, 910002)"));
        run(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values ('0001', 910001, 1, 1), ('0001', 910002, 1, 1)"));
    }
};

TEST_F(FrmMainTest, StandardMenusOpenTheNoteFormThroughItsButton)
{
    frmMain& main = workbench();
    // The standard data has one group with ten buttons.
    ASSERT_EQ(main.Nav()->GroupCount(), 1);
    EXPECT_EQ(main.Nav()->ActiveCaption(), QStringLiteral("运输管理"));
    EXPECT_EQ(main.Nav()->ActiveKey(), QStringLiteral("YS"));
    EXPECT_EQ(buttonCaptions(main), (QStringList{QStringLiteral("  托运单"), QStringLiteral("  货物交接清单"), QStringLiteral("  应收款清单"),
                                                 QStringLiteral("  营业报表"), QStringLiteral("  代收货款清单"), QStringLiteral("  回单清单"),
                                                 QStringLiteral("  数据导入"), QStringLiteral("  数据上传"), QStringLiteral("  系统工具"),
                                                 QStringLiteral("  运输管理")}));
    for (int i = 1; i <= main.Nav()->ButtonCount(); ++i) {
        // Every button has an icon and sits directly below the one before it, at a fixed gap of
        // 120 / 15.
        EXPECT_FALSE(main.Nav()->Button(i)->icon().isNull()) << i;
        const QToolButton* above = main.Nav()->Button(i - 1);
        EXPECT_EQ(main.Nav()->Button(i)->y(), above->y() + above->height() + 120 / 15) << i;
    }
    // The button icons are written out to the temporary folder.
    EXPECT_TRUE(QFileInfo::exists(m_system.AppInfo().TemporaryPath + QStringLiteral("/icon/menu01.png")));

    // The first button is chosen when the workbench loads: the consignment-note form in a tab.
    EXPECT_EQ(m_hostTypes, QStringList{QStringLiteral("OrvelEdit.oedit")});
    EXPECT_EQ(m_journal.program, StandardData::kNoteProgram);
    EXPECT_EQ(m_journal.start, HostStart{});
    // The first host is named edit1, sits in host area 1 and is shown in tab "01-1", while the
    // navigation tab is hidden.
    EXPECT_EQ(m_host->objectName(), QStringLiteral("edit1"));
    EXPECT_EQ(m_host->parentWidget(), main.Area()->HostArea(1));
    EXPECT_EQ(tabKeys(main), (QStringList{QStringLiteral("key"), QStringLiteral("01-1")}));
    EXPECT_EQ(main.Area()->Tabs()->Caption(2), QStringLiteral("托运单"));
    EXPECT_FALSE(main.Area()->Tabs()->IsVisible(1));
    EXPECT_EQ(main.Area()->CurrentHost(), m_host.data());
    EXPECT_EQ(main.PositionText(), QStringLiteral("当前位置：运输管理 -> 托运单"));
    // The chosen button is remembered under "_ButTag" followed by the group caption.
    EXPECT_EQ(setting(QStringLiteral("_ButTag运输管理")), QStringLiteral("托运单"));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());

    // In the workbench, host messages go to the main status text that m_status records, not to a
    // panel of their own.
    m_host->raise(HostEventKind::Message, {QStringLiteral("保存单据成功！")});
    EXPECT_EQ(m_status, QStringList{QStringLiteral("保存单据成功！")});
}

TEST_F(FrmMainTest, GroupsAndButtonsOfAMenuFixture)
{
    const struct {
        const char* menubm;
        QStringList captions;
        QStringList keys;
    } cases[] = {
        // "100" is a group row only when top-level codes are three characters long.
        {"322", {QStringLiteral("业务"), QStringLiteral("财务")}, {QStringLiteral("A2"), QStringLiteral("B1")}},
        {"22222", {QStringLiteral("业务")}, {QStringLiteral("A1")}},
        {"", {QStringLiteral("业务")}, {QStringLiteral("A1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menubm);
        // Each case reloads the fixture, and workbench() then builds from those rows. The group
        // key moves from A2 to A1 once '100' no longer counts as a group row.
        loadMenuFixture(QString::fromLatin1(c.menubm));
        frmMain& main = workbench();
        QStringList captions, keys;
        for (int i = 0; i < main.Nav()->GroupCount(); ++i) {
            captions << main.Nav()->GroupCaption(i);
            keys << main.Nav()->GroupKey(i);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(keys, c.keys);
        // The buttons list the entries of both subsystems of the category.
        EXPECT_EQ(buttonCaptions(main), (QStringList{QStringLiteral("  订单"), QStringLiteral("  合同")}));
    }
}

TEST_F(FrmMainTest, EmptyMenuTablesGiveNoGroupAndWriteOnlyThePanelWidth)
{
    // With no menu rows there is nothing to build, and no dialog appears.
    run(QStringLiteral("delete from xt_menu"));
    frmMain& main = workbench();
    EXPECT_EQ(main.Nav()->GroupCount(), 0);
    EXPECT_EQ(main.Nav()->ButtonCount(), 0);
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
    // Closing runs the shutdown once and writes only the panel width; the group, visible-item and
    // button settings stay unwritten.
    main.close();
    EXPECT_EQ(m_shutDowns, 1);
    EXPECT_TRUE(setting(QStringLiteral("NavPaneActiveItem")).isEmpty());
    EXPECT_TRUE(setting(QStringLiteral("NavPaneVisibleItems")).isEmpty());
    EXPECT_TRUE(setting(QStringLiteral("_ButTag")).isEmpty());
    EXPECT_FALSE(setting(QStringLiteral("navpanel_width")).isEmpty());
}

TEST_F(FrmMainTest, RememberedGroupAndButtonWithTheirFallbacks)
{
    loadMenuFixture(QStringLiteral("322"));
    // The remembered button 合同 is the row '200': program 910002 of kind 103, opened in a query
    // host with only its caption as start value.
    remember(QStringLiteral("_ButTag业务"), QStringLiteral("合同"));
    remember(QStringLiteral("NavPaneVisibleItems"), QStringLiteral("1"));
    {
        frmMain& main = workbench();
        EXPECT_EQ(main.Nav()->ActiveKey(), QStringLiteral("A2"));
        EXPECT_EQ(main.Nav()->VisibleItems(), 1);
        EXPECT_EQ(m_hostTypes, QStringList{QStringLiteral("OrvelEdit.oquery")});
        EXPECT_EQ(m_journal.program, 910002);
        EXPECT_EQ(m_journal.start, HostStart{.caption = QStringLiteral("合同")});
    }
    // A group without buttons chooses nothing; the active group is written on close.
    remember(QStringLiteral("NavPaneActiveItem"), QStringLiteral("B1"));
    {
        frmMain& main = workbench();
        EXPECT_EQ(main.Nav()->ActiveCaption(), QStringLiteral("财务"));
        EXPECT_EQ(main.Nav()->ButtonCount(), 0);
        EXPECT_EQ(main.PositionText(), QStringLiteral("当前位置："));
        main.close();
        EXPECT_EQ(setting(QStringLiteral("NavPaneActiveItem")), QStringLiteral("B1"));
        EXPECT_EQ(setting(QStringLiteral("NavPaneVisibleItems")), QStringLiteral("1"));
    }
    // Gone: the first group and its first button.
    m_hostTypes.clear();
    remember(QStringLiteral("NavPaneActiveItem"), QStringLiteral("ZZ"));
    remember(QStringLiteral("_ButTag业务"), QStringLiteral("不再存在"));
    frmMain& main = workbench();
    EXPECT_EQ(main.Nav()->ActiveKey(), QStringLiteral("A2"));
    EXPECT_EQ(main.PositionText(), QStringLiteral("当前位置：业务 -> 订单"));
    EXPECT_TRUE(m_hostTypes.isEmpty());  // "订单" has no program: the map page
    EXPECT_TRUE(main.Area()->MapPage()->isVisibleTo(&main));
    EXPECT_EQ(setting(QStringLiteral("_ButTag业务")), QStringLiteral("订单"));
}

TEST_F(FrmMainTest, ANavigationButtonOpensItsProgramOnce)
{
    frmMain& main = workbench();
    // Button 2 opens a report host in a new tab.
    main.Nav()->Button(2)->click();
    EXPECT_EQ(m_hostTypes.last(), QStringLiteral("OrvelEdit.oReport"));
    EXPECT_EQ(m_journal.start, HostStart{.caption = QStringLiteral("货物交接清单")});
    // Program 650001 already has tab "01-1", so this click selects that tab and creates no host:
    // the host count stays 2 and no tab is added.
    main.Nav()->Button(1)->click();
    EXPECT_EQ(m_hostTypes.size(), 2);
    EXPECT_EQ(tabKeys(main), (QStringList{QStringLiteral("key"), QStringLiteral("01-1"), QStringLiteral("02-2")}));
    EXPECT_EQ(main.Area()->Tabs()->Selected(), 2);
    EXPECT_FALSE(main.Area()->Tabs()->IsVisible(1));
    // Host area 1 is shown and area 2 is hidden, which matches CurrentHostNumber.
    EXPECT_TRUE(main.Area()->HostArea(1)->isVisibleTo(&main));
    EXPECT_FALSE(main.Area()->HostArea(2)->isVisibleTo(&main));
    EXPECT_EQ(main.Area()->CurrentHostNumber(), 1);
    EXPECT_EQ(setting(QStringLiteral("_ButTag运输管理")), QStringLiteral("托运单"));
}

// Opening a program in a tab, and coming back to its tab, puts the focus into its host, so that
// the form's keys work at once.
TEST_F(FrmMainTest, OpeningOrSwitchingATabPutsTheFocusIntoItsHost)
{
    frmMain& main = workbench();
    // The window must be shown and active for focus checks; the wait fails the test otherwise.
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QPointer<FakeHost> notes = m_host;
    // Holding the focus here lets the test see it move into a host.
    QLineEdit elsewhere(&main);  // where the operator's focus was
    elsewhere.show();
    elsewhere.setFocus();
    main.Nav()->Button(2)->click();
    ASSERT_NE(m_host, notes);
    EXPECT_EQ(QApplication::focusWidget(), m_host.data()) << "opened";
    elsewhere.setFocus();
    // Tab 2 is "01-1", the notes host's tab.
    main.Area()->Tabs()->Select(2);
    ASSERT_EQ(main.Area()->CurrentHost(), notes.data());
    EXPECT_EQ(QApplication::focusWidget(), notes.data()) << "switched back";
}

TEST_F(FrmMainTest, MapEntriesAndReportButtonsOpenANewTabEachTime)
{
    frmMain& main = workbench();
    // Report buttons and map entries add a tab on every call, even for the same code, giving
    // "03-2" and then "03-3". The position text keeps the button chosen at load.
    main.OpenEntryFromList(Launcher::ListSource::ReportButton, QStringLiteral("03"));
    main.OpenEntryFromList(Launcher::ListSource::ReportButton, QStringLiteral("03"));
    main.OpenEntryFromList(Launcher::ListSource::MapEntry, QStringLiteral("01"));
    EXPECT_EQ(tabKeys(main), (QStringList{QStringLiteral("key"), QStringLiteral("01-1"), QStringLiteral("03-2"), QStringLiteral("03-3"),
                                          QStringLiteral("01-4")}));
    EXPECT_EQ(m_hostTypes.size(), 4);
    EXPECT_EQ(main.PositionText(), QStringLiteral("当前位置：运输管理 -> 托运单"));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());

    // Entries of kind 50 and 230 open no tab but the add-in manager and the entry's add-in, which
    // the empty program folder does not have.
    m_system.AppInfo().AppPath = m_test.folder();
    main.OpenEntryFromList(Launcher::ListSource::MapEntry, QStringLiteral("0701"));
    main.OpenEntryFromList(Launcher::ListSource::MapEntry, QStringLiteral("05"));
    EXPECT_EQ(main.Area()->Tabs()->Count(), 5);
    // Exactly one add-in manager window was opened, as a child of the main window.
    const QList<frmPluginRun*> managers = main.findChildren<frmPluginRun*>();
    ASSERT_EQ(managers.size(), 1);
    EXPECT_TRUE(managers[0]->isVisible());
    managers[0]->close();
    EXPECT_TRUE(log().contains(QStringLiteral("程序执行错误，原因：component SyncPlugin.clsDRData is not registered")));
    m_dialogs.Clear();

    // Code "99" is unknown, and "nobody" has no right. Each gives one information dialog and no
    // tab.
    main.OpenEntryFromList(Launcher::ListSource::MapEntry, QStringLiteral("99"));
    m_system.AppInfo().UserID = QStringLiteral("nobody");
    main.OpenEntryFromList(Launcher::ListSource::ReportButton, QStringLiteral("03"));
    EXPECT_EQ(m_dialogs.Requests(), (QList<DialogRequest>{{DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("当前菜单不存在！")},
                                                           {DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("当前菜单没有操作权限！")}}));
    EXPECT_EQ(main.Area()->Tabs()->Count(), 5);
}

TEST_F(FrmMainTest, TheSwitchSOpensAHostWindowInsteadOfATab)
{
    // The /s switch makes program 650002 open in a frmEdit window owned by the main window, so the
    // tab count stays at 2.
    run(QStringLiteral("update xt_objects set progCommandLine='/s /w:9000' where ProgID=650002"));
    frmMain& main = workbench();
    main.OpenEntryFromList(Launcher::ListSource::ReportButton, QStringLiteral("02"));
    EXPECT_EQ(main.Area()->Tabs()->Count(), 2);
    ASSERT_EQ(m_hostTypes.size(), 2);
    auto* window = qobject_cast<frmEdit*>(m_host->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("货物交接清单"));
    EXPECT_EQ(window->parentWidget(), &main);
    window->close();
}

TEST_F(FrmMainTest, ClosingTheOnlyModuleTabBringsTheNavigationTabBack)
{
    frmMain& main = workbench();
    QPointer<FakeHost> first = m_host;
    // Unload with false changes nothing: the area is not unloading and both tabs remain.
    first->raise(HostEventKind::Unload, {false});
    EXPECT_FALSE(main.Area()->Unloading());
    EXPECT_EQ(main.Area()->Tabs()->Count(), 2);

    // Unload with true clears the host, removes its tab and shows the navigation tab again. The
    // host object survives until the deferred deletion below.
    first->raise(HostEventKind::Unload, {true});
    EXPECT_EQ(m_journal.calls, (QStringList{QStringLiteral("Py_Init"), QStringLiteral("Clear")}));
    EXPECT_EQ(tabKeys(main), QStringList{QStringLiteral("key")});
    EXPECT_TRUE(main.Area()->Tabs()->IsVisible(1));
    EXPECT_TRUE(main.Area()->MapPage()->isVisibleTo(&main));
    EXPECT_TRUE(main.Area()->Unloading());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // The button opens the form again, in a new tab with a new number.
    main.Nav()->Button(1)->click();
    EXPECT_EQ(tabKeys(main), (QStringList{QStringLiteral("key"), QStringLiteral("01-2")}));
}

TEST_F(FrmMainTest, KindsWithoutAHostGiveAnEmptyTab)
{
    // In every kind the entry opens a tab without a host. Kind 50 behaves this way here although,
    // as a map entry, it opened the add-in manager, so the route decides the outcome.
    for (int kind : {104, 106, 50}) {
        SCOPED_TRACE(kind);
        run(QStringLiteral("update xt_menu set menucatalog=%1 where menucode='02'").arg(kind));
        frmMain& main = workbench();
        const int hosts = m_hostTypes.size();
        EXPECT_TRUE(main.OpenMenuEntry(QStringLiteral("02"), Launcher::FromNavigation, QStringLiteral("货物交接清单"), QStringLiteral("02")));
        EXPECT_EQ(m_hostTypes.size(), hosts);
        // The navigation tab shifts the indices: tab 3 belongs to host number 2.
        EXPECT_EQ(main.Area()->Tabs()->Key(3), QStringLiteral("02-2"));
        EXPECT_EQ(main.Area()->Host(2), nullptr);
        EXPECT_EQ(main.PositionText(), QStringLiteral("当前位置：运输管理 -> 货物交接清单"));
        // The operator can still close the empty tab.
        EXPECT_TRUE(main.Area()->CloseTab(3));
        EXPECT_EQ(main.Area()->Tabs()->Count(), 2);
    }
}

TEST_F(FrmMainTest, EntriesWithoutAProgramAndAlerts)
{
    frmMain& main = workbench();
    // Program 0 of kind 220: the alert host, without a fourth argument.
    EXPECT_TRUE(main.OpenMenuEntry(QStringLiteral("0702"), Launcher::FromNavigation, QStringLiteral("预警"), QStringLiteral("0702")));
    EXPECT_EQ(m_hostTypes.last(), QStringLiteral("OrvelEdit.oalert"));
    EXPECT_EQ(m_journal.start, HostStart{});
    // Program 0 of another kind: the navigation tab with the map page.
    main.Nav()->Button(9)->click();
    EXPECT_EQ(main.Area()->Tabs()->Selected(), 1);
    EXPECT_TRUE(main.Area()->Tabs()->IsVisible(1));
    EXPECT_TRUE(main.Area()->MapPage()->isVisibleTo(&main));
    EXPECT_FALSE(main.Area()->HostArea(main.Area()->CurrentHostNumber())->isVisibleTo(&main));
    EXPECT_EQ(main.PositionText(), QStringLiteral("当前位置：运输管理 -> 系统工具"));
    // An add-in button opens no tab but runs its add-in, which the empty program folder does not have.
    m_system.AppInfo().AppPath = m_test.folder();
    const int tabs = main.Area()->Tabs()->Count();
    // Button 8 is an add-in button; it leaves the tab count unchanged and logs the failed run.
    main.Nav()->Button(8)->click();
    EXPECT_EQ(main.Area()->Tabs()->Count(), tabs);
    EXPECT_TRUE(log().contains(QStringLiteral("程序执行错误，原因：component SyncPlugin.clsSCData is not registered")));
}

TEST_F(FrmMainTest, UnknownCodesAndMissingRights)
{
    frmMain& main = workbench();
    // The apostrophe in the code still leads to the ordinary not-found dialog, which quotes the
    // code, and the call answers false.
    EXPECT_FALSE(main.OpenMenuEntry(QStringLiteral("9'9"), Launcher::FromNavigation, QStringLiteral("x"), QStringLiteral("9'9")));
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0), (DialogRequest{DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("当前指定的功能（9'9）并不存在！")}));

    // The navigation panel checks the operator's right like every other route.
    m_system.AppInfo().UserID = QStringLiteral("nobody");
    // Button 3 is refused: no tab and no host is added, and only the first host exists.
    main.Nav()->Button(3)->click();
    ASSERT_EQ(m_dialogs.Requests().size(), 2);
    EXPECT_EQ(m_dialogs.Requests().at(1).text, QStringLiteral("当前菜单没有操作权限！"));
    EXPECT_EQ(main.Area()->Tabs()->Count(), 2);
    EXPECT_EQ(m_hostTypes.size(), 1);
}

// The automatic choice at load skips buttons the operator may not open and the add-ins (数据导入,
// 数据上传 start a dialog), and refuses nothing.
TEST_F(FrmMainTest, TheAutomaticChoiceTakesTheFirstButtonTheOperatorMayOpen)
{
    const struct {
        const char* name;
        // Each case names the rights to take away, the remembered button, the menu rows to delete
        // and the expected position. For example, with 650001 refused and nothing remembered, the
        // choice passes 托运单 and lands on 货物交接清单. A remembered add-in such as 数据导入 is skipped in
        // favour of the first button.
        QString withoutRight;  // progid list of rights taken away
        QString remembered;
        QString deletedMenus;  // menucode list removed from xt_menu
        QString position;      // empty: nothing is opened
    } cases[] = {
        {"first button refused", QStringLiteral("650001"), QString(), QStringLiteral("''"), QStringLiteral("当前位置：运输管理 -> 货物交接清单")},
        {"remembered refused", QStringLiteral("650001,650003"), QStringLiteral("应收款清单"), QStringLiteral("''"),
         QStringLiteral("当前位置：运输管理 -> 货物交接清单")},
        {"remembered allowed", QStringLiteral("650001"), QStringLiteral("营业报表"), QStringLiteral("''"), QStringLiteral("当前位置：运输管理 -> 营业报表")},
        {"remembered add-in", QStringLiteral("''"), QStringLiteral("数据导入"), QStringLiteral("''"), QStringLiteral("当前位置：运输管理 -> 托运单")},
        {"only add-ins allowed", QStringLiteral("650001,650002,650003,650004,650007,650008"), QStringLiteral("数据上传"), QStringLiteral("'07','0'"),
         QString()},
        {"nothing allowed", QStringLiteral("650001,650002,650003,650004,650007,650008"), QString(), QStringLiteral("'05','06','07','0'"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so all rights are restored before each case changes them.
        run(QStringLiteral("update xt_rights set allowed=1"));
        // The "''" entries keep each in-list non-empty when a case removes nothing.
        run(QStringLiteral("update xt_rights set allowed=0 where userid='0001' and progid in (%1)").arg(c.withoutRight));
        run(QStringLiteral("delete from xt_menu where menucode in (%1)").arg(c.deletedMenus));
        remember(QStringLiteral("_ButTag运输管理"), c.remembered);
        m_dialogs.Clear();
        m_hostTypes.clear();
        frmMain& main = workbench();
        EXPECT_GT(main.Nav()->ButtonCount(), 0);
        // The automatic choice never shows a dialog; any unexpected dialog text is printed with
        // the failure.
        EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << m_dialogs.Requests().value(0).text.toStdString();
        if (c.position.isEmpty()) {
            EXPECT_TRUE(m_hostTypes.isEmpty());
            EXPECT_FALSE(main.PositionText().contains(QStringLiteral("->")));
        } else {
            EXPECT_EQ(main.PositionText(), c.position);
        }
    }
}

// An error another component left in the database object cancels neither groups nor buttons.
TEST_F(FrmMainTest, AStaleDatabaseErrorDoesNotCancelTheNavigation)
{
    // A failed select leaves LastError set. A failing ASSERT here ends only the lambda, not the
    // test.
    const auto leaveError = [this] {
        m_test.db().Execute(QStringLiteral("select nothing from no_such_table"), 1).Value();
        ASSERT_FALSE(m_test.db().LastError().IsEmpty());
    };
    leaveError();
    frmMain& main = workbench();
    EXPECT_EQ(main.Nav()->GroupCount(), 1);
    EXPECT_EQ(main.Nav()->ButtonCount(), 10);

    leaveError();
    // Rebuilding the buttons of group 0 with the error still present keeps all ten.
    main.Nav()->SetActiveGroup(0);
    EXPECT_EQ(main.Nav()->ButtonCount(), 10);
    EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << m_dialogs.Requests().value(0).text.toStdString();
}

TEST_F(FrmMainTest, ThePeriodLabelFollowsTheProgram)
{
    frmMain& main = workbench();
    // The label is hidden while the note form is current; it is shown here so the text change can
    // be seen.
    EXPECT_TRUE(main.PeriodLabel()->isHidden());
    main.PeriodLabel()->show();
    main.Nav()->Button(2)->click();
    const QDate today = QDate::currentDate();
    // The period is shown as year times 100 plus month, so month 7 appears as six digits ending in
    // 07.
    EXPECT_EQ(main.PeriodLabel()->text(), QStringLiteral("当前会计期间：%1").arg(today.year() * 100 + today.month()));
}

}  // namespace
