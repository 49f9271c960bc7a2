/*
 * Tests the money chain of the journey core directly, without the lists: sign-off with the amount
 * taken, remitting a list of notes in one batch, and paying out less the office's fee. Each test
 * adds notes in chosen states with addNote, calls one action through m_journey, then reads the
 * tables back with rows() and value() to check what was written or left untouched. Fees come from
 * PayoutFee records, so tests that need one write it first with setFee.
 */
#include "JourneySteps.h"

#include "modules/cnote/journey/PayoutFee.h"
#include "platform/system/OfficeCode.h"

#include <optional>

class JourneyMoney : public JourneyTest {
protected:
    // Runs the query and returns all its rows; a database error fails the test and prints the
    // error text.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values)
    {
        const QList<QVariantList> found = db().Execute(sql, values).Recordset().GetRows();
        EXPECT_TRUE(db().LastError().IsEmpty()) << db().TakeError().Message.toStdString();
        return found;
    }

    // A refused write is a fatal failure, which inside a helper returns only from the helper.
    void setFee(const QString& office, PayoutFee::Kind kind, double value)
    {
        ErrorInfo error;
        ASSERT_TRUE(PayoutFee::Write(db(), office, {kind, value}, &error)) << error.Message.toStdString();
    }
};

// At sign-off the money taken is confirmed; a difference from the note's needs a reason, logged.
TEST_P(JourneyMoney, TheMoneyTakenAtSignOffDiffersOnlyWithAReason)
{
    struct Case {
        const char* name;
        QString signer;
        std::optional<double> collected;
        QString reason;
        QVariant stored;  // cnote.collected after it; null: refused
        QString refusal;
    };
    // 100.004 differs from 100 by less than a cent, so it needs no reason and is stored as given.
    // A blank reason counts as none, and a negative amount is refused even with a reason.
    const Case cases[] = {
        {"the note's amount", QStringLiteral("李四"), std::nullopt, {}, 100.0, {}},
        {"the same to the cent", QStringLiteral("李四"), 100.004, {}, 100.004, {}},
        {"less, no reason", QStringLiteral("李四"), 90.0, {}, {}, QStringLiteral("运单%1实收金额90与代收货款100不符，请填写原因。")},
        {"less, blank reason", QStringLiteral("李四"), 90.0, QStringLiteral("  "), {}, QStringLiteral("运单%1实收金额90与代收货款100不符，请填写原因。")},
        {"less, with reason", QStringLiteral("李四"), 90.0, QStringLiteral("货物破损扣款10元"), 90.0, {}},
        {"more, with reason", QStringLiteral("李四"), 100.5, QStringLiteral("含垫付费"), 100.5, {}},
        {"negative", QStringLiteral("李四"), -5.0, QStringLiteral("退款"), {}, QStringLiteral("实收金额不能为负数。")},
        {"no signer", QStringLiteral(" "), std::nullopt, {}, {}, QStringLiteral("请填写签收人。")},
    };
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QStringLiteral("M%1").arg(++id);
        // Each case gets its own note with 100 goods money, already arrived.
        addNote(id, number, true, 100, QStringLiteral("已到达"));
        const bool done = m_journey->Sign(ref(id), {c.signer, QStringLiteral("证123"), QDateTime(QDate(2026, 3, 16), QTime(15, 0)),
                                                    c.collected, c.reason});
        EXPECT_EQ(done, c.refusal.isEmpty());
        // Refusal texts name the note, so %1 is swapped for its number; an empty refusal expects
        // no error at all.
        EXPECT_EQ(m_journey->LastError().Message, QString(c.refusal).replace(QStringLiteral("%1"), number));
        const QVariant collected = value(QStringLiteral("select collected from cnote where cnoteID=?"), {id});
        EXPECT_EQ(collected.isNull(), c.stored.isNull());
        // A null QVariant reads as 0, so together with the null check this compares both presence
        // and value.
        EXPECT_DOUBLE_EQ(collected.toDouble(), c.stored.toDouble());
        // A refusal leaves the states, the collected amount and the sign-off table as they were.
        if (!done) {
            EXPECT_EQ(states(id), QStringLiteral("已到达/未回/待收"));
            EXPECT_EQ(rows(QStringLiteral("select signer from cnote_signoff where cnoteID=?"), {id}).size(), 0);
            continue;
        }
        EXPECT_EQ(states(id), QStringLiteral("已签收/未回/已收"));
        EXPECT_EQ(rows(QStringLiteral("select qianshou, qianID from cnote where cnoteID=?"), {id}),
                  (QList<QVariantList>{{QStringLiteral("李四"), QStringLiteral("证123")}}));
        // The reason is expected in trimmed form in both the sign-off row and the journal.
        EXPECT_EQ(rows(QStringLiteral("select signer, signerid, signtime, collected, reason from cnote_signoff where cnoteID=?"), {id}),
                  (QList<QVariantList>{{QStringLiteral("李四"), QStringLiteral("证123"), QStringLiteral("2026-03-16 15:00:00"), c.stored,
                                        c.reason.trimmed()}}));
        EXPECT_EQ(rows(QStringLiteral("select amount, reason from cnote_journal where cnoteID=? and chain='代收货款'"), {id}),
                  (QList<QVariantList>{{c.stored, c.reason.trimmed()}}));
    }
}

