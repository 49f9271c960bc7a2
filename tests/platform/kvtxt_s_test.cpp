/*
 * Checks kvTxt_S, a captioned line editor whose kind (text, lookup, date, picker or number)
 * follows numeric settings, by driving it as an operator would. type() sends ASCII characters as
 * key clicks and others as input-method commits, and leave() presses Return, which ends the entry
 * and runs the check for the box's kind. The LookupBox fixture answers each ValidationRequest from
 * a map of known texts, filling in code and name, and records every request. The checks cover
 * value signals, locale-independent number text, restricted input, ISO dates and the calendar,
 * lookup validation, code help lists, picker requests, locking and the help flag.
 */
#include "platform/controls/kvTxt_S.h"

#include "platform/controls/CodeListPopup.h"

#include "tests/support/GuiApplication.h"

#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Kind = kvTxt_S::Kind;

// Typed as an operator does: Latin keys as key presses, Chinese as input-method commits.
void type(kvTxt_S& box, const QString& text)
{
    for (const QChar c : text) {
        // Characters from 0x80 up are sent only when the editor accepts input methods; otherwise
        // they are dropped before reaching the box.
        if (c.unicode() < 0x80) {
            QTest::keyClick(box.Editor(), c.toLatin1());
        } else if (box.Editor()->testAttribute(Qt::WA_InputMethodEnabled)) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(box.Editor(), &commit);
        }
    }
}

void leave(kvTxt_S& box)
{
    QTest::keyClick(box.Editor(), Qt::Key_Return);
}

// A lookup box as an entry form sets it up for the departure station.
struct LookupBox : ::testing::Test {
    LookupBox()
    {
        // Kind setting 0 makes this a lookup box; the index and statement set here come back in
        // each request.
        box.SetIndex(4);
        box.SetCaption(QStringLiteral("发站  "));
        box.SetErrorText(QStringLiteral("输入有误，请重新输入！发站"));
        box.SetCodeField(QStringLiteral("startway"));
        box.SetNameField(QStringLiteral("startway"));
        box.SetLookupSql(QStringLiteral("Select startway,'' From cnote  where startway='@'"));
        box.SetHelpCode(QStringLiteral("gy_cnote_fz"));
        box.SetKindSetting(0);
        box.SetHelpEnabled(true);
        QObject::connect(&box, &kvTxt_S::ValidationRequest, &box,
                         [this](int index, const QString& sql, const QString& codeField, const QString& nameField,
                                QString& code, QString& name) {
                             requests.append({QString::number(index), sql, codeField, nameField});
                             // Only known texts get a code and a name; for others code and name
                             // are left as they came, which the box takes as a rejection. The
                             // name, text plus "站", becomes the box's text.
                             if (known.contains(box.Text())) {
                                 code = known.value(box.Text());
                                 name = box.Text() + QStringLiteral("站");
                             }
                         });
    }

    kvTxt_S box;
    QMap<QString, QString> known{{QStringLiteral("上海"), QStringLiteral("SH")}};
    QList<QStringList> requests;
};

}  // namespace

TEST(kvTxtS, NumericSettingsChooseTheKind)
{
    // Setting -1 lets the data kind decide (1 text, 3 number); 0 gives a lookup and 2 a picker;
    // data kind 2 yields a date whether the setting is 0 or 1.
    const struct { int kindSetting; int dataKind; Kind kind; } cases[] = {
        {-1, 1, Kind::Text}, {0, 1, Kind::Lookup}, {1, 1, Kind::Text}, {1, 2, Kind::Date},
        {2, 1, Kind::Picker}, {-1, 3, Kind::Number}, {0, 2, Kind::Date},
    };
    for (const auto& c : cases) {
        kvTxt_S box;
        box.SetKindSetting(c.kindSetting);
        box.SetDataKind(c.dataKind);
        EXPECT_EQ(box.BoxKind(), c.kind) << c.kindSetting << "/" << c.dataKind;
    }
    kvTxt_S date;  // the entry form's date box: kind setting 1, settings 2 and 7
    date.SetKindSetting(1);
    date.SetDataKind(2);
    // Input mode 7 does not change the kind.
    date.SetInputMode(7);
    EXPECT_EQ(date.BoxKind(), Kind::Date);
}

