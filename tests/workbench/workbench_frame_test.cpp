/*
 * Drives the main workbench window through its fixture: configured links, the period label, title
 * pictures and theme style, the navigation and report splitters with their limits, the lock
 * screen, and closing with or without unsaved edits. Each test sets the configuration, theme or
 * m_dirty, then builds a window with workbench(). It acts on the window by emitting signals or
 * sending synthetic mouse events. It checks geometry in twips converted to pixels, saved settings,
 * m_shutDowns, m_host and the dialog requests the fixture records instead of showing.
 */
#include "WorkbenchFixture.h"

#include "platform/Twips.h"
#include "shell/workbench/BottomBar.h"
#include "shell/workbench/DragSplitter.h"
#include "shell/workbench/LinkLabel.h"
#include "shell/workbench/LockOverlay.h"
#include "shell/workbench/NavPanel.h"
#include "shell/workbench/PositionBar.h"
#include "shell/workbench/TitleBar.h"
#include "shell/workbench/WorkArea.h"
#include "shell/workbench/kvVSTab.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QDialog>
#include <QToolButton>

namespace {

class WorkbenchFrameTest : public WorkbenchFixture {
protected:
    // Lower limit of the navigation panel in twips, an eighth of the primary screen's width; a
    // screen 12000 twips wide gives 1500.
    static int screenEighth() { return Twips::FromPixels(QGuiApplication::primaryScreen()->geometry().width()) / 8; }

