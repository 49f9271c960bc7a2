#include "QuickSearchStates.h"

#include "modules/cnote/journey/JourneyRules.h"

using JourneyRules::Chain;

namespace {

struct StateWord {
    const char* keyword;
    Chain chain;
    const char* state;
};

constexpr StateWord kWords[] = {
    {"开单", Chain::Note, "开单"},
    {"已发车", Chain::Note, "已发车"},
    {"已到达", Chain::Note, "已到达"},
    {"已签收", Chain::Note, "已签收"},
    {"作废", Chain::Note, "作废"},
    {"回单未回", Chain::Receipt, "未回"},
    {"回单已回", Chain::Receipt, "已回"},
    {"回单已交客户", Chain::Receipt, "已交客户"},
    {"代收待收", Chain::Money, "待收"},
    {"代收已收", Chain::Money, "已收"},
    {"代收已汇回", Chain::Money, "已汇回"},
    {"代收已付", Chain::Money, "已付"},
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString stateOfStep(JourneyRules::Step step)
{
    return text(JourneyRules::Of(step).to);
}

// The condition beyond the chain's state: receipts move only on notes signed for with 签回单
// (the columns that follow in ix_cnote_receipt_prog); money waits only on notes with an amount that
// are not void.
BoundSql chainCondition(const StateWord& word)
{
    const QString state = text(word.state);
    switch (word.chain) {
    case Chain::Note: return {QStringLiteral("journey = ?"), {state}};
    case Chain::Receipt:
        return {QStringLiteral("receiptstate = ? and journey = ? and signhd = ?"), {state, stateOfStep(JourneyRules::Step::Sign), 1}};
    case Chain::Money: break;
    }
    return {QStringLiteral("moneystate = ? and tohuokuan > ? and journey <> ?"), {state, 0, stateOfStep(JourneyRules::Step::Void)}};
}

}  // namespace

BoundSql QuickSearchStates::Condition(const QString& typed)
{
    QString word = typed;
    word.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    for (const StateWord& candidate : kWords) {
        if (word == text(candidate.keyword))
            return chainCondition(candidate);
    }
    return {};
}
