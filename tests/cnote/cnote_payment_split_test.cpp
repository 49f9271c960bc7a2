/*
 * Tests the payment split of the cnote form. A label shows what is left of the fees after cash,
 * owed and on-collection are taken off, and F9 puts that remainder into the focused payment box.
 * On save, a split that does not add up is handled as the paymentsplitrule setting in
 * xt_accinformation says. Each test starts from a new note made in SetUp. fill() writes all five
 * fee and payment boxes, and setSystemSetting replaces a single setting row before the save under
 * test.
 */
#include "CnoteFixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace CnoteFields;

class CnotePaymentSplitTest : public CnoteTest {
protected:
    void SetUp() override
    {
        CnoteTest::SetUp();
        ASSERT_TRUE(m_form->FileNew());
    }

    // Fills the fees and payments ("" leaves a box empty).
    void fill(const char* freight, const char* other, const char* cash, const char* owed, const char* collect)
    {
        // All five boxes are written each time, so a case never keeps values from the case before
        // it. An empty string leaves a box empty.
        const std::pair<int, const char*> values[] = {
            {Freight, freight}, {OtherFee, other}, {Cash, cash}, {Owed, owed}, {OnCollection, collect}};
        for (const auto& [index, text] : values)
            box(index)->SetText(QString::fromUtf8(text));
    }

    void setSystemSetting(const char* key, const QString& value)
    {
        // Deleting before inserting leaves exactly one row for the key, whatever an earlier case
        // stored.
        bound(QStringLiteral("delete from xt_accinformation where system_code='system' and item_code=?"), {QString::fromLatin1(key)});
        bound(QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) values ('system', ?, ?)"),
              {QString::fromLatin1(key), value});
    }

    QLabel* remainder() const { return m_form->PaymentSplit().Label(); }
};

TEST_P(CnotePaymentSplitTest, ShowsTheUnsplitPartAndF9PutsItIntoTheFocusedPaymentBox)
{
    m_form->resize(1000, 700);
    // The form must be shown: QWidget::isVisible is false for any label inside a hidden window.
    m_form->show();
    const struct {
        const char *freight, *other, *cash, *owed, *collect;
        const char* shown;  // empty: the remainder is hidden
        int f9Box;
        const char* afterF9;  // the box's text after F9
    } cases[] = {
        {"100", "", "", "", "", "未分配 100", Cash, "100"},
        {"100", "20.5", "60", "", "", "未分配 60.5", Owed, "60.5"},
        {"100", "", "30", "30", "", "未分配 40", Cash, "70"},
        {"0.3", "", "0.1", "0.1", "", "未分配 0.1", OnCollection, "0.1"},
        {"100", "", "60", "30", "10", "", Cash, "60"},
        {"100", "", "150", "", "", "未分配 -50", Cash, "100"},
        {"100", "", "150", "", "", "未分配 -50", Owed, ""},
        {"", "", "", "", "", "", Owed, ""},
        {"100", "", "abc", "", "", "", Owed, ""},
        {"100", "", "", "", "", "未分配 100", Rebate, ""},
    };
    for (const auto& c : cases) {
        fill(c.freight, c.other, c.cash, c.owed, c.collect);
        // The label is visible exactly when a text is expected.
        EXPECT_EQ(remainder()->isVisible(), *c.shown != '\0') << c.freight << " " << c.cash;
        if (*c.shown)
            EXPECT_EQ(remainder()->text(), QString::fromUtf8(c.shown));
        const QString before = box(c.f9Box)->Text();
        QTest::keyClick(box(c.f9Box)->Editor(), Qt::Key_F9);
        EXPECT_EQ(box(c.f9Box)->Text(), QString::fromUtf8(c.afterF9)) << c.freight << " " << c.cash << " F9 in " << c.f9Box;
        // A box that F9 changed has taken the whole remainder, so the label must hide. A box that
        // F9 left alone leaves the label as it was.
        const bool filled = box(c.f9Box)->Text() != before;
        EXPECT_EQ(remainder()->isVisible(), *c.shown && !filled) << "after F9 in " << c.f9Box;
    }
}