    // A picture file of the given size and colour under a ".gif" name (the format is read from
    // the content).
    static void writePicture(const QString& path, QSize size, QColor color)
    {
        // The theme or program folder is created first, since QImage::save does not create missing
        // folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        // The explicit "PNG" format keeps the ".gif" suffix from choosing the writer.
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    static void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // The button causing the event is always the left one, and held lists the buttons still
        // down afterwards, so a release passes Qt::NoButton; sendEvent delivers at once, so
        // results can be checked on the next line.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Presses on the widget, moves the pointer by dx, dy and releases there.
    static void drag(QWidget* target, QPoint from, QPoint by)
    {
        // There is one move between press and release, so the widget sees only the final offset.
        mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(target, QEvent::MouseMove, from + by, Qt::LeftButton);
        mouse(target, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    }
};

// The first case, with no system settings, checks the defaults. The second shows that webhome is
// appended to the subject as link text and gets an http target, and that mailto gains the
// "mailto:" scheme.
TEST_F(WorkbenchFrameTest, LinksFollowTheConfigurationOrTheirDefaults)
{
    const struct {
        QString system;
        QString webText, webTarget, support, mailTarget;
    } cases[] = {
        {QString(), QStringLiteral("Tarvel软件(www.example.com)"), QStringLiteral("https://www.example.com/"),
         QStringLiteral("技术支持：请与系统管理员联系"), QStringLiteral("mailto:support@example.com")},
        {QStringLiteral("<subject>示范物流</subject><webhome>www.shifan.cn</webhome><LxMessage>客服 400-800-1234</LxMessage>"
                        "<mailto>kefu@shifan.cn</mailto>"),
         QStringLiteral("示范物流(www.shifan.cn)"), QStringLiteral("http://www.shifan.cn"), QStringLiteral("客服 400-800-1234"),
         QStringLiteral("mailto:kefu@shifan.cn")},
    };
    for (const auto& c : cases) {
        useConfig(c.system);
        frmMain& main = workbench();
        const BottomBar* bottom = main.Bottom();
        EXPECT_EQ(bottom->Link(0)->text(), c.webText);
        EXPECT_EQ(bottom->Link(0)->Target().toString(), c.webTarget);
        EXPECT_EQ(bottom->Link(1)->text(), c.support);
        EXPECT_EQ(bottom->Link(2)->text(), QStringLiteral("意见与建议"));
        EXPECT_EQ(bottom->Link(2)->Target().toString(), c.mailTarget);
    }

    // This workbench runs on the loop's last configuration, so the opened URLs are the configured
    // ones.
    frmMain& main = workbench();
    QList<QUrl> opened;
    // The opener replaces the real URL launch and records each URL in call order.
    main.SetUrlOpener([&opened](const QUrl& url) { opened << url; });
    emit main.Bottom()->Link(0)->clicked();
    emit main.Bottom()->Link(1)->clicked();  // the support line is no link
    emit main.Bottom()->Link(2)->clicked();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("http://www.shifan.cn")), QUrl(QStringLiteral("mailto:kefu@shifan.cn"))}));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("工作台测试"));
    EXPECT_EQ(main.Position()->Operator()->text(), QStringLiteral("登录用户名：admin"));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_F(WorkbenchFrameTest, ThePasswordAndAboutLinksOpenTheirDialogs)
{
    frmMain& main = workbench();
    QStringList shown;
    // The runner records each dialog's class name and returns Rejected, so neither dialog changes
    // anything.
    main.SetDialogRunner([&shown](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    emit main.Position()->PasswordLink()->clicked();
    emit main.Position()->AboutLink()->clicked();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmPass"), QStringLiteral("frmAbout")}));
}

// Empty, "0" and " FALSE " (trimmed, any case) hide the label; other values such as "1" or "yes"
// show it.
TEST_F(WorkbenchFrameTest, ThePeriodLabelIsShownOnlyWhenDisplayperiodIsTrue)
{
    const struct {
        QString element;
        bool shown;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("<displayperiod></displayperiod>"), false},
        {QStringLiteral("<displayperiod>0</displayperiod>"), false},
        {QStringLiteral("<displayperiod> FALSE </displayperiod>"), false},
        {QStringLiteral("<displayperiod>1</displayperiod>"), true},
        {QStringLiteral("<displayperiod>yes</displayperiod>"), true},
    };
    for (const auto& c : cases) {
        useConfig(QStringLiteral("<settings>%1</settings>").arg(c.element));
        frmMain& main = workbench();
        EXPECT_EQ(!main.PeriodLabel()->isHidden(), c.shown) << c.element.toStdString();
        // The label text is set whether or not the label is shown.
        EXPECT_TRUE(main.PeriodLabel()->text().startsWith(QStringLiteral("当前会计期间："))) << main.PeriodLabel()->text().toStdString();
    }
}

TEST_F(WorkbenchFrameTest, PicturesComeFromTheThemeThenTheProgramFolder)
{
    // Without picture files: the drawn logo and the caption in the three title labels.
    {
        // Without picture files, the title shows a drawn logo and the window caption in its three
        // labels.
        frmMain& main = workbench();
        EXPECT_FALSE(main.Title()->Logo()->pixmap().isNull());
        EXPECT_TRUE(main.Title()->TitlePicture()->isHidden());
        EXPECT_FALSE(main.Title()->TitleLabels()->isHidden());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(main.Title()->TitleLabel(i)->text(), QStringLiteral("工作台测试"));
    }

    const QString theme = m_test.folder() + QStringLiteral("/theme");
    const QString program = m_test.folder() + QStringLiteral("/program");
    QDir().mkpath(theme);
    QFile style(theme + QStringLiteral("/style.qss"));
    ASSERT_TRUE(style.open(QIODevice::WriteOnly));
    style.write("#Panel0 { background: #fafafa; }");
    style.close();
    // The pictures written after loading the theme are still used, because they are read only when
    // the next workbench is built.
    ASSERT_TRUE(m_system.Theme().Load(QStringLiteral("t"), theme));
    m_system.AppInfo().AppPath = program;
    // Both folders hold a logo, at different sizes, so the 20x20 result shows the theme wins.
    // title.gif exists only in the program folder and is taken from there.
    writePicture(theme + QStringLiteral("/logo.gif"), QSize(20, 20), Qt::red);
    writePicture(program + QStringLiteral("/logo.gif"), QSize(30, 30), Qt::blue);
    writePicture(program + QStringLiteral("/title.gif"), QSize(240, 40), Qt::green);
    writePicture(program + QStringLiteral("/piclogin.gif"), QSize(50, 50), Qt::yellow);

    frmMain& main = workbench();
    EXPECT_EQ(main.Title()->Logo()->pixmap().size(), QSize(20, 20));
    EXPECT_EQ(main.Title()->TitlePicture()->pixmap().size(), QSize(240, 40));
    EXPECT_FALSE(main.Title()->TitlePicture()->isHidden());
    EXPECT_TRUE(main.Title()->TitleLabels()->isHidden());
    // The theme's style sheet is appended to the window's own, so it comes last.
    EXPECT_TRUE(main.styleSheet().endsWith(QStringLiteral("#Panel0 { background: #fafafa; }")));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_F(WorkbenchFrameTest, TheSplitterKeepsThePanelWithinItsLimits)
{
    frmMain& main = workbench();
    main.show();
    NavPanel* nav = main.Nav();
    const int eighth = screenEighth();

    // Requested x against the resulting panel width in twips. Below an eighth of the screen the
    // panel is held at an eighth, and above 7680 at 7680; in between, the width equals x.
    const struct {
        int x, panelWidth;
    } cases[] = {{0, eighth}, {eighth - 15, eighth}, {4500, 4500}, {7680, 7680}, {20000, 7680}};
    for (const auto& c : cases) {
        main.LayoutWorkArea(c.x);
        EXPECT_EQ(nav->width(), Twips::ToPixels(c.panelWidth)) << c.x;
        EXPECT_EQ(nav->x(), Twips::ToPixels(frmMain::kPanelLeft));
        // The splitter starts at the panel width, and the work area starts after the splitter's
        // kSplitterWidth.
        EXPECT_EQ(main.Splitter()->x(), Twips::ToPixels(c.panelWidth));
        EXPECT_EQ(main.Area()->x(), Twips::ToPixels(c.panelWidth + frmMain::kSplitterWidth)) << c.x;
    }

    // Dragged: the bar stays 800 twips inside the window, the drop is held at an eighth.
    DragSplitter* splitter = main.Splitter();
    // Pressing shows a bar half the splitter's width that follows the pointer; the panel changes
    // only on release.
    mouse(splitter, QEvent::MouseButtonPress, QPoint(2, 10), Qt::LeftButton);
    EXPECT_TRUE(splitter->Bar()->isVisible());
    EXPECT_EQ(splitter->Bar()->width(), splitter->width() / 2);
    mouse(splitter, QEvent::MouseMove, QPoint(-2000, 10), Qt::LeftButton);
    // Moving 2000 px left stops the bar 800 twips from the window's left edge. That drop still
    // falls under the minimum, so the panel comes back to an eighth.
    EXPECT_EQ(splitter->Bar()->x(), Twips::ToPixels(800));
    mouse(splitter, QEvent::MouseButtonRelease, QPoint(-2000, 10), Qt::NoButton);
    EXPECT_FALSE(splitter->Bar()->isVisible());
    EXPECT_EQ(nav->width(), Twips::ToPixels(eighth));
    // A 150 px drag from the minimum widens the panel by exactly 150 px.
    drag(splitter, QPoint(2, 10), QPoint(150, 0));
    EXPECT_EQ(nav->width(), Twips::ToPixels(eighth) + 150);

    // Hidden, the panel gives the work area its place; shown again, it comes back as it was.
    const int width = nav->width();
    emit main.Position()->Toggle()->clicked();
    EXPECT_FALSE(main.NavigationVisible());
    EXPECT_TRUE(nav->isHidden());
    EXPECT_EQ(main.Area()->x(), Twips::ToPixels(frmMain::kPanelLeft));
    // With the panel hidden, the area starts at kPanelLeft and takes all but at most 10 px of the
    // window width.
    EXPECT_GT(main.Area()->width(), main.width() - 10);
    emit main.Position()->Toggle()->clicked();
    EXPECT_FALSE(nav->isHidden());
    // The panel, shown again, keeps its dragged width.
    EXPECT_EQ(nav->width(), width);
    EXPECT_EQ(main.Area()->x(), splitter->x() + Twips::ToPixels(frmMain::kSplitterWidth));
}

TEST_F(WorkbenchFrameTest, TheReportSplitterLandsWithinItsLimits)
{
    frmMain& main = workbench();
    main.show();
    WorkArea* area = main.Area();
    // The report area is shown before its splitter is placed.
    area->ShowReportArea(true);
    QWidget* page = area->MapPage();
    const int pageWidth = Twips::FromPixels(page->width());
    // The last splitter position that still leaves the whole splitter on the page.
    const int lastOnPage = pageWidth - WorkArea::kSplitterWidth;
    // Drops below 2000 twips land at 2000, and drops past the page (such as the window width) land
    // at lastOnPage; in between, the splitter lands where dropped.
    const struct {
        int dropped, lands;
    } cases[] = {{500, 2000}, {1999, 2000}, {6000, 6000}, {pageWidth - 3000, pageWidth - 3000}, {Twips::FromPixels(main.width()), lastOnPage}};
    for (const auto& c : cases) {
        area->DropReportSplitter(c.dropped);
        EXPECT_EQ(area->ReportSplitter()->x(), Twips::ToPixels(c.lands)) << c.dropped;
        // The report area always begins at the splitter's right edge and ends at the page's right
        // edge.
        EXPECT_EQ(area->ReportArea()->x(), area->ReportSplitter()->x() + area->ReportSplitter()->width());
        EXPECT_EQ(area->ReportArea()->geometry().right(), page->rect().right());
    }
    DragSplitter* splitter = area->ReportSplitter();
    mouse(splitter, QEvent::MouseButtonPress, QPoint(1, 5), Qt::LeftButton);
    mouse(splitter, QEvent::MouseMove, QPoint(-5000, 5), Qt::LeftButton);
    // While dragging, the bar may go down to 1000 twips, yet the release still lands at the
    // 2000-twip minimum.
    EXPECT_EQ(splitter->Bar()->x(), Twips::ToPixels(1000));
    mouse(splitter, QEvent::MouseButtonRelease, QPoint(-5000, 5), Qt::NoButton);
    EXPECT_EQ(splitter->x(), Twips::ToPixels(2000));
}

TEST_F(WorkbenchFrameTest, TheLockScreenOpensOnlyWithTheOperatorsPassword)
{
    frmMain& main = workbench();
    main.show();
    // Title button 1 locks the screen.
    emit main.Title()->Button(1)->clicked();
    LockOverlay* lock = main.Lock();
    ASSERT_TRUE(main.Locked());
    EXPECT_FALSE(main.Area()->isEnabled());
    EXPECT_FALSE(main.Title()->isEnabled());
    // The overlay starts 2 px above and left of the window, so veil pixel at + (2, 2) lies over
    // capture pixel at.
    EXPECT_EQ(lock->geometry(), QRect(-2, -2, main.width() + 2, main.height() + 2));
    EXPECT_EQ(lock->Dialog()->geometry().center(), lock->rect().center());

    // The veil is the captured window at 25 of 255 over the veil's colour.
    const QImage capture = lock->Capture()->pixmap().toImage();
    const QImage veil = lock->Veil().toImage();
    ASSERT_EQ(capture.size(), main.size());
    // A point near the bottom middle that lies inside both the window and the veil.
    const QPoint at(main.width() / 2, main.height() - 5);
    const QColor under = LockOverlay::VeilColor();
    const QColor seen = capture.pixelColor(at);
    const QColor blended = veil.pixelColor(at + QPoint(2, 2));
    // Each channel is 25/255 of the captured pixel plus 230/255 of the veil colour; a captured red
    // of 255 over a veil red of 0 gives 25, and 2.5 allows for rounding.
    EXPECT_NEAR(blended.red(), (seen.red() * 25 + under.red() * 230) / 255.0, 2.5);
    EXPECT_NEAR(blended.blue(), (seen.blue() * 25 + under.blue() * 230) / 255.0, 2.5);

    // The dialog follows the pointer while the left button is held.
    const QPoint before = lock->Dialog()->pos();
    // The dialog moves by exactly the dragged offset.
    drag(lock->Dialog(), QPoint(10, 10), QPoint(40, -25));
    EXPECT_EQ(lock->Dialog()->pos(), before + QPoint(40, -25));

    lock->Password()->setText(QStringLiteral("wrong"));
    // A wrong password keeps the lock and raises exactly one prompt.
    emit lock->ReturnButton()->clicked();
    EXPECT_TRUE(main.Locked());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0).title, QStringLiteral("提示："));
    EXPECT_EQ(m_dialogs.Requests().at(0).text, QStringLiteral("请录入正确的用户密码! "));

    lock->Password()->setText(QStringLiteral("pw"));
    // Return in the password field unlocks like the button, releases the capture and raises no
    // further prompt.
    emit lock->Password()->returnPressed();
    EXPECT_FALSE(main.Locked());
    EXPECT_TRUE(main.Area()->isEnabled());
    EXPECT_TRUE(lock->Capture()->pixmap().isNull());
    EXPECT_EQ(m_dialogs.Requests().size(), 1);

    // Locked again, the password of the last unlock is gone.
    main.LockScreen();
    // Locking empties the field, so returning with it empty keeps the lock.
    EXPECT_TRUE(lock->Password()->text().isEmpty());
    emit lock->ReturnButton()->clicked();
    EXPECT_TRUE(main.Locked());
}

