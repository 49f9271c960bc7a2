/*
 * Tests the journey steps on the note form: the state strip and the commands that apply for each
 * mix of journey, receipt and money states, sign-off and its reason check, the journal view, undo,
 * and the refusal of a step on a note that was changed elsewhere or is being edited. Notes are
 * inserted directly with their states and loaded through ShowSaved. answerSignOff scripts the
 * dialog the next step opens through SetDialogRunner. CnoteSignDialogTest checks the dialog's own
 * refusals without a form.
 */
#include "CnoteFixture.h"

#include "modules/cnote/forms/CnoteJournalView.h"
#include "modules/cnote/forms/CnoteSignDialog.h"
#include "modules/cnote/forms/CnoteStateStrip.h"
#include "tests/support/QStringPrinter.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using C = HostCommand;

// The text a step or save shows when the stored note no longer matches the one the form loaded.
const QString kChangedMeanwhile = QStringLiteral("单据已被其他用户修改，请刷新后重新操作");

// The journey on the note form, its administrator holding every right.
class CnoteJourneyFormTest : public CnoteTest {
protected:
    void SetUp() override
    {
        CnoteTest::SetUp();
        if (HasFatalFailure())
            return;
        // The user id and station are set so that journal lines can carry them; column 5 of the
        // journal view is expected to read 站1.
        m_system.AppInfo().UserID = value(QStringLiteral("select userid from xt_user where username='admin'")).toString();
        m_system.AppInfo().Station = QStringLiteral("站1");
    }

    // A note of the program in the states given, with 签回单 and 代收货款 as given.
    void addJourneyNote(int id, const QString& journey, const QString& receipt, const QString& money, bool signedReceipt,
                        double goodsMoney)
    {
        // smark is 01 and the fees are zero; signhd stores the signed-receipt flag as 1 or 0.
        bound(QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, yuanfee, hejiyunfee, consignMode, "
                             "signhd, tohuokuan, journey, receiptstate, moneystate) values (?, ?, '01', ?, ?, 0, 0, '', ?, ?, ?, ?, ?)"),
              {id, kProgram, db().DateValue(QDate(2026, 3, 1)), QStringLiteral("J-%1").arg(id), signedReceipt ? 1 : 0, goodsMoney,
               journey, receipt, money});
    }

    void show(int id)
    {
        // ShowSaved loads the stored note into the form, and the id check confirms the right note
        // is shown.
        ASSERT_TRUE(m_form->Loader().ShowSaved(id));
        ASSERT_EQ(m_form->GetID(), id);
    }

    QString states(int id)
    {
        // Joining the three chains as journey/receipt/money lets one comparison check all of them,
        // e.g. 已到达/未回/待收.
        return value(QStringLiteral("select journey || '/' || receiptstate || '/' || moneystate from cnote where cnoteID=?"), {id})
            .toString();
    }

    int journalLines(int id) { return value(QStringLiteral("select count(*) from cnote_journal where cnoteID=?"), {id}).toInt(); }

    // The sign-off dialog the next step shows gets a signer, a document, a time, the money taken and
    // the reason, and is confirmed.
    void answerSignOff(const QString& collected, const QString& reason)
    {
        // The runner receives the dialog the step opens, fills it and returns true, which stands
        // for the operator confirming it.
        m_form->Journey().SetDialogRunner([=](QDialog& dialog) {
            // dynamic_cast to a reference throws std::bad_cast if the step opens any other kind of
            // dialog.
            auto& sign = dynamic_cast<CnoteSignDialog&>(dialog);
            sign.Signer()->setText(QStringLiteral("李四"));
            sign.Document()->setText(QStringLiteral("110101199001011234"));
            sign.Time()->setDateTime(QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
            sign.Collected()->setText(collected);
            sign.Reason()->setText(reason);
            return true;
        });
    }

    QStringList strip() const { return m_form->View().States()->Shown(); }

    // Collects those of the form's own commands for which Applies is true, so a test can compare
    // the whole set at once.
    QSet<C> applying() const
    {
        QSet<C> commands;
        for (C command : m_form->OwnCommands()) {
            if (m_form->Applies(command))
                commands.insert(command);
        }
        return commands;
    }
};

