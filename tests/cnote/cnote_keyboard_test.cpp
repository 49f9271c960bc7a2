/*
 * Tests the keyboard handling of the cnote form. It covers how Enter and Shift+Enter move the
 * focus through the filling order, how a box that fails its check holds the focus, how Enter walks
 * the goods cells and adds a line, how Ctrl+Enter leaves the grid, and how the form hands its
 * focus back to the control used last. The fixture shows and activates the window and opens a new
 * note with FileNew, then sends each key to whatever widget QApplication reports as focused, so
 * every press starts where the previous one left the focus. control() turns an integer id into a
 * box, a collection check box or the grid body, so one table can name any control. QtWarnings
 * collects the warning messages Qt gives during a test, so a test can check that the cell editors
 * close cleanly.
 */
#include "CnoteFixture.h"

#include "modules/cnote/forms/CnoteGoodsLines.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace {

using namespace CnoteFields;

// Qt's warnings while it lives (the item views warn about editors they do not own).
class QtWarnings {
public:
    // Installs record as the handler and keeps the handler it replaces. It clears the static list,
    // so messages from an earlier instance never show up in this one.
    QtWarnings() : m_previous(qInstallMessageHandler(&QtWarnings::record)) { s_messages.clear(); }
    // Puts back the handler that was installed before, so messages after the test go where they
    // went before.
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QStringList Messages() const { return s_messages; }

private:
    // A QtMessageHandler is a plain function pointer, so record reaches its list only through the
    // static s_messages and not through an object.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Debug and info messages are dropped. Warnings, critical and fatal messages are kept.
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_messages.append(message);
    }
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// The real form shown offscreen with a new note open, driven by key events.
class CnoteKeyboardTest : public CnoteTest {
protected:
    void SetUp() override
    {
        CnoteTest::SetUp();
        m_form->resize(1000, 700);
        // The window must be shown and active before any key is sent: focusWidget() stays null
        // until it is, and press() and type() send to focusWidget().
        m_form->show();
        m_form->activateWindow();
        // Waits until the window system reports the window as active. Without this, the first key
        // could be sent before any widget has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        // Opens an empty, editable note, so the boxes and grid cells accept typed text.
        ASSERT_TRUE(m_form->FileNew());
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    QWidget* body() const { return m_form->View().Grid()->Body(); }
    // The check also succeeds when the focus is on a child of the control, such as the line edit
    // inside a box or a cell editor opened inside the grid body.
    bool focusIn(const QWidget* control) const { return focus() && (focus() == control || control->isAncestorOf(focus())); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), Qt::Key(key), modifiers);
    }

    // Types text into whatever has the focus (a grid cell opens its editor on the first key).
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // A key event with Key_unknown and the character as its text reaches the widget as
            // typed text. This works for characters such as Chinese that have no Qt key code.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // focus() is read again for each character, because the first character may open a
            // cell editor that takes the focus.
            QApplication::sendEvent(focus(), &key);
        }
    }

    // A control of the order: a box index, or kCheck + n for chkTH(n), or kGrid.
    static constexpr int kGrid = -1;
    // Ids at or above kCheck stand for Collection(id - kCheck), so kCheck + 3 is Collection(3).
    // kGrid (-1) stands for the grid body, and any other id is a box index.
    static constexpr int kCheck = 100;
    QWidget* control(int id) const
    {
        if (id == kGrid)
            return body();
        return id >= kCheck ? static_cast<QWidget*>(m_form->View().Collection(id - kCheck)) : box(id);
    }
};

// Each step starts fresh: it puts the focus on `from` with Keyboard().Focus, presses Return and
// expects the focus on `to`. This is why the table can skip controls. Examples: ToPhone moves into
// the grid, Shift+Enter on Freight moves back into the grid, and Enter on Comments leaves the
// focus on Comments.
TEST_P(CnoteKeyboardTest, EnterAndShiftEnterFollowTheFillingOrder)
{
    const struct {
        int from;
        Qt::KeyboardModifiers modifiers;
        int to;
    } steps[] = {
        {Number, Qt::NoModifier, NoteDate},       {NoteDate, Qt::NoModifier, StartWay},
        {StartWay, Qt::NoModifier, EndWay},       {EndWay, Qt::NoModifier, MidWay1},
        {MidWay1, Qt::NoModifier, MidWay2},       {MidWay2, Qt::NoModifier, FromName},
        {FromName, Qt::NoModifier, FromAddr},     {FromAddr, Qt::NoModifier, FromLxr},
        {FromLxr, Qt::NoModifier, FromPhone},     {FromPhone, Qt::NoModifier, ToName},
        {ToName, Qt::NoModifier, ToAddr},         {ToLxr, Qt::NoModifier, ToPhone},
        {ToPhone, Qt::NoModifier, kGrid},         {Freight, Qt::NoModifier, DirectFee},
        {DirectFee, Qt::NoModifier, InsuranceFee}, {InsuranceFee, Qt::NoModifier, OtherFee},
        {OtherFee, Qt::NoModifier, Cash},         {Cash, Qt::NoModifier, Owed},
        {OnCollection, Qt::NoModifier, Rebate},   {RebatePaid, Qt::NoModifier, kCheck},
        {kCheck, Qt::NoModifier, kCheck + 1},     {kCheck + 3, Qt::NoModifier, CollectFreight},
        {SignerId, Qt::NoModifier, Warehouse},    {Cashier, Qt::NoModifier, Comments},
        {Comments, Qt::NoModifier, Comments},     {NoteDate, Qt::ShiftModifier, Number},
        {FromName, Qt::ShiftModifier, MidWay2},   {Freight, Qt::ShiftModifier, kGrid},
        {kGrid, Qt::ShiftModifier, ToPhone},      {CollectFreight, Qt::ShiftModifier, kCheck + 3},
        {Cash, Qt::ShiftModifier, OtherFee},
    };
    for (const auto& s : steps) {
        m_form->Keyboard().Focus(control(s.from));
        // Asserting the starting focus first means a failure points at the Return key and not at
        // the Focus call.
        ASSERT_TRUE(focusIn(control(s.from))) << s.from;
        press(Qt::Key_Return, s.modifiers);
        // The message names the class of the widget that got the focus instead, which shows where
        // the focus went.
        EXPECT_TRUE(focusIn(control(s.to))) << s.from << " -> " << s.to << " shift " << (s.modifiers != Qt::NoModifier)
                                             << ", focus is on " << (focus() ? focus()->metaObject()->className() : "nothing");
    }
}