TEST_F(WorkbenchFrameTest, ClosingSavesTheSettingsClearsTheHostsAndShutsDown)
{
    frmMain& main = workbench();
    main.show();
    // The panel is laid out at 4500 twips so the saved width can be checked.
    main.LayoutWorkArea(4500);
    ASSERT_TRUE(m_host);
    // Title button 0 closes the window.
    emit main.Title()->Button(0)->clicked();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(m_shutDowns, 1);
    EXPECT_FALSE(m_host);  // deleted before the shutdown
    EXPECT_EQ(setting(QStringLiteral("NavPaneActiveItem")), QStringLiteral("YS"));
    EXPECT_EQ(setting(QStringLiteral("NavPaneVisibleItems")), QStringLiteral("3"));
    EXPECT_EQ(setting(QStringLiteral("_ButTag运输管理")), QStringLiteral("托运单"));
    // The width is stored 60 twips below the laid-out 4500, yet the next workbench opens at 4500
    // again.
    EXPECT_EQ(setting(QStringLiteral("navpanel_width")), QString::number(4500 - 60));
    // A second close after the shutdown does not shut down again.
    main.close();
    EXPECT_EQ(m_shutDowns, 1);

    // The next workbench opens with the same panel width.
    EXPECT_EQ(workbench().Nav()->width(), Twips::ToPixels(4500));
}