TEST_P(CnoteJourneyFormTest, TheStripShowsTheChainsThatApplyAndTheStepsFollowTheStates)
{
    // Each case gives the stored states and flags, the strip lines expected and the exact set of
    // commands that apply.
    const struct {
        const char *journey, *receipt, *money;
        bool signedReceipt;
        double goodsMoney;
        QStringList strip;
        QSet<C> applying;
    } cases[] = {
        {"开单", "未回", "待收", false, 0, {"运单状态：开单"}, {C::Journal, C::Void}},
        {"已发车", "未回", "待收", true, 100, {"运单状态：已发车", "回单：未回", "代收货款：待收"}, {C::Journal, C::Undo}},
        {"已到达", "未回", "待收", true, 0, {"运单状态：已到达", "回单：未回"}, {C::Journal, C::SignOff, C::Undo}},
        {"已签收", "未回", "已收", true, 80, {"运单状态：已签收", "回单：未回", "代收货款：已收"}, {C::Journal, C::ReceiptBack, C::Undo}},
        {"已签收", "已回", "待收", true, 0, {"运单状态：已签收", "回单：已回"}, {C::Journal, C::ReceiptHandOver, C::Undo}},
        {"已签收", "已交客户", "已付", true, 80, {"运单状态：已签收", "回单：已交客户", "代收货款：已付"}, {C::Journal, C::Undo}},
        {"作废", "未回", "待收", false, 50, {"运单状态：作废", "代收货款：待收"}, {C::Journal, C::Undo}},
    };
    int id = 0;
    // Ids count up from 1, so each case has its own note. In these cases the 回单 line appears only
    // with signhd set and the 代收货款 line only with nonzero goods money; for example, 作废 with 50 and
    // no signed receipt shows the money line alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journey + std::string("/") + c.receipt + "/" + c.money);
        addJourneyNote(++id, QString::fromUtf8(c.journey), QString::fromUtf8(c.receipt), QString::fromUtf8(c.money), c.signedReceipt,
                       c.goodsMoney);
        show(id);
        EXPECT_EQ(strip(), c.strip);
        EXPECT_EQ(applying(), c.applying);
    }
    // A new note has no states and no step.
    ASSERT_TRUE(m_form->FileNew());
    EXPECT_TRUE(strip().isEmpty());
    EXPECT_TRUE(applying().isEmpty());
}

