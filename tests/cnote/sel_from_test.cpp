/*
 * Tests the sel_From shipper picker, which lists each distinct shipper (name, address, telephone,
 * contact) taken from the notes, searches or filters that list as text is typed, answers keys and
 * mouse on its grid, resolves typed text through Validate and reports a choice through DoSelect.
 * SelFromTest, from SelFromFixture, supplies openPicker, addShipper, chosen and bound; SelFromList
 * adds six shippers, one of them twice, and refreshes a picker before each test. Other tests cover
 * sizing by screen, the stored wheel scroll rate, search settings kept between pickers, the back
 * colour parameter, defaults without a layout file, and PickerHost refusing pickers it cannot
 * create.
 */
#include "SelFromFixture.h"

#include "platform/contracts/PickerHost.h"
#include "platform/parameters/ParameterList.h"
#include "platform/settings/SettingsFile.h"
#include "tests/support/HostileTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

namespace {

// Names that share a start, differ only by case or hold a quote, "%" or "_" test that search and
// Validate match literally.
const Shipper kShippers[] = {
    {QStringLiteral("华联商贸"), QStringLiteral("上海市浦东新区"), QStringLiteral("021-5550001"), QStringLiteral("张三")},
    {QStringLiteral("华联"), QStringLiteral("杭州市西湖区"), QStringLiteral("0571-1"), QStringLiteral("钱七")},
    {QStringLiteral("Alpha Trading"), QStringLiteral("北京市海淀区"), QStringLiteral("010-888"), QStringLiteral("李四")},
    {QStringLiteral("O'Neil 贸易"), QStringLiteral("广州市天河区"), QStringLiteral("020-777"), QStringLiteral("王五")},
    {QStringLiteral("100% 物流"), QStringLiteral("深圳市南山区"), QStringLiteral("0755-1"), QStringLiteral("赵六")},
    {QStringLiteral("alpine_co"), QStringLiteral("Alps Road"), QStringLiteral("123"), QStringLiteral("Ann")},
};

class SelFromList : public SelFromTest {
protected:
    void SetUp() override
    {
        SelFromTest::SetUp();
        for (const Shipper& s : kShippers)
            addShipper(s);
        // The first shipper is added again for a second note; it must still be listed as one row,
        // six in all.
        addShipper(kShippers[0]);  // a shipper of two notes is listed once
        m_picker = openPicker();
        m_picker->Refresh();
    }

    // The GridModel behind the picker's grid; rows below FixedRows are headings, not shippers.
    GridModel& list() const { return m_picker->Grid()->Grid(); }

    // Collects column 0 of every data row left shown, sorted so the checks ignore the grid's row
    // order.
    QStringList visibleNames() const
    {
        QStringList names;
        for (int row = list().FixedRows(); row < list().Rows(); ++row)
            if (!list().RowHidden(row))
                names << list().TextMatrix(row, 0);
        names.sort();
        return names;
    }

    // Searches column 0 from the first data row; the tests treat a result above 0 as a found row.
    int rowOf(const QString& name) const { return list().FindRow(name, list().FixedRows(), 0, true, true); }

    // Keys go to the grid body, where the picker handles arrows, Enter and its shortcuts.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_picker->Grid()->Body(), Qt::Key(key), modifiers);
    }

    std::unique_ptr<sel_From> m_picker;
};

TEST_P(SelFromTest, WithoutNotesTheListIsEmptyAndChoosingGivesAnEmptyShipper)
{
    auto picker = openPicker();
    QSignalSpy selected(picker.get(), &PickerComponent::DoSelect);
    ASSERT_TRUE(picker->Refresh());
    // An empty list holds only the fixed heading rows, and the count label shows 0.
    EXPECT_EQ(picker->Grid()->Grid().Rows(), picker->Grid()->Grid().FixedRows());
    EXPECT_EQ(picker->CountLabel()->text(), QStringLiteral("共:0条"));
    // Choosing with no data row still emits DoSelect once, with all four shipper fields empty.
    picker->SelectRow();
    EXPECT_EQ(selected.count(), 1);
    const clsFrMess& s = chosen(*picker);
    EXPECT_EQ(QStringList({s.iFromName, s.iFromAddr, s.iFromPhone, s.iFromLxr}), QStringList(4));
    // Value is "101" whether or not a shipper is chosen, as the later choices also show.
    EXPECT_EQ(picker->Value().toString(), QStringLiteral("101"));
    EXPECT_EQ(picker->Text(), QString());
}

