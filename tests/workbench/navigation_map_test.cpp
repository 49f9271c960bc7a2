/*
 * Checks that the workbench turns a map document, stored as a type 0 xt_menuPilot row, into arrow
 * (kvArrow) and entry (kvPilot) widgets on the map page. It also checks that entry icons are
 * written to the map's image folder, that the document is cached in its menu folder, and that bad
 * documents are reported through dialogs. The free helpers build the XML, where captions and file
 * names may be GB2312 encoded words and icons are Base64 wrapped at 72 characters. store replaces
 * the row before each load. The Arrows and Pilots lists keep a hidden template at index 0, which
 * captions skips.
 */
#include "WorkbenchFixture.h"

#include "platform/Twips.h"
#include "platform/codec/GbkCodec.h"
#include "platform/codec/ZLibEngine.h"
#include "platform/codec/ZResult.h"
#include "shell/workbench/NavPanel.h"
#include "shell/workbench/NavigationMap.h"
#include "shell/workbench/ReportMenu.h"
#include "shell/workbench/kvArrow.h"
#include "shell/workbench/kvPilot.h"
#include "shell/workbench/kvVSTab.h"

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

QString encodedWord(const QString& text)
{
    // Produces the =?gb2312?B?…?= form, which the loader decodes back to the text, as the 托运单
    // caption shows.
    return "=?gb2312?B?" + QString::fromLatin1(GbkCodec::encode(text).value().toBase64()) + "?=";
}