TEST(kvTxtS, CaptionSitsLeftOfTheEditor)
{
    kvTxt_S box;
    box.SetCaption(QStringLiteral("托运日期"));
    box.resize(300, 30);
    box.show();
    EXPECT_EQ(box.Caption(), QStringLiteral("托运日期"));
    auto* caption = box.findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_LT(caption->geometry().right(), box.Editor()->geometry().left());
}

TEST(kvTxtS, TypingRaisesValueChangedWithTheIndex)
{
    kvTxt_S box;
    box.SetIndex(16);
    QSignalSpy changed(&box, &kvTxt_S::ValueChanged);
    type(box, QStringLiteral("12"));
    // Each keystroke raises ValueChanged once with the box's index first, so "12" gives two, and
    // SetText raises a third.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toInt(), 16);
    box.SetText(QStringLiteral("3"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(box.Value(), QVariant(QStringLiteral("3")));
}

TEST(kvTxtS, NumberBoxKeepsAPlainDecimalPoint)
{
    // The French locale writes a decimal comma and groups digits, yet the box must still show
    // "1234567.5"; the C locale is restored at the end so later tests see the default.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    kvTxt_S box;
    box.SetDataKind(3);
    box.SetValue(1234567.5);
    EXPECT_EQ(box.Text(), QStringLiteral("1234567.5"));
    EXPECT_EQ(box.Value(), QVariant(1234567.5));

    box.Clear();
    type(box, QStringLiteral("12.50"));
    leave(box);
    // Leaving the box rewrites "12.50" as "12.5".
    EXPECT_EQ(box.Text(), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(box.Value().toDouble(), 12.5);
    EXPECT_TRUE(box.Valid());

    box.SetDecimals(2);
    box.SetValue(QStringLiteral("3"));
    // With two decimals set, "3" is padded to "3.00".
    EXPECT_EQ(box.Text(), QStringLiteral("3.00"));
    QLocale::setDefault(QLocale::c());
}

TEST(kvTxtS, NumberBoxShowsTheDecimalTextOfItsValue)
{
    const struct {
        double value;
        const char* plain;
        const char* money;
    } cases[] = {
        {1734.1299999999999, "1734.13", "1734.13"}, {1971.3100000000002, "1971.31", "1971.31"},
        {0.1 + 0.2, "0.3", "0.30"},                 {1e-7, "0.0000001", "0.00"},
        {123456789012.34, "123456789012.34", "123456789012.34"}, {-12.5, "-12.5", "-12.50"},
    };
    kvTxt_S box;
    box.SetDataKind(3);
    for (const auto& c : cases) {
        // Decimals go back to -1, the unfixed count, before each plain case.
        box.SetDecimals(-1);
        box.SetValue(c.value);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.plain)) << c.plain;
        box.SetDecimals(2);
        box.SetValue(c.value);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.money)) << c.plain;
    }
}

TEST(kvTxtS, NumberBoxKeepsTextItCannotRead)
{
    kvTxt_S box;
    box.SetDataKind(3);
    type(box, QStringLiteral("1,5"));
    leave(box);
    // Text that reads as no number stays as typed with an invalid value and the generic message,
    // with no field name since no error text was set.
    EXPECT_EQ(box.Text(), QStringLiteral("1,5"));
    EXPECT_FALSE(box.Value().isValid());
    EXPECT_FALSE(box.Valid());
    EXPECT_EQ(box.ShownError(), QStringLiteral("输入有误，请重新输入！"));
    type(box, QStringLiteral("0"));
    EXPECT_TRUE(box.ShownError().isEmpty());  // typing clears the mark until the next check
}

