/*
 * Holds the table of journey rules and derives everything else from it: each chain's states, the
 * lookup by step, the chains' columns and captions, and a step's refusal text. Refusal checks the
 * NoteStates a caller has read against the step's rule. StateOf and SetState reach a chain's field
 * through one accessor, so reading and writing always pick the same field.
 */
#include "JourneyRules.h"

#include "platform/security/ActionRights.h"

namespace JourneyRules {
namespace {

// There is one rule per Step value, so Of always finds one. The order fixes States: for example,
// the note chain comes out as 开单, 已发车, 已到达, 已签收, 作废, and Rank follows that order.
constexpr Rule kRules[] = {
    {Step::Dispatch, Chain::Note, "开单", "已发车", ActionRights::Dispatch, "发车", nullptr},
    {Step::Arrive, Chain::Note, "已发车", "已到达", ActionRights::Arrive, "到货", nullptr},
    {Step::Sign, Chain::Note, "已到达", "已签收", ActionRights::SignOff, "签收", nullptr},
    {Step::Void, Chain::Note, "开单", "作废", ActionRights::Void, "作废", nullptr},
    {Step::ReceiptBack, Chain::Receipt, "未回", "已回", ActionRights::Receipt, "回单已回", "已签收"},
    {Step::ReceiptHandOver, Chain::Receipt, "已回", "已交客户", ActionRights::Receipt, "回单交客户", "已签收"},
    {Step::Collect, Chain::Money, "待收", "已收", ActionRights::SignOff, "收款", "已签收"},
    {Step::Remit, Chain::Money, "已收", "已汇回", ActionRights::Remit, "汇回", "已签收"},
    {Step::PayOut, Chain::Money, "已汇回", "已付", ActionRights::PayOut, "付款", "已签收"},
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

std::span<const Rule> All()
{
    return kRules;
}

const Rule& Of(Step step)
{
    for (const Rule& rule : kRules) {
        if (rule.step == step)
            return rule;
    }
    // Reached only for a Step value outside the enum, since kRules has a rule for each of the nine
    // steps.
    Q_UNREACHABLE();
}

QString Column(Chain chain)
{
    switch (chain) {
    case Chain::Note: return QStringLiteral("journey");
    case Chain::Receipt: return QStringLiteral("receiptstate");
    // Money, and any value outside the enum, fall through to the return after the switch.
    case Chain::Money: break;
    }
    return QStringLiteral("moneystate");
}

QString Caption(Chain chain)
{
    switch (chain) {
    case Chain::Note: return QStringLiteral("运输");
    case Chain::Receipt: return QStringLiteral("回单");
    case Chain::Money: break;
    }
    return QStringLiteral("代收货款");
}

QString Initial(Chain chain)
{
    switch (chain) {
    case Chain::Note: return QStringLiteral("开单");
    case Chain::Receipt: return QStringLiteral("未回");
    case Chain::Money: break;
    }
    return QStringLiteral("待收");
}

bool ChainOf(const QString& caption, Chain* chain)
{
    // *chain is left unchanged when no caption matches.
    for (const Chain candidate : {Chain::Note, Chain::Receipt, Chain::Money}) {
        if (Caption(candidate) == caption) {
            *chain = candidate;
            return true;
        }
    }
    return false;
}

int Rank(Chain chain, const QString& state)
{
    // indexOf gives -1 for a state the chain does not list; the list is rebuilt on every call.
    return int(States(chain).indexOf(state));
}

QStringList States(Chain chain)
{
    QStringList states{Initial(chain)};
    for (const Rule& rule : kRules) {
        // Void also leads from 开单, so 作废 is added after 已签收; contains keeps a state reached by two
        // steps to one entry.
        if (rule.chain == chain && !states.contains(text(rule.to)))
            states << text(rule.to);
    }
    return states;
}

namespace {

template <typename States>
auto& stateOf(States& note, Chain chain)
{
    // The template serves both const and non-const notes, so StateOf reads and SetState assigns
    // through the same returned reference.
    switch (chain) {
    case Chain::Note: return note.journey;
    case Chain::Receipt: return note.receipt;
    case Chain::Money: break;
    }
    return note.money;
}

}  // namespace

QString StateOf(const NoteStates& note, Chain chain)
{
    return stateOf(note, chain);
}

void SetState(NoteStates& note, Chain chain, const QString& state)
{
    stateOf(note, chain) = state;
}

QString Refusal(Step step, const NoteStates& note)
{
    const Rule& rule = Of(step);
    const QString verb = text(rule.verb);
    // The checks run in this order, so a note without 签回单 or without 代收货款 is refused for that
    // before its state is looked at.
    if (rule.chain == Chain::Receipt && !note.signedReceipt)
        return QStringLiteral("运单%1没有签回单，不能%2。").arg(note.number, verb);
    if (rule.chain == Chain::Money && note.goodsMoney <= 0)
        return QStringLiteral("运单%1没有代收货款，不能%2。").arg(note.number, verb);
    const QString state = StateOf(note, rule.chain);
    if (state != text(rule.from))
        return QStringLiteral("运单%1的%2状态为“%3”，不能%4（须为“%5”）。").arg(note.number, Caption(rule.chain), state, verb, text(rule.from));
    // Only receipt and money rules carry a note state. For example, Remit on a note whose money is
    // 已收 but whose journey is 已到达 is refused here as not signed.
    if (rule.noteState && rule.chain != Chain::Note && note.journey != text(rule.noteState))
        return QStringLiteral("运单%1尚未签收，不能%2。").arg(note.number, verb);
    return {};
}

}  // namespace JourneyRules