// Cases: "ask" saves or refuses as the dialog is answered, and an empty rule asks too. A split
// that adds up saves with no dialog. "refuse" shows its own message and does not save, and "off"
// saves without asking.
TEST_P(CnotePaymentSplitTest, ASplitThatDoesNotAddUpIsHandledOnSaveAsTheSettingSays)
{
    const QString question = QStringLiteral("付款方式合计与小计不符，是否继续保存？");
    const struct {
        const char* rule;
        const char* cash;
        DialogAnswer answer;
        bool saved;
        const char* asked;  // the dialog's text; empty when none is shown
    } cases[] = {
        {"ask", "60", DialogAnswer::Yes, true, "付款方式合计与小计不符，是否继续保存？"},
        {"ask", "60", DialogAnswer::No, false, "付款方式合计与小计不符，是否继续保存？"},
        {"", "60", DialogAnswer::No, false, "付款方式合计与小计不符，是否继续保存？"},
        {"ask", "100", DialogAnswer::No, true, ""},
        {"refuse", "60", DialogAnswer::Ok, false, "付款方式合计与小计不符，不能保存！"},
        {"REFUSE ", "100", DialogAnswer::Ok, true, ""},
        {"off", "60", DialogAnswer::No, true, ""},
    };
    for (const auto& c : cases) {
        setSystemSetting("paymentsplitrule", QString::fromUtf8(c.rule));
        // A refused save leaves the unsaved note open, so the next case edits it again. A new note
        // is opened only when a saved, unchanged note is shown.
        if (!m_form->IsDirty() && m_form->GetID() > 0)
            ASSERT_TRUE(m_form->FileNew());
        fill("100", "", c.cash, "", "");
        // Clear drops the dialogs of earlier cases, so the count below sees only this save. Answer
        // sets the reply the next dialog gets.
        m_dialogs.Clear();
        m_dialogs.Answer(c.answer);
        EXPECT_EQ(m_form->FileSave(), c.saved) << c.rule << " " << c.cash;
        // A note has an ID above 0 only once it is stored, so the ID must follow the result of
        // FileSave.
        EXPECT_EQ(m_form->GetID() > 0, c.saved);
        if (*c.asked) {
            ASSERT_EQ(m_dialogs.Requests().size(), 1) << c.rule;
            EXPECT_EQ(m_dialogs.Requests()[0].text, QString::fromUtf8(c.asked));
        } else {
            EXPECT_TRUE(m_dialogs.Requests().isEmpty()) << c.rule << " " << c.cash;
        }
        if (c.saved)
            ASSERT_TRUE(m_form->FileNew());
    }
    // Four of the seven cases save, so four notes must be stored in all.
    EXPECT_EQ(value("select count(*) from cnote").toInt(), 4);
}

// The paymentsplitquestion and paymentsplitrefusal settings replace the built-in texts. The %1 in
// the setting comes through as typed, without being filled in.
TEST_P(CnotePaymentSplitTest, TheOfficeMayWordTheQuestionAndTheRefusal)
{
    const struct {
        const char* rule;
        const char* key;
    } cases[] = {{"ask", "paymentsplitquestion"}, {"refuse", "paymentsplitrefusal"}};
    for (const auto& c : cases) {
        setSystemSetting("paymentsplitrule", QString::fromUtf8(c.rule));
        setSystemSetting(c.key, QStringLiteral("现金+欠款+提付 ≠ 小计 '%1'"));
        fill("100", "", "60", "", "");
        m_dialogs.Clear();
        // Answering No makes the "ask" case refuse as well, so both cases expect FileSave to fail.
        m_dialogs.Answer(DialogAnswer::No);
        EXPECT_FALSE(m_form->FileSave());
        ASSERT_EQ(m_dialogs.Requests().size(), 1);
        EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("现金+欠款+提付 ≠ 小计 '%1'"));
    }
}

ORVEL_OFFICE_ENGINES(CnotePaymentSplitTest);

}  // namespace