TEST_F(WorkbenchFrameTest, UnsavedEditsAreAskedAboutBeforeClosing)
{
    // With m_dirty set, leaving the window asks the save question.
    m_dirty = true;
    frmMain& main = workbench();
    main.show();
    ASSERT_TRUE(m_host);
    // Cancel on the question stops the exit: the window stays, there is no shutdown and the host
    // lives on.
    m_dialogs.Answer(DialogAnswer::Cancel);
    // The lock overlay's exit button works while the screen is not locked.
    emit main.Lock()->ExitButton()->clicked();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(m_shutDowns, 0);
    EXPECT_TRUE(m_host);
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0).text, QStringLiteral("当前单据已修改，是否保存？"));

    // Yes saves through the host (Save in the journal) before shutting down.
    m_dialogs.Answer(DialogAnswer::Yes);
    main.close();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(m_shutDowns, 1);
    EXPECT_TRUE(m_journal.calls.contains(QStringLiteral("Save")));
}

TEST_F(WorkbenchFrameTest, TheOperatorClosesModuleTabsWithAMiddleClick)
{
    m_dirty = true;
    frmMain& main = workbench();
    main.show();
    kvVSTab* tabs = main.Area()->Tabs();
    ASSERT_EQ(tabs->Count(), 2);
    // Tab 1 is the module tab; tab 0 is the navigation tab.
    const QPoint onTab = tabs->tabRect(1).center();
    // Tabs react to the release of the middle button, so only a release is sent.
    const auto middleClick = [&](QPoint at) {
        QMouseEvent release(QEvent::MouseButtonRelease, at, tabs->mapToGlobal(at), Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &release);
    };
    // Cancel keeps the tab and its host; No then closes the tab without saving.
    m_dialogs.Answer(DialogAnswer::Cancel);
    middleClick(onTab);
    EXPECT_EQ(tabs->Count(), 2);
    EXPECT_TRUE(m_host);
    m_dialogs.Answer(DialogAnswer::No);
    middleClick(onTab);
    EXPECT_EQ(tabs->Count(), 1);
    // The host is destroyed through deferred deletion, so posted deletes must run before m_host
    // reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_host);
    // Once the last module tab is closed, the map page is visible.
    EXPECT_FALSE(main.Area()->MapPage()->isHidden());
    middleClick(tabs->tabRect(0).center());  // the navigation tab stays
    EXPECT_EQ(tabs->Count(), 1);
    // There are two requests, one per middle click on the module tab; the click on tab 0 asks
    // nothing.
    EXPECT_EQ(m_dialogs.Requests().size(), 2);
}