TEST(kvTxtS, RestrictedInputTakesOnlyTheCharactersOfTheKind)
{
    kvTxt_S number;
    number.SetDataKind(3);
    number.SetInputMode(7);
    // Mode 7 keeps only the characters a number may hold, so letters and the comma drop out; the
    // date box keeps digits only, and the Chinese characters never arrive.
    type(number, QStringLiteral("1a2,.5x"));
    EXPECT_EQ(number.Text(), QStringLiteral("12.5"));

    kvTxt_S date;
    date.SetDataKind(2);
    date.SetInputMode(7);
    type(date, QStringLiteral("2024年3月5"));
    EXPECT_EQ(date.Text(), QStringLiteral("202435"));
}

TEST(kvTxtS, DateBoxEditsIsoDates)
{
    // Dates with single-digit parts are padded and eight digits are split; 2023 has no 29
    // February, so that text and a day-first text stay as typed and are invalid. An empty box is
    // valid, but its value is not.
    const struct { const char* typed; const char* shown; bool valid; } cases[] = {
        {"2024-3-5", "2024-03-05", true}, {"20240229", "2024-02-29", true},
        {"2023-02-29", "2023-02-29", false}, {"3/5/2024", "3/5/2024", false}, {"", "", true},
    };
    for (const auto& c : cases) {
        kvTxt_S box;
        box.SetKindSetting(1);
        type(box, QString::fromUtf8(c.typed));
        leave(box);
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(box.Valid(), c.valid) << c.typed;
        EXPECT_EQ(box.Value().isValid(), c.valid && *c.typed) << c.typed;
    }
    kvTxt_S box;
    box.SetKindSetting(1);
    box.SetValue(QDate(2024, 1, 9));
    EXPECT_EQ(box.Text(), QStringLiteral("2024-01-09"));
    EXPECT_EQ(box.Value(), QVariant(QDate(2024, 1, 9)));
}

TEST(kvTxtS, DateBoxCalendarPutsThePickedDate)
{
    kvTxt_S box;
    box.SetKindSetting(1);
    box.SetHelpEnabled(true);
    box.SetText(QStringLiteral("2024-03-05"));
    box.show();
    // F4 opens the calendar on the box's current date; a click puts the picked date in ISO form
    // and closes it.
    QTest::keyClick(box.Editor(), Qt::Key_F4);
    auto* calendar = box.findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
    emit calendar->clicked(QDate(2024, 4, 1));
    EXPECT_EQ(box.Text(), QStringLiteral("2024-04-01"));
    EXPECT_FALSE(calendar->isVisible());
}

TEST_F(LookupBox, AcceptedTextTakesTheCodeAndName)
{
    type(box, QStringLiteral("上海"));
    leave(box);
    ASSERT_EQ(requests.size(), 1);
    // The index arrives as the text "4" together with the statement and both field names as set.
    EXPECT_EQ(requests[0], (QStringList{QStringLiteral("4"),
                                        QStringLiteral("Select startway,'' From cnote  where startway='@'"),
                                        QStringLiteral("startway"), QStringLiteral("startway")}));
    // The name from the receiver replaces the typed text, and the code becomes the value.
    EXPECT_EQ(box.Text(), QStringLiteral("上海站"));
    EXPECT_EQ(box.Value(), QVariant(QStringLiteral("SH")));
    EXPECT_TRUE(box.Valid());
    EXPECT_EQ(requests.size(), 1);  // already checked
}

TEST_F(LookupBox, RejectedTextStaysWithTheErrorText)
{
    type(box, QStringLiteral("x'y"));
    leave(box);
    ASSERT_EQ(requests.size(), 1);
    // The statement goes out as set: the typed text reaches the receiver only as the box's text.
    EXPECT_EQ(requests[0][1], QStringLiteral("Select startway,'' From cnote  where startway='@'"));
    EXPECT_EQ(box.Text(), QStringLiteral("x'y"));
    EXPECT_FALSE(box.Valid());
    EXPECT_EQ(box.ShownError(), QStringLiteral("输入有误，请重新输入！发站"));

    // A state set from outside counts as valid and clears the shown error.
    box.SetState(kvTxt_S::StateResolvedOutside);
    EXPECT_TRUE(box.Valid());
    EXPECT_TRUE(box.ShownError().isEmpty());
}