QByteArray png(const QColor& color)
{
    QPixmap picture(8, 8);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Base64 as stored: lines of 72 characters joined by a line feed.
QString storedBase64(const QByteArray& bytes)
{
    const QByteArray plain = bytes.toBase64();
    QStringList lines;
    for (qsizetype i = 0; i < plain.size(); i += 72)
        lines << QString::fromLatin1(plain.mid(i, 72));
    // The icons still decode, so the loader skips these line feeds.
    return lines.join('\n');
}

QString arrow(int left, const QString& extra = {})
{
    // forecolor 255 is read as red and backcolor 16711680 as blue, so red is the low byte;
    // arrowdirection 3 is read as kvArrow::Down. %2 appends extra attributes.
    return QStringLiteral("<arrow left='%1' top='20' width='30' height='5' forecolor='255' backcolor='16711680' arrowdirection='3' "
                          "appearance='1' constantalpha='128' borderstyle='1' shadowlength='4' shadowstep='2' %2/>")
        .arg(left)
        .arg(extra);
}

QString pilot(const QString& caption, const QString& inner, int left = 40)
{
    return QStringLiteral("<pilot caption='%1' left='%2' top='2' width='20' height='20' iconsize='24' righttoleft='False' textalign='2'>%3</pilot>")
        .arg(caption)
        .arg(left)
        .arg(inner);
}

QString icon(const QString& name, const QString& base64)
{
    return QStringLiteral("<icon filename='%1'>%2</icon>").arg(name, base64);
}

QString document(const QString& arrows, const QString& pilots)
{
    return "<print><page><blocks><arrows>" + arrows + "</arrows><pilots>" + pilots + "</pilots></blocks></page></print>";
}

class NavigationMapTest : public WorkbenchFixture {
protected:
    // Removes the map document stored for code (the standard office has one for "07").
    void unstore(const QString& code) { m_test.db().Execute(QStringLiteral("delete from xt_menuPilot where type=0 and menuCode=?"), {code}).Run(); }
    // A negative size stores the length of contents; compressed rows pass the size of the unpacked
    // document instead.
    void store(const QString& code, const QByteArray& contents, bool compressed = false, const QString& fileName = "map.mnu",
               qint64 size = -1)
    {
        // Removes the old row first, so each code has one map document.
        unstore(code);
        m_test.db()
            .Execute(QStringLiteral("insert into xt_menuPilot (menuCode, type, filename, iscompress, contents, filesize) values (?, 0, ?, ?, ?, ?)"),
                     {code, fileName, compressed ? 1 : 0, contents, size >= 0 ? size : contents.size()})
            .Run();
        ASSERT_TRUE(m_test.db().LastError().IsEmpty()) << m_test.db().LastError().Message.toStdString();
    }
    // A compression container holding one file of the given name and contents.
    static QByteArray packed(const QString& fileName, const QByteArray& contents)
    {
        // The temporary folder and its files are removed when this returns; any failure yields an
        // empty array, which callers can check.
        QTemporaryDir source;
        QFile out(source.filePath(fileName));
        if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size())
            return {};
        out.close();
        ZLibEngine engine;
        if (!engine.AddFile(out.fileName()) || engine.Compress(source.filePath("c.zlb"), true, 9) != ZResult::Ok)
            return {};
        QFile container(source.filePath("c.zlb"));
        return container.open(QIODevice::ReadOnly) ? container.readAll() : QByteArray();
    }
    QStringList captions() const
    {
        QStringList list;
        // mid(1) skips the hidden template entry.
        for (const kvPilot* p : m_workbench->Map()->Pilots().mid(1))
            list << p->Caption();
        return list;
    }
    QStringList messages() const
    {
        QStringList list;
        for (const DialogRequest& r : m_dialogs.Requests())
            list << r.title + "|" + r.text;
        return list;
    }
    static void click(QWidget* widget)
    {
        // Presses at the widget's centre with no modifiers.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

TEST_F(NavigationMapTest, DrawsArrowsAndEntriesOfTheDocument)
{
    const QByteArray red = png(Qt::red);
    const QString pilots = pilot(encodedWord("托运单"), "<menu code='01'/>" + icon("note.png", storedBase64(red))) +
                           pilot("审核", icon("note.png", storedBase64(png(Qt::blue))), 80) +
                           pilot("打印", icon(encodedWord("打印.png"), storedBase64(png(Qt::green))), 120);
    // The bare arrow element stops the arrows: arrow(90) after it is never created, and no message
    // is shown.
    store("07", document(arrow(10) + arrow(50) + "<arrow top='1'/>" + arrow(90), pilots).toUtf8());
    frmMain& main = workbench();
    ASSERT_TRUE(main.OpenMenuEntry("07", Launcher::FromNavigation, "系统工具", "07"));

    const QList<kvArrow*>& arrows = main.Map()->Arrows();
    ASSERT_EQ(arrows.size(), 3);  // the template and the two arrows before the gap
    EXPECT_FALSE(arrows[0]->isVisibleTo(&main));
    // left 10 → 10×57 + 1000 = 1570 twips, top 20 → 2640, width 30 → 1710, height 5 → 285.
    EXPECT_EQ(arrows[1]->geometry(), QRect(1570 / 15, 2640 / 15, 1710 / 15, 285 / 15));
    // (50×57 + 1000) / 15 = 3850 / 15 = 256 pixels.
    EXPECT_EQ(arrows[2]->x(), (50 * 57 + 1000) / 15);
    for (const kvArrow* a : arrows.mid(1)) {
        EXPECT_TRUE(a->isVisibleTo(&main));
        EXPECT_EQ(a->ForeColor(), QColor(Qt::red));
        EXPECT_EQ(a->BackColor(), QColor(Qt::blue));
        EXPECT_EQ(a->ArrowDirection(), kvArrow::Down);
        EXPECT_EQ(a->Appearance(), 1);
        EXPECT_EQ(a->ConstantAlpha(), 128);
        EXPECT_EQ(a->BorderStyle(), 1);
        EXPECT_EQ(a->ShadowLength(), 4);
        EXPECT_EQ(a->ShadowStep(), 2);
    }

    EXPECT_EQ(captions(), (QStringList{"托运单", "审核", "打印"}));
    const QList<kvPilot*>& entries = main.Map()->Pilots();
    // Left 40 gives 3280 twips, which is 218 pixels; top 2 gives 114 + 1500 = 1614, which is 107;
    // and 20 units give 1140, which is 76. The top offset is 1500 where the left one is 1000.
    EXPECT_EQ(entries[1]->geometry(), QRect((40 * 57 + 1000) / 15, (2 * 57 + 1500) / 15, 1140 / 15, 1140 / 15));
    EXPECT_EQ(entries[1]->Tag(), "01");
    // An entry without a menu element has an empty tag.
    EXPECT_EQ(entries[2]->Tag(), "");
    EXPECT_EQ(entries[1]->IconSize(), 24);
    // Both entries naming note.png show the first one written.
    const QDir images(main.Map()->ImageFolder());
    // The encoded file name is stored decoded.
    EXPECT_EQ(images.entryList(QDir::Files, QDir::Name), (QStringList{"note.png", "打印.png"}));
    QFile note(images.filePath("note.png"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(note.readAll(), red);
    // The second entry names note.png with a blue icon but shows the red file already written.
    EXPECT_EQ(entries[2]->Picture().toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(entries[3]->Picture().toImage().pixelColor(1, 1), QColor(Qt::green));
    // Neither the bare arrow nor the duplicate icon name raised a message.
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());

    // Drawing a map paints without failure at any opacity and direction.
    QPixmap canvas(main.Area()->MapPage()->size());
    main.Area()->MapPage()->render(&canvas);

    click(entries[2]);
    // An entry with an empty tag opens nothing and only prompts.
    EXPECT_EQ(messages(), QStringList{"提示：|当前菜单不存在！"});
    const int tabs = main.Area()->Tabs()->Count();
    click(entries[1]);
    EXPECT_EQ(main.Area()->Tabs()->Count(), tabs + 1);
    // The entry with menu code 01 opens a tab hosted by OrvelEdit.oedit.
    EXPECT_EQ(m_hostTypes.last(), "OrvelEdit.oedit");

    // The next map replaces this one.
    store("07", document(arrow(5), pilot("单一", "")).toUtf8());
    // Reloads the map of code 07 without reopening the menu entry.
    ASSERT_TRUE(main.LoadNavigationMap("07"));
    EXPECT_EQ(main.Map()->Arrows().size(), 2);
    EXPECT_EQ(captions(), QStringList{"单一"});
    // Only the template and the one new entry remain on the page, so the previous entries were
    // deleted, not just hidden.
    EXPECT_EQ(main.Area()->MapPage()->findChildren<kvPilot*>().size(), 2);
}

// A screen reader sees each entry as a button named by its caption whose press opens it, and the
// arrows as unnamed graphics.
TEST_F(NavigationMapTest, EntriesAreNamedButtonsAndArrowsDecoration)
{
    store("07", document(arrow(10) + arrow(50), pilot("托运单", "<menu code='01'/>") + pilot("审核", "", 80)).toUtf8());
    frmMain& main = workbench();
    ASSERT_TRUE(main.OpenMenuEntry("07", Launcher::FromNavigation, "系统工具", "07"));
    const QList<kvPilot*>& entries = main.Map()->Pilots();
    ASSERT_EQ(entries.size(), 3);
    const QStringList names{"托运单", "审核"};
    for (int i = 1; i < entries.size(); ++i) {
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(entries[i]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role(), QAccessible::Button);
        EXPECT_EQ(entry->text(QAccessible::Name), names[i - 1]);
        ASSERT_NE(entry->actionInterface(), nullptr);
        EXPECT_EQ(entry->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    for (const kvArrow* a : main.Map()->Arrows().mid(1)) {
        // queryAccessibleInterface takes a non-const QObject pointer.
        QAccessibleInterface* decoration = QAccessible::queryAccessibleInterface(const_cast<kvArrow*>(a));
        ASSERT_NE(decoration, nullptr);
        EXPECT_EQ(decoration->role(), QAccessible::Graphic);
        EXPECT_EQ(decoration->text(QAccessible::Name), QString());
    }
    const int tabs = main.Area()->Tabs()->Count();
    // The accessible press action opens the entry's tab just as a click does.
    QAccessible::queryAccessibleInterface(entries[1])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(main.Area()->Tabs()->Count(), tabs + 1);
}

TEST_F(NavigationMapTest, CacheFollowsTheStoredDocument)
{
    frmMain& main = workbench();
    unstore("07");
    // With no stored row, the load fails without creating the menu folder.
    EXPECT_FALSE(main.LoadNavigationMap("07"));
    EXPECT_FALSE(QFileInfo::exists(main.Map()->MenuFolder()));

    store("07", document("", pilot("甲一", "")).toUtf8());
    ASSERT_TRUE(main.LoadNavigationMap("07"));
    EXPECT_EQ(captions(), QStringList{"甲一"});
    // An edit of the same size is shown too.
    store("07", document("", pilot("乙二", "")).toUtf8());
    ASSERT_TRUE(main.LoadNavigationMap("07"));
    EXPECT_EQ(captions(), QStringList{"乙二"});

    // A compressed container whose file replaces the cached document.
    const QByteArray packedDocument = document(arrow(3), pilot("压缩", "")).toUtf8();
    // The stored file name carries a backslash folder part; the size given is that of the unpacked
    // document.
    store("07", packed("yunshu.mnu", packedDocument), true, "\\maps\\yunshu.mnu", packedDocument.size());
    ASSERT_TRUE(main.LoadNavigationMap("07"));
    EXPECT_EQ(captions(), QStringList{"压缩"});
    EXPECT_EQ(main.Map()->Arrows().size(), 2);
    // The unpacked file is not left in the menu folder under its own name.
    EXPECT_FALSE(QFileInfo::exists(QDir(main.Map()->MenuFolder()).filePath("yunshu.mnu")));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_F(NavigationMapTest, FailuresAreReported)
{
    frmMain& main = workbench();
    const QString good = arrow(1);
    // loaded is the result of LoadNavigationMap. Among these cases, only a document that is not
    // XML fails to load. A bad attribute in an arrow or icon is reported once, but the map still
    // loads and the arrow or entry is still created, as the counts show. Junk colours and an
    // oversized icon size are accepted without a message.
    const struct {
        const char* name;
        QString contents;
        bool loaded;
        int arrows;
        int pilots;
        QString message;  // prefix of the one message, empty for none
    } cases[] = {
        {"not XML", "<print><page>", false, 1, 1, "错误|读取导航窗口文件时格式错误！"},
        {"no blocks", "<print><page/></print>", true, 1, 1, ""},
        {"empty blocks", document("", ""), true, 1, 1, ""},
        {"missing direction", document(good + arrow(2).replace("arrowdirection='3'", ""), ""), true, 3, 1,
         "错误：|读取文件过程中出错误，原因："},
        {"text as a number", document(good + arrow(2).replace("top='20'", "top='x'"), ""), true, 3, 1, "错误：|读取文件过程中出错误，原因："},
        {"beyond 16 bits", document(arrow(2).replace("borderstyle='1'", "borderstyle='70000'"), ""), true, 2, 1,
         "错误：|读取文件过程中出错误，原因："},
        {"huge geometry", document(arrow(2).replace("width='30'", "width='1e300'"), ""), true, 2, 1, "错误：|读取文件过程中出错误，原因："},
        {"colours and icon size may be junk", document(arrow(2).replace("forecolor='255'", "forecolor='zz'"), pilot("甲", "").replace("iconsize='24'", "iconsize='999999'")),
         true, 2, 2, ""},
        {"icon of Base64 junk", document(good, pilot("甲", icon("junk.png", "!!!!not base64"))), true, 2, 2,
         "错误：|读取文件过程中出错误，原因："},
        {"icon name leaving the folder", document("", pilot("甲", icon("..", "QUJD"))), true, 1, 2, "错误：|读取文件过程中出错误，原因："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so each counts only its own message.
        m_dialogs.Clear();
        store("07", c.contents.toUtf8());
        EXPECT_EQ(main.LoadNavigationMap("07"), c.loaded);
        EXPECT_EQ(main.Map()->Arrows().size(), c.arrows);
        EXPECT_EQ(main.Map()->Pilots().size(), c.pilots);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(m_dialogs.Requests().isEmpty());
        } else {
            ASSERT_EQ(m_dialogs.Requests().size(), 1);
            EXPECT_TRUE(messages()[0].startsWith(c.message)) << messages()[0].toStdString();
        }
    }
    // Icon names from outside stay inside the images folder.
    m_dialogs.Clear();
    // Backslash parent steps are dropped, so the icon is written as outside.png inside the image
    // folder.
    store("07", document("", pilot("甲", icon("..\\..\\outside.png", storedBase64(png(Qt::red))))).toUtf8());
    ASSERT_TRUE(main.LoadNavigationMap("07"));
    EXPECT_TRUE(QFileInfo::exists(QDir(main.Map()->ImageFolder()).filePath("outside.png")));
    EXPECT_FALSE(QFileInfo::exists(m_system.AppInfo().TemporaryPath + "/../outside.png"));

    // A code that names another folder never becomes a path.
    m_dialogs.Clear();
    // A code containing a parent step is refused with a load error rather than a read error, and
    // no file is made beside the temporary path.
    store("../x", document("", "").toUtf8());
    EXPECT_FALSE(main.LoadNavigationMap("../x"));
    EXPECT_TRUE(messages().value(0).startsWith("错误|加载导航窗口文件，原因："));
    EXPECT_FALSE(QFileInfo::exists(m_system.AppInfo().TemporaryPath + "/x.mnu"));
}

// A stored container that cannot be unpacked is reported and leaves no cached document behind,
// even when the document cached before has the name the container should unpack to.
TEST_F(NavigationMapTest, AContainerThatCannotBeUnpackedLeavesNothingStale)
{
    frmMain& main = workbench();
    const QByteArray good = document("", pilot("旧图", "")).toUtf8();
    const QByteArray container = packed("07.mnu", document("", pilot("新图", "")).toUtf8());
    // An empty container would mean packed failed, which would make the cases meaningless.
    ASSERT_FALSE(container.isEmpty());
    const struct {
        const char* name;
        QByteArray contents;
        const char* fileName;
    } cases[] = {
        {"junk", QByteArray(300, 'x'), "07.mnu"},
        {"cut short", container.left(container.size() / 2), "07.mnu"},
        {"names another file", packed("other.mnu", good), "07.mnu"},
        {"empty", QByteArray(), "07.mnu"},
    };
    // The cached copy that the bad container would unpack to.
    const QString cached = QDir(main.Map()->MenuFolder()).filePath("07.mnu");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a good cached 07.mnu showing 旧图.
        store("07", packed("07.mnu", good), true, "07.mnu", good.size());
        ASSERT_TRUE(main.LoadNavigationMap("07"));
        ASSERT_EQ(captions(), QStringList{"旧图"});
        m_dialogs.Clear();
        // The filesize stays that of the good document, so only the container differs.
        store("07", c.contents, true, c.fileName, good.size());
        // A second load must fail the same way and report again, so nothing cached by the first
        // attempt covers the failure.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(main.LoadNavigationMap("07"));
            // The entries of the good document are gone as well.
            EXPECT_TRUE(captions().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(cached));
        }
        // One message per attempt.
        ASSERT_EQ(m_dialogs.Requests().size(), 2);
        EXPECT_TRUE(messages()[0].startsWith("错误|加载导航窗口文件，原因：")) << messages()[0].toStdString();
    }
}

// The standard installation: the area button 运输管理 shows its map and its three reports.
TEST_F(NavigationMapTest, TheStandardAreaShowsItsMapAndReports)
{
    frmMain& main = workbench();
    int button = 0;
    // Button indices start at 1, and captions are compared trimmed.
    for (int i = 1; i <= main.Nav()->ButtonCount(); ++i)
        if (main.Nav()->ButtonCaption(i).trimmed() == "运输管理")
            button = i;
    ASSERT_GT(button, 0);
    // Choosing the area button loads its map and fills the report menu.
    main.NavigationButtonChosen(button);
    EXPECT_EQ(captions(), (QStringList{"托运单", "审核", "打印", "货物交接清单", "应收款清单", "营业报表", "数据上传"}));
    // Nine includes the hidden template.
    EXPECT_EQ(main.Map()->Arrows().size(), 9);
    for (const kvPilot* p : main.Map()->Pilots().mid(1)) {
        EXPECT_TRUE(p->isVisibleTo(&main));
        EXPECT_FALSE(p->Picture().isNull());
    }
    QStringList reports;
    for (int i = 1; i <= main.Reports()->Count(); ++i)
        reports << main.Reports()->Button(i)->text();
    // Each report text ends in two spaces.
    EXPECT_EQ(reports, (QStringList{"货物交接清单  ", "应收款清单  ", "营业报表  ", "代收货款清单  ", "回单清单  "}));
    EXPECT_TRUE(main.Area()->ReportArea()->isVisibleTo(&main));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << m_dialogs.Requests().value(0).text.toStdString();

    const int tabs = main.Area()->Tabs()->Count();
    click(main.Map()->Pilots()[1]);
    EXPECT_EQ(main.Area()->Tabs()->Count(), tabs + 1);
    EXPECT_EQ(main.Area()->Tabs()->Caption(tabs + 1), "托运单");
    EXPECT_EQ(m_hostTypes.last(), "OrvelEdit.oedit");

    // 系统工具 has a map too: the add-in manager, the alert list and operator management, each
    // entry naming its menu row and showing that row's icon.
    ASSERT_TRUE(main.LoadNavigationMap("07"));
    EXPECT_EQ(captions(), (QStringList{"外接程序管理器", "预警", "操作员管理"}));
    for (const kvPilot* p : main.Map()->Pilots().mid(1)) {
        SCOPED_TRACE(p->Caption().toStdString());
        // Looks up the entry's menu row by its tag, joined to that row's type 1 icon.
        const QList<QVariantList> row = m_test.db()
                                            .Execute(QStringLiteral("select m.menuname, i.contents from xt_menu m inner join xt_menuPilot i "
                                                                    "on i.menuCode=m.menucode and i.type=1 where m.menucode=?"),
                                                     {p->Tag()})
                                            .Recordset()
                                            .GetRows();
        ASSERT_EQ(row.size(), 1);
        EXPECT_EQ(row[0][0].toString(), p->Caption());
        const QImage icon = QImage::fromData(row[0][1].toByteArray()).convertToFormat(QImage::Format_ARGB32);
        // Both images are converted to ARGB32, so only pixels are compared and not the stored
        // format.
        EXPECT_EQ(p->Picture().toImage().convertToFormat(QImage::Format_ARGB32), icon);
    }
    const int before = main.Area()->Tabs()->Count();
    // The third entry is 操作员管理.
    click(main.Map()->Pilots()[3]);
    ASSERT_EQ(main.Area()->Tabs()->Count(), before + 1);
    EXPECT_EQ(main.Area()->Tabs()->Caption(before + 1), "操作员管理");
    EXPECT_EQ(m_hostTypes.last(), "OrvelEdit.oedit");
    EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << m_dialogs.Requests().value(0).text.toStdString();
}

}  // namespace