TEST_P(SelFromList, ListsEveryDistinctShipperOnce)
{
    // Six distinct shippers, though seven notes were added.
    EXPECT_EQ(m_picker->CountLabel()->text(), QStringLiteral("共:6条"));
    const int row = rowOf(QStringLiteral("O'Neil 贸易"));
    ASSERT_GT(row, 0);
    // Columns 1 to 3 hold address, telephone and contact.
    EXPECT_EQ(list().TextMatrix(row, 1), QStringLiteral("广州市天河区"));
    EXPECT_EQ(list().TextMatrix(row, 2), QStringLiteral("020-777"));
    EXPECT_EQ(list().TextMatrix(row, 3), QStringLiteral("王五"));
}

TEST_P(SelFromList, FilteringKeepsOnlyTheRowsThatHoldTheTextInAnyCase)
{
    // The filter keeps rows whose ticked fields, name and address by default, contain the text in
    // any case; "王五" is only a contact, so nothing shows, and an empty text shows all six.
    const struct {
        const char* text;
        QStringList visible;
    } cases[] = {
        {"ALP", {QStringLiteral("Alpha Trading"), QStringLiteral("alpine_co")}},  // name or address, any case
        {"海淀", {QStringLiteral("Alpha Trading")}},                                // address field ticked
        {"100%", {QStringLiteral("100% 物流")}},                                    // "%" is an ordinary character
        {"王五", {}},                                                               // contact field not ticked
        {"", QStringList{}},                                                        // all rows: filled below
    };
    for (const auto& c : cases) {
        // True as the second argument hides every row that does not match.
        m_picker->ApplySearch(QString::fromUtf8(c.text), true);
        QStringList expected = c.visible;
        if (QString::fromUtf8(c.text).isEmpty())
            for (const Shipper& s : kShippers)
                expected << s.name;
        expected.sort();
        EXPECT_EQ(visibleNames(), expected) << c.text;
    }
}

TEST_P(SelFromList, WithoutFilterTheSearchJumpsToTheFirstMatchAndHidesNothing)
{
    for (const char* text : {"海淀", "alps road", "o'neil"}) {
        // False hides no row and moves the current row to the first one whose name or address
        // holds the text, in any case.
        m_picker->ApplySearch(QString::fromUtf8(text), false);
        EXPECT_EQ(visibleNames().size(), 6) << text;
        const QString name = list().TextMatrix(m_picker->Grid()->Row(), 0);
        const QString row = name + list().TextMatrix(m_picker->Grid()->Row(), 1);
        // Name and address are joined and lowered, so the match may lie in either field.
        EXPECT_TRUE(row.toLower().contains(QString::fromUtf8(text))) << text << " found " << name.toStdString();
    }
}

TEST_P(SelFromList, TheSearchBoxFiltersAndClearingItShowsAllRows)
{
    m_picker->FilterBox()->setChecked(true);
    m_picker->SearchBox()->setText(QStringLiteral("xyz"));
    // SearchNow runs the search at once instead of after the typing delay; clearing the box with
    // the filter on brings every row back.
    m_picker->SearchBox()->SearchNow();
    EXPECT_EQ(visibleNames(), QStringList());
    m_picker->SearchBox()->clear();
    EXPECT_EQ(visibleNames().size(), 6);
}

// Typing searches once, when the keys have paused for the delay (500 ms): each key starts the wait
// again. A timer fires late, never more than 5 % early, hence the lower bound of 450 ms.
TEST_P(SelFromList, TheSearchRunsOnceTheDelayAfterTheLastKey)
{
    m_picker->FilterBox()->setChecked(true);
    kvSearch* search = m_picker->SearchBox();
    QSignalSpy searches(search, &kvSearch::Search);
    // Two keys, a 200 ms pause, then a third key, so the wait restarts from the last key.
    QTest::keyClicks(search, QStringLiteral("al"));
    QTest::qWait(200);
    QTest::keyClick(search, Qt::Key_P);
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    // Straight after the last key nothing has been searched and all six rows still show.
    EXPECT_EQ(searches.count(), 0);
    EXPECT_EQ(visibleNames().size(), 6);
    ASSERT_TRUE(searches.wait(2000));
    EXPECT_GE(sinceLastKey.elapsed(), 450);
    EXPECT_EQ(searches.count(), 1);
    // The single search carries the whole typed text, not a partial one.
    EXPECT_EQ(searches.at(0).at(0).toString(), QStringLiteral("alp"));
    EXPECT_EQ(visibleNames(), (QStringList{QStringLiteral("Alpha Trading"), QStringLiteral("alpine_co")}));
}

