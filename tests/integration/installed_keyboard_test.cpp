// A note entered, saved and found again with the keyboard alone, in the host and form the
// program creates by identifier.
#include "InstalledFormHostTest.h"
#include "platform/dialogs/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class InstalledKeyboardTest : public InstalledFormHostTest {
protected:
    void SetUp() override
    {
        openNoteForm(true);
        QCoreApplication::processEvents();  // the form added to the shown host shows from the event loop
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
    // The entry box holding the focus; nullptr when the focus is elsewhere.
    static kvTxt_S* focusBox() { return focus() ? qobject_cast<kvTxt_S*>(focus()->parentWidget()) : nullptr; }
    static int focusIndex() { return focusBox() ? focusBox()->Index() : -1; }

    static void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(key), modifiers); }
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focus(), &press);
        }
    }
    // Types text into the box with the focus and goes on with Enter.
    static void enter(const QString& text)
    {
        type(text);
        key(Qt::Key_Return);
    }

    QVariant value(const QString& sql, const QVariantList& values) { return m_test->db().Execute(sql, values).Value(); }

    ScriptedDialogs m_dialogs;
};

TEST_P(InstalledKeyboardTest, ANoteIsEnteredSavedAndFoundAgainByKeysAlone)
{
    m_host->setFocus();
    EXPECT_EQ(focusIndex(), 21) << "focusing the host puts the focus on the waybill number";

    key(Qt::Key_F2);
    ASSERT_EQ(focusIndex(), 2) << "new note: the date follows the proposed number";
    const QString number = box(21)->Text();
    ASSERT_FALSE(number.isEmpty());
    key(Qt::Key_Return);
    for (const char* text : {"北京", "上海", "", "", "华联商贸", "工业路1号", "张伟", "13800000001", "东方电器", "商业街2号", "王芳", "13900000002"})
        enter(QString::fromUtf8(text));
    for (const char* cell : {"布匹", "3", "纸箱", "12.5", "", "", ""})
        enter(QString::fromUtf8(cell));
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(focusIndex(), 16) << "Ctrl+Enter leaves the goods for 运费";
    enter(QStringLiteral("100"));
    for (int skip = 0; skip < 3; ++skip)
        key(Qt::Key_Return);
    ASSERT_EQ(focusIndex(), 23);
    key(Qt::Key_F9);  // the whole 小计 in cash: no split question on save
    key(Qt::Key_S, Qt::ControlModifier);

    EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << m_dialogs.Requests().value(0).text.toStdString();
    const QVariantList stored{number};
    EXPECT_EQ(value(QStringLiteral("select fromName from cnote where cnoteNumber = ?"), stored).toString(), QStringLiteral("华联商贸"));
    EXPECT_EQ(value(QStringLiteral("select toPhone from cnote where cnoteNumber = ?"), stored).toString(), QStringLiteral("13900000002"));
    EXPECT_EQ(value(QStringLiteral("select xianjin from cnote where cnoteNumber = ?"), stored).toDouble(), 100);
    EXPECT_EQ(value(QStringLiteral("select goods from cnoteMx where cnoteNumber = ?"), stored).toString(), QStringLiteral("布匹"));

    // Another new note, dropped for the quick search by the last digits.
    key(Qt::Key_F2);
    key(Qt::Key_K, Qt::ControlModifier);
    auto* search = qobject_cast<QLineEdit*>(focus());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->objectName(), QStringLiteral("quickSearch"));
    type(number.right(4));
    key(Qt::Key_Return);
    EXPECT_EQ(box(21)->Text(), number);
    EXPECT_FALSE(m_host->IsDirty());
    EXPECT_NE(focusBox(), nullptr) << "the found note has the focus back in the form";
}

INSTANTIATE_TEST_SUITE_P(Sqlite, InstalledKeyboardTest, ::testing::Values(TestEngine::Sqlite),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