// Collected money goes back to the origin office in a batch: one remittance record for the list.
TEST_P(JourneyMoney, RemittanceSendsBackAListInOneBatch)
{
    const double amounts[] = {100, 250.5, 30};
    QList<NoteRef> list;
    for (int id = 1; id <= 3; ++id) {
        // R1 to R3 are signed and collected at their goods money; R4 has only arrived, so its
        // money is still 待收.
        addNote(id, QStringLiteral("R%1").arg(id), true, amounts[id - 1], QStringLiteral("已签收"), QStringLiteral("未回"),
                QStringLiteral("已收"), amounts[id - 1]);
        list << ref(id);
    }
    addNote(4, QStringLiteral("R4"), true, 80, QStringLiteral("已到达"));

    // One note in the wrong state refuses the whole list: no remittance record, and R1 to R3 get
    // neither a batch id nor a new state.
    EXPECT_FALSE(m_journey->Remit(list + QList<NoteRef>{ref(4)}, QStringLiteral("三月")));
    EXPECT_EQ(m_journey->LastError().Message, QStringLiteral("运单R4的代收货款状态为“待收”，不能汇回（须为“已收”）。"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote_remit")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where remitid is not null or moneystate='已汇回'")).toInt(), 0);

    ASSERT_TRUE(m_journey->Remit(list, QStringLiteral("三月"))) << m_journey->LastError().Message.toStdString();
    // Record() returns the id of the remittance just written, and that id is the batch the notes
    // and journal lines carry.
    const qint64 batch = m_journey->Record();
    EXPECT_EQ(rows(QStringLiteral("select remitid, comments, username, station from cnote_remit"), {}),
              (QList<QVariantList>{{batch, QStringLiteral("三月"), QStringLiteral("admin"), QStringLiteral("站1")}}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where remitid=? and moneystate='已汇回'"), {batch}).toInt(), 3);
    EXPECT_EQ(rows(QStringLiteral("select cnoteNumber, amount from cnote_journal where refid=? order by cnoteNumber"), {batch}),
              (QList<QVariantList>{{"R1", 100.0}, {"R2", 250.5}, {"R3", 30.0}}));
}

// The office keeps its fee, a percentage or a fixed amount, never below 0 nor above the amount.
TEST_P(JourneyMoney, PayoutKeepsTheOfficesFee)
{
    struct Case {
        const char* name;
        std::optional<PayoutFee> fee;  // none: the office has set no fee
        double collected;
        double fee_;
        double paid;
    };
    // 1.5 % of 333.33 is 4.99995, which rounds to 5.00; a fixed fee of 5 on 3 is cut to 3, so 0 is
    // paid.
    const Case cases[] = {
        {"no fee set", std::nullopt, 200, 0, 200},
        {"2 percent", PayoutFee{PayoutFee::Kind::Percent, 2}, 1000, 20, 980},
        {"1.5 percent, to the cent", PayoutFee{PayoutFee::Kind::Percent, 1.5}, 333.33, 5, 328.33},
        {"fixed", PayoutFee{PayoutFee::Kind::Fixed, 5}, 200, 5, 195},
        {"fixed above the amount", PayoutFee{PayoutFee::Kind::Fixed, 5}, 3, 3, 0},
        {"0 percent", PayoutFee{PayoutFee::Kind::Percent, 0}, 50, 0, 50},
    };
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fee table is emptied in each case so that each payout sees only its own fee.
        run(QStringLiteral("delete from cnote_payoutfee"));
        if (c.fee)
            setFee({}, c.fee->kind, c.fee->value);
        ++id;
        addNote(id, QStringLiteral("P%1").arg(id), true, c.collected, QStringLiteral("已签收"), QStringLiteral("未回"),
                QStringLiteral("已汇回"), c.collected);
        ASSERT_TRUE(m_journey->PayOut({ref(id)})) << m_journey->LastError().Message.toStdString();
        const QList<QVariantList> payout = rows(QStringLiteral("select collected, fee, paid from cnote_payout where cnoteID=?"), {id});
        ASSERT_EQ(payout.size(), 1);
        EXPECT_DOUBLE_EQ(payout[0].value(0).toDouble(), c.collected);
        EXPECT_DOUBLE_EQ(payout[0].value(1).toDouble(), c.fee_);
        EXPECT_DOUBLE_EQ(payout[0].value(2).toDouble(), c.paid);
        // The journal records the amount paid, not the amount collected.
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select amount from cnote_journal where cnoteID=?"), {id}).toDouble(), c.paid);
        EXPECT_EQ(states(id), QStringLiteral("已签收/未回/已付"));
    }
}

