#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The state machine of a note after entry: three chains, each a state column of the note, and
// the steps that move them. A step moves one chain from one state to the next, needs one action
// right on the note's program and may need a state of the note chain as well.
namespace JourneyRules {

enum class Chain { Note, Receipt, Money };

enum class Step { Dispatch, Arrive, Sign, Void, ReceiptBack, ReceiptHandOver, Collect, Remit, PayOut };

struct Rule {
    Step step;
    Chain chain;
    const char* from;
    const char* to;
    int right;             // ActionRights
    const char* verb;      // operator text: 发车, 到货, ...
    const char* noteState;  // the state the note chain must be in as well, or nullptr
};

// The verb of undoing the last step; a record that reverts a step has it before the step's verb.
inline const QString kUndo = QStringLiteral("撤销");

// Every rule, one per step.
std::span<const Rule> All();
const Rule& Of(Step step);

// The note's column that holds the chain's state, and the chain's caption in the journal.
QString Column(Chain chain);
QString Caption(Chain chain);
// The state of a note that has not moved in the chain.
QString Initial(Chain chain);
// Every state of the chain: the initial one, then the states its steps lead to, in step order
// (作废 comes last, as nothing follows it).
QStringList States(Chain chain);
// The chain whose journal caption this is; false for none.
bool ChainOf(const QString& caption, Chain* chain);
// Position of a state in States(chain); -1 for a state the chain does not know.
int Rank(Chain chain, const QString& state);

// What a note holds of the journey, as read at the start of a step.
struct NoteStates {
    QString number;
    QString journey;
    QString receipt;
    QString money;
    bool signedReceipt = false;  // 签回单
    double goodsMoney = 0;       // 向收货人代收货款
};

QString StateOf(const NoteStates& note, Chain chain);
void SetState(NoteStates& note, Chain chain, const QString& state);
// Why the step may not be done on the note now; empty when it may.
QString Refusal(Step step, const NoteStates& note);

}  // namespace JourneyRules