TEST_P(SelFromList, CtrlBAndCtrlLGoToTheSearchBox)
{
    // Focus checks need the picker shown and active.
    m_picker->show();
    m_picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_picker.get()));
    for (const Qt::Key key : {Qt::Key_B, Qt::Key_L}) {
        // Each shortcut is pressed with the focus on the grid body.
        m_picker->Grid()->Body()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), m_picker->Grid()->Body());
        press(key, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), m_picker->SearchBox()) << QKeySequence(key).toString().toStdString();
    }
}

TEST_P(SelFromList, ArrowsMoveOverVisibleRowsAndStopAtTheEnds)
{
    m_picker->ApplySearch(QStringLiteral("alp"), true);
    const int first = rowOf(QStringLiteral("Alpha Trading"));
    const int second = rowOf(QStringLiteral("alpine_co"));
    // Down from the top visible row reaches the bottom one past any hidden rows between, and a
    // further Down stays there; Up works the same way.
    const int top = std::min(first, second), bottom = std::max(first, second);
    m_picker->Grid()->SetRow(top);
    const struct {
        int key;
        int row;
    } steps[] = {{Qt::Key_Down, bottom}, {Qt::Key_Down, bottom}, {Qt::Key_Up, top}, {Qt::Key_Up, top}};
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(m_picker->Grid()->Row(), s.row);
    }
}

TEST_P(SelFromList, EnterReleasedChoosesTheCurrentRow)
{
    QSignalSpy selected(m_picker.get(), &PickerComponent::DoSelect);
    const int row = rowOf(QStringLiteral("O'Neil 贸易"));
    m_picker->Grid()->SetRow(row);
    // Pressing Enter alone chooses nothing; the choice is made on release.
    QTest::keyPress(m_picker->Grid()->Body(), Qt::Key_Return);
    EXPECT_EQ(selected.count(), 0);
    QTest::keyRelease(m_picker->Grid()->Body(), Qt::Key_Return);
    ASSERT_EQ(selected.count(), 1);
    const clsFrMess& s = chosen(*m_picker);
    // chosen gives the selected shipper field by field, matching the row's four columns.
    EXPECT_EQ(QStringList({s.iFromName, s.iFromAddr, s.iFromPhone, s.iFromLxr}),
              QStringList({QStringLiteral("O'Neil 贸易"), QStringLiteral("广州市天河区"), QStringLiteral("020-777"),
                           QStringLiteral("王五")}));
    EXPECT_EQ(m_picker->Text(), QStringLiteral("O'Neil 贸易"));
    EXPECT_EQ(m_picker->Value().toString(), QStringLiteral("101"));
}