TEST_F(LookupBox, SaveCheckValidatesTextNotYetChecked)
{
    type(box, QStringLiteral("北京"));
    // Typing alone sends no request; the first Valid() call checks the unchecked text and fails it
    // as unknown.
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(box.Active());
    EXPECT_FALSE(box.Valid());
    EXPECT_EQ(requests.size(), 1);
    known.insert(QStringLiteral("北京"), QStringLiteral("BJ"));
    // Once the text is known, Validate checks again and takes the code.
    EXPECT_TRUE(box.Validate());
    EXPECT_EQ(box.Value(), QVariant(QStringLiteral("BJ")));
}

TEST_F(LookupBox, EmptyOrLoadedTextNeedsNoCheck)
{
    EXPECT_TRUE(box.Valid());
    // Text set by the program is taken as valid without a lookup.
    box.SetText(QStringLiteral("未知"));
    EXPECT_TRUE(box.Valid());
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(LookupBox, HelpRequestCarriesTheHelpCode)
{
    box.show();
    QList<QVariantList> helps;
    QObject::connect(&box, &kvTxt_S::HelpRequest, &box, [&](int index, const QString& value, int, int, int width) {
        helps.append({index, value, width});
    });
    QTest::keyClick(box.Editor(), Qt::Key_F4);
    box.findChild<QToolButton*>()->click();
    // F4 and the tool button each raise one HelpRequest; the first carries the index, the help
    // code as its value and the editor's width.
    ASSERT_EQ(helps.size(), 2);
    EXPECT_EQ(helps[0], (QVariantList{4, QStringLiteral("gy_cnote_fz"), box.Editor()->width()}));
}

TEST_F(LookupBox, F4ShowsTheHelpListThatFiltersAndPicksWithEnter)
{
    box.show();
    CodeHelpList list;
    list.Found = true;
    list.Title = QStringLiteral("发站");
    list.Items = {{QStringLiteral("BJ"), QStringLiteral("北京")}, {QStringLiteral("SH"), QStringLiteral("上海")},
                  {QStringLiteral("BH"), QStringLiteral("北海")}};
    QObject::connect(&box, &kvTxt_S::HelpRequest, &box, [&] { box.ShowCodeList(list); });
    QSignalSpy changed(&box, &kvTxt_S::ValueChanged);
    QTest::keyClick(box.Editor(), Qt::Key_F4);
    CodeListPopup* popup = box.CodeList();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // Each line shows as "code=name" in the given order.
    EXPECT_EQ(popup->ShownLines(), (QStringList{QStringLiteral("BJ=北京"), QStringLiteral("SH=上海"), QStringLiteral("BH=北海")}));

    const struct {
        QString filter;
        QStringList shown;
    } filters[] = {
        {QStringLiteral("北"), {QStringLiteral("BJ=北京"), QStringLiteral("BH=北海")}},
        {QStringLiteral("sh"), {QStringLiteral("SH=上海")}},
        {QStringLiteral("广州"), {}},
        {QStringLiteral("b"), {QStringLiteral("BJ=北京"), QStringLiteral("BH=北海")}},
    };
    for (const auto& f : filters) {
        popup->Filter()->setText(f.filter);
        EXPECT_EQ(popup->ShownLines(), f.shown) << f.filter.toStdString();
    }
    // After the "b" filter, Down then Return picks 北海, the second line left; the box takes its
    // name as text and its code as value.
    QTest::keyClick(popup->Filter(), Qt::Key_Down);
    QTest::keyClick(popup->Filter(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(box.Text(), QStringLiteral("北海"));
    EXPECT_EQ(box.Value(), QVariant(QStringLiteral("BH")));
    EXPECT_TRUE(box.Valid());
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(requests.isEmpty());  // a picked line needs no lookup

    QTest::keyClick(box.Editor(), Qt::Key_F4);  // opens again narrowed to the box's text
    EXPECT_EQ(popup->ShownLines(), (QStringList{QStringLiteral("BH=北海")}));
}

TEST_F(LookupBox, NoHelpListForAnUnknownHelpCodeOrALockedBox)
{
    CodeHelpList unknown;
    box.ShowCodeList(unknown);
    // A list not found gives no popup, and neither does a locked box even with a found list.
    EXPECT_EQ(box.CodeList(), nullptr);
    CodeHelpList found;
    found.Found = true;
    box.SetLocked(true);
    box.ShowCodeList(found);
    EXPECT_EQ(box.CodeList(), nullptr);
}

TEST(kvTxtS, PickerRequestFillsTextAndValue)
{
    kvTxt_S box;
    box.SetIndex(0);
    box.SetKindSetting(2);
    box.SetHelpEnabled(true);
    box.SetText(QStringLiteral("华"));
    QString seenText;
    QObject::connect(&box, &kvTxt_S::PickerRequest, &box, [&](int index, int, int, QString& text, QVariant& value) {
        EXPECT_EQ(index, 0);
        // The handler sees the box's current text and may overwrite both text and value, which the
        // box then takes as valid.
        seenText = text;
        text = QStringLiteral("华东物流");
        value = 17;
    });
    box.RequestHelp();
    EXPECT_EQ(seenText, QStringLiteral("华"));
    EXPECT_EQ(box.Text(), QStringLiteral("华东物流"));
    EXPECT_EQ(box.Value(), QVariant(17));
    EXPECT_TRUE(box.Valid());
}

TEST(kvTxtS, PickerThatLeavesNoTextChangesNothing)
{
    kvTxt_S box;
    box.SetKindSetting(2);
    box.SetHelpEnabled(true);
    type(box, QStringLiteral("手写单位"));
    QObject::connect(&box, &kvTxt_S::PickerRequest, &box, [](int, int, int, QString& text, QVariant& value) {
        text.clear();
        value.clear();
    });
    box.RequestHelp();
    // A handler that leaves no text changes nothing: typed text stays and the value is that text.
    EXPECT_EQ(box.Text(), QStringLiteral("手写单位"));
    EXPECT_EQ(box.Value(), QVariant(QStringLiteral("手写单位")));
}

TEST(kvTxtS, LockedBoxTakesNoInputAndRaisesNothing)
{
    kvTxt_S box;
    box.SetKindSetting(2);
    box.SetHelpEnabled(true);
    box.SetText(QStringLiteral("原值"));
    box.SetLocked(true);
    int pickerRequests = 0;
    QObject::connect(&box, &kvTxt_S::PickerRequest, &box, [&] { ++pickerRequests; });
    // Locked, the box ignores typing and help requests and is not active; unlocking makes it
    // active, and a disabled widget is inactive again.
    type(box, QStringLiteral("新x"));
    box.RequestHelp();
    EXPECT_EQ(box.Text(), QStringLiteral("原值"));
    EXPECT_EQ(pickerRequests, 0);
    EXPECT_FALSE(box.Active());

    box.SetLocked(false);
    EXPECT_TRUE(box.Active());
    box.setEnabled(false);
    EXPECT_FALSE(box.Active());
}

TEST(kvTxtS, HelpNeedsTheHelpFlag)
{
    kvTxt_S box;
    box.SetKindSetting(0);
    box.show();
    QSignalSpy help(&box, &kvTxt_S::HelpRequest);
    QTest::keyClick(box.Editor(), Qt::Key_F4);
    // Without the help flag F4 raises nothing and the tool button stays hidden until the flag is
    // set.
    EXPECT_EQ(help.count(), 0);
    EXPECT_FALSE(box.findChild<QToolButton*>()->isVisible());
    box.SetHelpEnabled(true);
    EXPECT_TRUE(box.findChild<QToolButton*>()->isVisible());
}

TEST(kvTxtS, LookupWithoutAReceiverKeepsTypedText)
{
    kvTxt_S box;
    box.SetKindSetting(0);
    type(box, QStringLiteral("ab"));
    leave(box);
    // With no ValidationRequest receiver connected, leaving accepts the typed text as the value.
    EXPECT_TRUE(box.Valid());
    EXPECT_EQ(box.Value(), QVariant(QStringLiteral("ab")));
}