TEST_P(CnoteJourneyFormTest, SignOffWithMoneyTakenOtherThanTheNotesNeedsAReasonAndIsLogged)
{
    addJourneyNote(5, QStringLiteral("已到达"), QStringLiteral("未回"), QStringLiteral("待收"), true, 100);
    show(5);

    // Taking 90 against 100 of goods money with no reason must be refused with one dialog, and
    // nothing may be stored or journalled.
    answerSignOff(QStringLiteral("90"), QString());
    EXPECT_FALSE(m_form->RunCommand(C::SignOff));
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("运单J-5实收金额90与代收货款100不符，请填写原因。"));
    EXPECT_EQ(states(5), QStringLiteral("已到达/未回/待收"));
    EXPECT_EQ(journalLines(5), 0);

    m_dialogs.Clear();
    // With a reason, the same 90 is accepted: the journey moves to 已签收, the money to 已收, and the
    // reason is kept in cnote_signoff.
    answerSignOff(QStringLiteral("90"), QStringLiteral("破损扣10元"));
    ASSERT_TRUE(m_form->RunCommand(C::SignOff));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
    EXPECT_EQ(states(5), QStringLiteral("已签收/未回/已收"));
    EXPECT_EQ(value(QStringLiteral("select collected from cnote where cnoteID=5")).toDouble(), 90.0);
    EXPECT_EQ(value(QStringLiteral("select reason from cnote_signoff where cnoteID=5")).toString(), QStringLiteral("破损扣10元"));
    // The form shows the note as stored now: its states, its signer and the steps that follow.
    EXPECT_EQ(strip(), (QStringList{"运单状态：已签收", "回单：未回", "代收货款：已收"}));
    // The form has reloaded the note after the step, so the signer box reads 李四 and ReceiptBack is
    // among the steps that apply.
    EXPECT_EQ(box(CnoteFields::Signer)->Text(), QStringLiteral("李四"));
    EXPECT_EQ(applying(), (QSet<C>{C::Journal, C::ReceiptBack, C::Undo}));

    // 运单轨迹: one line per chain moved, with the signer, the money and the reason.
    ASSERT_TRUE(m_form->RunCommand(C::Journal));
    const CnoteJournalView* view = m_form->Journey().JournalView();
    ASSERT_NE(view, nullptr);
    QTableWidget* table = view->Table();
    // The sign-off moved two chains, journey and money, so the journal holds two rows, 签收 before
    // 收款.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("签收"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("已到达 → 已签收"));
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("admin"));
    EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("站1"));
    EXPECT_TRUE(table->item(0, 6)->text().contains(QStringLiteral("签收人 李四"))) << table->item(0, 6)->text().toStdString();
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("收款"));
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("待收 → 已收"));
    EXPECT_TRUE(table->item(1, 6)->text().contains(QStringLiteral("金额 90，原因 破损扣10元"))) << table->item(1, 6)->text().toStdString();

    // The view follows the next step, taken at the version the form holds after the sign-off.
    m_form->Journey().SetDialogRunner([](QDialog&) { return true; });
    ASSERT_TRUE(m_form->RunCommand(C::ReceiptBack));
    EXPECT_EQ(states(5), QStringLiteral("已签收/已回/已收"));
    // The journal view already open gains the third row without being reopened.
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("回单已回"));
    EXPECT_TRUE(table->item(2, 6)->text().contains(QStringLiteral("回单日期 2026-03-15"))) << table->item(2, 6)->text().toStdString();

    // 撤销 takes back the last step only, after asking.
    ASSERT_TRUE(m_form->RunCommand(C::Undo));
    ASSERT_FALSE(m_dialogs.Requests().isEmpty());
    // Undo asks a yes/no question before acting; the step is still taken back, so the scripted
    // answers let it go on.
    EXPECT_EQ(m_dialogs.Requests().last().buttons, DialogButtons::YesNo);
    EXPECT_EQ(states(5), QStringLiteral("已签收/未回/已收"));
    EXPECT_EQ(strip(), (QStringList{"运单状态：已签收", "回单：未回", "代收货款：已收"}));
    // The undone row stays in the journal, marked 已撤销, instead of being removed.
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("回单已回（已撤销）"));
}