// With the filter on only a shown row can be chosen: the current row hidden by the filter gives
// way to the first shown one, by 确定 and by Enter; with no row shown nothing is chosen.
TEST_P(SelFromList, OnlyAShownRowCanBeChosen)
{
    const struct {
        const char* text;
        bool byEnter;
        const char* chosen;
    } cases[] = {
        {"O'Neil", false, "O'Neil 贸易"},
        {"alpine", true, "alpine_co"},
        {"xyz", false, ""},
        {"xyz", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts with every row shown and 华联商贸 current, and the filter that follows
        // hides that row.
        m_picker->ApplySearch(QString(), true);
        m_picker->Grid()->SetRow(rowOf(QStringLiteral("华联商贸")));
        m_picker->ApplySearch(QString::fromUtf8(c.text), true);
        if (c.byEnter) {
            QTest::keyPress(m_picker->Grid()->Body(), Qt::Key_Return);
            QTest::keyRelease(m_picker->Grid()->Body(), Qt::Key_Return);
        } else {
            m_picker->SelectRow();
        }
        // An empty expected name means no row was chosen.
        EXPECT_EQ(m_picker->Text().toStdString(), c.chosen);
    }
}

// Enter released before the typing pause has run the search takes the row the search finds.
TEST_P(SelFromList, EnterRunsAPendingSearchFirst)
{
    // A 60000 ms delay keeps the typed search pending when Enter arrives.
    m_picker->SearchBox()->SetSetting(QStringLiteral("60000"));
    m_picker->FilterBox()->setChecked(true);
    m_picker->SearchBox()->SetFilter(true);
    m_picker->Grid()->SetRow(rowOf(QStringLiteral("Alpha Trading")));
    QTest::keyClicks(m_picker->SearchBox(), QStringLiteral("road"));
    ASSERT_TRUE(m_picker->SearchBox()->SearchPending());
    QTest::keyPress(m_picker->SearchBox(), Qt::Key_Return);
    QTest::keyRelease(m_picker->SearchBox(), Qt::Key_Return);
    // Enter runs the pending search first, which keeps only alpine_co, whose address holds "road",
    // and then chooses it instead of the earlier current row, Alpha Trading.
    EXPECT_EQ(m_picker->Text(), QStringLiteral("alpine_co"));
    EXPECT_EQ(visibleNames(), QStringList{QStringLiteral("alpine_co")});
}

// Typing in the list jumps to the first shown row whose current column begins with the text.
TEST_P(SelFromList, TypingInTheListJumpsToTheFirstRowThatBeginsWithIt)
{
    // Typing starts from the first data row.
    m_picker->Grid()->SetRow(list().FixedRows());
    const struct {
        const char* typed;
        const char* row;
    } cases[] = {{"o", "O'Neil 贸易"}, {"alp", "Alpha Trading"}, {"alpi", "alpine_co"}, {"1", "100% 物流"}};
    for (const auto& c : cases) {
        // The 1100 ms pause makes each text a fresh prefix instead of a continuation of the
        // previous one.
        QTest::qWait(1100);  // a new text after the pause
        QTest::keyClicks(m_picker->Grid()->Body(), QString::fromUtf8(c.typed));
        EXPECT_EQ(list().TextMatrix(m_picker->Grid()->Row(), 0).toStdString(), c.row) << c.typed;
    }
}

// A click on a heading sorts by its column, a second one the other way; a heading dragged onto
// another moves its column there, and the chosen shipper is still read field by field.
TEST_P(SelFromList, HeadingsSortAndMoveTheColumns)
{
    m_picker->show();
    QTableView* headings = m_picker->Grid()->Headings();
    // The centre of a column's heading cell in the headings view, where clicks and drags land.
    auto heading = [&](int col) { return headings->visualRect(list().index(0, col)).center(); };
    auto column = [&](int col) {
        QStringList texts;
        for (int row = list().FixedRows(); row < list().Rows(); ++row)
            texts << list().TextMatrix(row, col);
        return texts;
    };
    // The telephone column before any sort.
    const QStringList byName = column(2);
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, heading(2));
    const QStringList sorted = column(2);
    EXPECT_NE(sorted, byName);
    // A second click on the same heading sorts the other way, so the list equals the first sort
    // reversed.
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, heading(2));
    QStringList reversed = column(2);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, sorted);
    // alpine_co's row still carries its own telephone after sorting, so whole rows move, not
    // single cells.
    EXPECT_EQ(list().TextMatrix(rowOf(QStringLiteral("alpine_co")), 2), QStringLiteral("123")) << "rows move whole";

    // Dragging heading 3 onto heading 0 puts column 3 in position 0 and shifts column 0 to
    // position 1.
    QTest::mousePress(headings->viewport(), Qt::LeftButton, {}, heading(3));
    QTest::mouseRelease(headings->viewport(), Qt::LeftButton, {}, heading(0));
    EXPECT_EQ(m_picker->Grid()->ColAtPosition(0), 3);
    EXPECT_EQ(m_picker->Grid()->ColAtPosition(1), 0);
    m_picker->Grid()->SetRow(rowOf(QStringLiteral("O'Neil 贸易")));
    m_picker->SelectRow();
    // The contact is still read from its own column after the move.
    EXPECT_EQ(chosen(*m_picker).iFromLxr, QStringLiteral("王五"));
    EXPECT_EQ(m_picker->Text(), QStringLiteral("O'Neil 贸易"));
}

// On a screen wider than 640 pixels the picker grows with the screen from its 8250 × 5445 twips.
TEST_P(SelFromTest, ThePickerGrowsWithAScreenWiderThan9600Twips)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    auto picker = openPicker();
    // At 15 twips per pixel the design is 550 × 363 pixels; on a 1920 × 1080 screen the expected
    // size is 550 × 1920 / 640 = 1650 by 363 × 1080 / 480 = 816 after integer division.
    const QSize design(8250 / 15, 5445 / 15);
    const QSize expected = screen.width() > 640 ? QSize(design.width() * screen.width() / 640, design.height() * screen.height() / 480) : design;
    EXPECT_EQ(picker->size(), expected);
}