// The three cases cover an impossible date, a fee with a thousands separator and letters in a
// money box. The date error is the bare message, while each fee error ends with the box's caption.
TEST_P(CnoteKeyboardTest, ABoxThatFailsItsCheckKeepsTheFocusAndShowsItsError)
{
    const struct {
        int box;
        const char* text;
        const char* error;
    } cases[] = {
        {NoteDate, "2026-13-45", "输入有误，请重新输入！"},
        {Freight, "1,200", "输入有误，请重新输入！运费"},
        {Cash, "abc", "输入有误，请重新输入！现金"},
    };
    for (const auto& c : cases) {
        m_form->Keyboard().Focus(box(c.box));
        // Ctrl+A selects what the box already holds, so the typed text replaces it rather than
        // being added to it.
        press(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromUtf8(c.text));
        press(Qt::Key_Return);
        EXPECT_TRUE(focusIn(box(c.box))) << c.text;
        EXPECT_EQ(box(c.box)->ShownError(), QString::fromUtf8(c.error));
        // Moving backwards with Shift+Enter is refused too: the box keeps the focus until its text
        // passes.
        press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(focusIn(box(c.box))) << "back from " << c.text;
    }
}

TEST_P(CnoteKeyboardTest, EnterWalksTheGoodsCellsAndAFilledLastLineGetsANewLine)
{
    // Created first, so it records every Qt message from the whole test.
    const QtWarnings warnings;
    m_form->Keyboard().Focus(box(ToPhone));
    press(Qt::Key_Return);
    ASSERT_TRUE(focusIn(body()));
    const QStringList line{QStringLiteral("布匹"), QStringLiteral("3"), QStringLiteral("纸箱"), QStringLiteral("12.5"),
                           QStringLiteral("0.2"), QStringLiteral("100"), QStringLiteral("13")};
    // Enter moves one column at a time, so checking Col() before typing shows that each Return
    // moved exactly one cell.
    for (int col = 1; col <= 7; ++col) {
        EXPECT_EQ(m_form->View().Grid()->Col(), col);
        type(line[col - 1]);
        press(Qt::Key_Return);
    }
    // Three rows: the heading row, the filled line, and the empty line added when Return left the
    // filled last line.
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(m_form->View().Grid()->Row(), 2);
    EXPECT_EQ(m_form->View().Grid()->Col(), 1);
    for (int col = 1; col <= 7; ++col)
        EXPECT_EQ(grid().TextMatrix(1, col), line[col - 1]) << col;
    // Column 0 holds the line number, so the added line is numbered 2.
    EXPECT_EQ(grid().TextMatrix(2, 0), QStringLiteral("2"));

    // Walking an empty last line leaves the grid for 运费 without adding another line.
    for (int col = 1; col <= 7; ++col)
        press(Qt::Key_Return);
    EXPECT_TRUE(focusIn(box(Freight)));
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(warnings.Messages(), QStringList()) << "the cell editors close in the view that opened them";
}

TEST_P(CnoteKeyboardTest, CtrlEnterLeavesTheGridForTheFreightFromACellBeingEdited)
{
    // Focus on the grid body puts the cursor on cell (1, 1), where the typed text opens an editor.
    m_form->Keyboard().Focus(body());
    type(QStringLiteral("钢材"));
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(focusIn(box(Freight)));
    // The text typed into the open editor is kept even though Ctrl+Enter left the cell while it
    // was still being edited.
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("钢材"));
}

TEST_P(CnoteKeyboardTest, TheFormHandsItsFocusToTheControlUsedLast)
{
    m_form->Keyboard().Focus(box(ToAddr));
    // The caption normally takes no focus. Giving it StrongFocus lets the test move the focus away
    // from ToAddr.
    m_form->View().Caption()->setFocusPolicy(Qt::StrongFocus);
    m_form->View().Caption()->setFocus();
    ASSERT_FALSE(focusIn(box(ToAddr)));
    // Setting the focus on the form itself must pass it on to ToAddr, the control used last.
    m_form->setFocus();
    EXPECT_TRUE(focusIn(box(ToAddr)));
}

// The suite runs only with the Sqlite engine. The name generator adds EngineName to each test's
// name.
INSTANTIATE_TEST_SUITE_P(Sqlite, CnoteKeyboardTest, ::testing::Values(TestEngine::Sqlite),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