// A step takes the note as the form loaded it: changed by another station meanwhile, or being
// edited here, nothing is written and the operator is told why.
TEST_P(CnoteJourneyFormTest, AStepOnANoteChangedElsewhereOrBeingEditedIsRefused)
{
    addJourneyNote(6, QStringLiteral("开单"), QStringLiteral("未回"), QStringLiteral("待收"), false, 0);
    addJourneyNote(7, QStringLiteral("已到达"), QStringLiteral("未回"), QStringLiteral("待收"), false, 0);
    // A signer is filled so that the sign-off entry itself would pass; any refusal in the loop
    // then comes from the version check.
    m_form->Journey().SetDialogRunner([](QDialog& dialog) {
        dynamic_cast<CnoteSignDialog&>(dialog).Signer()->setText(QStringLiteral("李四"));
        return true;
    });
    const struct {
        int id;
        C command;
        const char* state;
    } cases[] = {{6, C::Void, "开单/未回/待收"}, {7, C::SignOff, "已到达/未回/待收"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        show(c.id);
        // Bumping version stands for another station saving the note after it was shown, so the
        // version the form loaded is stale.
        bound(QStringLiteral("update cnote set version=version+1, comments='另一工作站' where cnoteID=?"), {c.id});
        m_dialogs.Clear();
        EXPECT_FALSE(m_form->RunCommand(c.command));
        ASSERT_FALSE(m_dialogs.Requests().isEmpty());
        EXPECT_EQ(m_dialogs.Requests().last().text, kChangedMeanwhile);
        EXPECT_EQ(states(c.id), QString::fromUtf8(c.state));
        EXPECT_EQ(journalLines(c.id), 0);
        // A refused step must leave no transaction open.
        EXPECT_FALSE(db().InTransaction());
    }

    show(6);
    // In edit mode Void no longer applies, and running it anyway gives its own message rather than
    // kChangedMeanwhile.
    ASSERT_TRUE(m_form->FileEdit());
    m_dialogs.Clear();
    EXPECT_FALSE(m_form->Applies(C::Void));
    EXPECT_FALSE(m_form->RunCommand(C::Void));
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前单据正在编辑，请先保存或取消修改，再作废。"));
    EXPECT_EQ(states(6), QStringLiteral("开单/未回/待收"));
}

// The sign-off dialog stays open, saying why, while its entry would be refused.
TEST(CnoteSignDialogTest, OkStaysOpenWhileTheEntryWouldBeRefused)
{
    GuiApplication();
    // Note N-1 has arrived, its receipt is not back, its money is pending, the receipt flag is set
    // and the goods money is 100.
    const JourneyRules::NoteStates note{QStringLiteral("N-1"), QStringLiteral("已到达"), QStringLiteral("未回"), QStringLiteral("待收"), true, 100};
    const struct {
        const char *signer, *collected, *reason, *refusal;
    } cases[] = {
        {"李四", "100", "", ""},
        {"李四", "100.001", "", ""},  // the same to the cent
        {"", "100", "", "请填写签收人。"},
        {"李四", "90", "", "运单N-1实收金额90与代收货款100不符，请填写原因。"},
        {"李四", "90", "破损", ""},
        {"李四", "9O", "破损", "实收金额输入有误，请重新输入！"},
        {"李四", "-5", "退款", "实收金额不能为负数。"},
    };
    // accept() runs the dialog's checks. A refused entry leaves the result other than Accepted,
    // with Refusal giving the text: 100.001 passes as equal to the cent, while 9O, with a letter
    // O, fails to parse.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collected);
        // The other entry fields are default-constructed, and the time is the current one.
        CnoteSignDialog dialog(note, {QString::fromUtf8(c.signer), {}, QDateTime::currentDateTime(), {}, {}});
        EXPECT_EQ(dialog.Collected()->text(), QStringLiteral("100"));  // prefilled with the note's
        dialog.Collected()->setText(QString::fromUtf8(c.collected));
        dialog.Reason()->setText(QString::fromUtf8(c.reason));
        dialog.accept();
        EXPECT_EQ(dialog.Refusal(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(dialog.result() == QDialog::Accepted, QString::fromUtf8(c.refusal).isEmpty());
    }
    // Without 代收货款 the dialog asks no money.
    CnoteSignDialog plain({QStringLiteral("N-2"), QStringLiteral("已到达"), {}, {}, false, 0}, {QStringLiteral("李四"), {}, {}, {}, {}});
    // Without goods money no Collected box is built and the entry's collected value stays empty.
    EXPECT_EQ(plain.Collected(), nullptr);
    EXPECT_FALSE(plain.Entry().collected.has_value());
}

ORVEL_OFFICE_ENGINES(CnoteJourneyFormTest);

}  // namespace