TEST_P(JourneyMoney, EachOfficeHasItsOwnFeeAndAFeeIsNeverNegative)
{
    // The 50 % fee written without an office would take 50 of 100; the BJ fixed fee of 8 has to
    // win instead.
    setFee({}, PayoutFee::Kind::Percent, 50);
    setFee(QStringLiteral("BJ"), PayoutFee::Kind::Fixed, 8);
    ErrorInfo error;
    // Makes BJ the current office so that the payout looks up BJ's fee.
    ASSERT_TRUE(OfficeCode::WriteSetting(db(), OfficeCode::kCodeKey, QStringLiteral("BJ"), &error)) << error.Message.toStdString();
    addNote(1, QStringLiteral("BJ-1"), true, 100, QStringLiteral("已签收"), QStringLiteral("未回"), QStringLiteral("已汇回"), 100.0);
    ASSERT_TRUE(m_journey->PayOut({ref(1)})) << m_journey->LastError().Message.toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select fee from cnote_payout")).toDouble(), 8);

    const struct {
        PayoutFee fee;
        QString refusal;
    } refused[] = {
        {{PayoutFee::Kind::Fixed, -1}, QStringLiteral("手续费不能为负数。")},
        {{PayoutFee::Kind::Percent, -0.5}, QStringLiteral("手续费不能为负数。")},
        {{PayoutFee::Kind::Percent, 100.5}, QStringLiteral("手续费比例不能超过100%。")},
    };
    // None of these writes may replace BJ's stored fee, which is checked after the loop.
    for (const auto& r : refused) {
        EXPECT_FALSE(PayoutFee::Write(db(), QStringLiteral("BJ"), r.fee, &error));
        EXPECT_EQ(error.Message, r.refusal);
    }
    PayoutFee kept;
    ASSERT_TRUE(PayoutFee::Read(db(), QStringLiteral("BJ"), &kept));
    EXPECT_EQ(kept.kind, PayoutFee::Kind::Fixed);
    EXPECT_EQ(kept.value, 8);
}

// TEST_P cases run only once the fixture is instantiated, which this line does for JourneyMoney.
ORVEL_OFFICE_ENGINES(JourneyMoney);