TEST_P(SelFromList, ValidateResolvesTypedTextToOneShipper)
{
    // Telephone and contact must match exactly, address by its start, and a name exactly before
    // any longer name with that start; "%", "_" and a quoted SQL fragment are plain text.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"021-5550001", "华联商贸"},    // telephone, exactly
        {"021-555", ""},                // a partial telephone does not match
        {"李四", "Alpha Trading"},      // contact, exactly
        {"北京市", "Alpha Trading"},    // address start
        {"华联", "华联"},               // an exact name before longer names
        {"华", "华联"},                 // then by name
        {"O'Neil", "O'Neil 贸易"},      // a quote is text
        {"100%", "100% 物流"},
        {"%", ""},                      // "%" and "_" typed are ordinary characters
        {"alpine_", "alpine_co"},
        {"alpha_", ""},
        {"x' OR '1'='1", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start as "in", so the checks show that Validate overwrites them, name with
        // an empty string when nothing matches and code with "101" in each case.
        QString code = QStringLiteral("in"), name = QStringLiteral("in");
        const bool found = m_picker->Validate({}, {}, {}, QString::fromUtf8(c.text), code, name);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(found, !name.isEmpty()) << c.text;
        EXPECT_EQ(code, QStringLiteral("101")) << c.text;
        EXPECT_EQ(chosen(*m_picker).iFromName, name) << c.text;
        EXPECT_EQ(m_picker->Text(), name) << c.text;
    }
    QString code, name;
    // A shipper found by telephone fills the chosen address and contact as well.
    m_picker->Validate({}, {}, {}, QStringLiteral("020-777"), code, name);
    EXPECT_EQ(chosen(*m_picker).iFromAddr, QStringLiteral("广州市天河区"));
    EXPECT_EQ(chosen(*m_picker).iFromLxr, QStringLiteral("王五"));
}

TEST_P(SelFromTest, ValidateFindsHostileNamesExactly)
{
    // Each text from HostileTexts(100) becomes a shipper name and must be found by Validate
    // exactly as written.
    for (const QString& text : HostileTexts(100))
        addShipper({text, QStringLiteral("地址"), QString(), QString()});
    auto picker = openPicker();
    for (const QString& text : HostileTexts(100)) {
        QString code, name;
        EXPECT_TRUE(picker->Validate({}, {}, {}, text, code, name)) << text.left(20).toStdString();
        EXPECT_EQ(name, text);
    }
}

TEST_P(SelFromTest, AStoredScrollRateOfZeroOrNoneIsFive)
{
    const struct {
        const char* stored;
        double rate;
    } cases[] = {{"0", 5}, {"", 5}, {"3", 3}, {"12", 12}};
    for (const auto& c : cases) {
        // The value is stored before a fresh picker is opened, so each picker reads the new
        // setting.
        bound(QStringLiteral("update xt_accinformation set item_value=? where system_code='system' and "
                             "item_code='mouseeventscrollrate'"),
              {QString::fromUtf8(c.stored)});
        EXPECT_EQ(openPicker()->ScrollRate(), c.rate) << c.stored;
    }
}