TEST_F(WorkbenchFrameTest, ExitFromTheLockScreenAsksAboutHiddenHostWindows)
{
    frmMain& main = workbench();
    main.show();
    m_dirty = true;
    // ShowAlertWindow opens a host in a separate window, and the QPointer tracks whether that host
    // is deleted.
    ASSERT_TRUE(main.ShowAlertWindow());
    QPointer<FakeHost> windowHost = m_host;
    QWidget* window = windowHost->window();
    ASSERT_TRUE(window->isVisible());

    main.LockScreen();
    // Locking hides the host's window.
    EXPECT_FALSE(window->isVisible());
    // Without the operator's password nobody hears about the edits, by either way out.
    for (const QString& typed : {QString(), QStringLiteral("wrong")}) {
        // Each pass tries the exit button and then close with the same text, and each attempt
        // gives the password warning: two texts times two ways make four requests.
        main.Lock()->Password()->setText(typed);
        emit main.Lock()->ExitButton()->clicked();
        main.close();
    }
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.Locked());
    EXPECT_TRUE(windowHost);
    EXPECT_EQ(m_dialogs.Requests().size(), 4);
    for (const DialogRequest& request : m_dialogs.Requests())
        EXPECT_EQ(request, (DialogRequest{DialogIcon::Warning, QStringLiteral("提示："), QStringLiteral("请录入正确的用户密码! ")}));

    m_dialogs.Clear();
    // Answering No to the save question exits without calling Save.
    m_dialogs.Answer(DialogAnswer::No);
    main.Lock()->Password()->setText(QStringLiteral("pw"));
    emit main.Lock()->ExitButton()->clicked();
    EXPECT_FALSE(main.isVisible());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0).text, QStringLiteral("当前单据已修改，是否保存？"));
    EXPECT_FALSE(windowHost);  // released before the shutdown
    EXPECT_EQ(m_shutDowns, 1);
    EXPECT_FALSE(m_journal.calls.contains(QStringLiteral("Save")));
}

}  // namespace