TEST_P(SelFromTest, OneWheelStepScrollsTheStoredNumberOfRows)
{
    // Forty extra shippers give a 200-pixel-high picker enough rows to scroll.
    for (int i = 0; i < 40; ++i)
        addShipper({QStringLiteral("托运人%1").arg(i, 2, 10, QLatin1Char('0')), QString(), QString(), QString()});
    bound(QStringLiteral("update xt_accinformation set item_value='4' where system_code='system' and "
                         "item_code='mouseeventscrollrate'"),
          {});
    auto picker = openPicker();
    picker->Refresh();
    picker->resize(400, 200);
    picker->show();
    QCoreApplication::processEvents();
    QWidget* viewport = picker->Grid()->Body()->viewport();
    const auto wheel = [&](int delta) {
        // A vertical angle delta of -120 is one wheel step down.
        QWheelEvent event(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
        return picker->Grid()->TopRow();
    };
    const int start = picker->Grid()->TopRow();
    // At 4 rows a step, -120 moves 4 rows, -240 two steps or 8 more, 12 in all, and +360 three
    // steps up returns to the start.
    EXPECT_EQ(wheel(-120), start + 4);
    EXPECT_EQ(wheel(-240), start + 12);
    EXPECT_EQ(wheel(360), start);
}

TEST_P(SelFromTest, TheSearchSettingsSurviveAFreshPicker)
{
    // Fields are numbered 1 to 4; a picker closed with none ticked comes back with name and
    // address, 1 and 2.
    const struct {
        QList<int> ticked;
        bool filter;
        QList<int> restored;
    } cases[] = {
        {{3, 4}, false, {3, 4}},
        {{1, 2, 3, 4}, true, {1, 2, 3, 4}},
        {{}, false, {1, 2}},  // none ticked: name and address
    };
    for (const auto& c : cases) {
        auto picker = openPicker();
        for (int field = 1; field <= 4; ++field)
            picker->SearchBox()->SetFieldTicked(field, c.ticked.contains(field));
        picker->FilterBox()->setChecked(c.filter);
        // The ticked fields and filter state must be stored once Clear returns, because the fresh
        // picker opened next reads them.
        picker->Clear();
        auto fresh = openPicker();
        EXPECT_EQ(fresh->SearchBox()->TickedFields(), c.restored);
        EXPECT_EQ(fresh->FilterBox()->isChecked(), c.filter);
        // The filter state must agree between the check box and the search box.
        EXPECT_EQ(fresh->SearchBox()->Filter(), c.filter);
    }
}

TEST_P(SelFromTest, TheBackColourComesFromTheLookParameters)
{
    auto picker = openPicker();
    const QColor before = picker->palette().color(QPalette::Window);
    ParameterList none;
    // A forecolor parameter leaves the window colour alone; only BackColor changes it.
    none.Add(QStringLiteral("forecolor"), 0x00112233, ParameterList::Integer);
    picker->SetDesignParameters(none);
    EXPECT_EQ(picker->palette().color(QPalette::Window), before);
    ParameterList look;
    look.Add(QStringLiteral("BackColor"), 0x00112233, ParameterList::Integer);
    picker->SetDesignParameters(look);
    // 0x00112233 is read with red in the low byte: red 0x33, green 0x22, blue 0x11.
    EXPECT_EQ(picker->palette().color(QPalette::Window), QColor(0x33, 0x22, 0x11));
    // The look parameters are applied, not kept: DesignParameters still answers null.
    EXPECT_EQ(picker->DesignParameters(), nullptr);
}

TEST_P(SelFromTest, WithoutALayoutFileNameAndAddressAreSearchedAndFilterIsOn)
{
    auto picker = openPicker();
    // Without a layout file fields 1 and 2 are ticked, the filter is on and the delay is 500 ms.
    EXPECT_EQ(picker->SearchBox()->TickedFields(), QList<int>({1, 2}));
    EXPECT_TRUE(picker->FilterBox()->isChecked());
    EXPECT_EQ(picker->SearchBox()->Delay(), 500);
}

// A picker that cannot be created is not available, and nothing is shown or resolved.
TEST_P(SelFromTest, AHostWithoutAPickerAnswersFalse)
{
    // A name with no xt_pickers row, and names registered with the class names given; none of them
    // yields a picker.
    const struct {
        const char* name;
        const char* className;
    } cases[] = {{"noSuchPicker", nullptr}, {"selTo", "CNOTE.sel_To"}, {"selNone", "NOTREGISTERED.sel_From"}};
    int shown = 0;
    // The installed runner counts every dialog shown, which must stay 0; the earlier runner is put
    // back at the end.
    const PickerHost::DialogRunner previous = PickerHost::InstallDialogRunner([&shown](QDialog&) { return ++shown; });
    for (const auto& c : cases) {
        if (c.className)
            bound(QStringLiteral("insert into xt_pickers (pickername, classname) values (?, ?)"),
                  {QString::fromUtf8(c.name), QString::fromUtf8(c.className)});
        PickerHost host(&m_system, QString::fromUtf8(c.name));
        EXPECT_FALSE(host.Available(kProgram)) << c.name;
        EXPECT_FALSE(host.LastError().IsEmpty()) << c.name;
        QString text = QStringLiteral("typed"), code, name;
        QVariant value = text;
        // Pick fails and leaves the typed text unchanged.
        EXPECT_FALSE(host.Pick(0, 0, text, value, 0, QString())) << c.name;
        EXPECT_EQ(text, QStringLiteral("typed"));
        EXPECT_FALSE(host.Validate({}, {}, {}, text, code, name)) << c.name;
        // A host without a picker exposes no objects.
        EXPECT_EQ(host.Objects(), nullptr);
    }
    EXPECT_EQ(shown, 0);
    PickerHost::InstallDialogRunner(previous);
}

// Instantiates the TEST_P cases of both fixtures.
ORVEL_OFFICE_ENGINES(SelFromTest);
ORVEL_OFFICE_ENGINES(SelFromList);

}  // namespace
