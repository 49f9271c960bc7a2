/*
 * Merges a journey received from another side into a database's note and journal tables.
 * JournalRecord and JourneyStates read rows in fixed column orders. Apply inserts the records not
 * yet held, applies the sender's undos not yet applied here, then moves each chain's state
 * forward. Every statement goes through run, which stops at the first failure and keeps the error
 * for LastError; m_records counts the records inserted and newly undone.
 */
#include "JourneyMerge.h"

#include "platform/database/Database.h"

#include <algorithm>

using JourneyRules::Chain;

const QString JournalRecord::kColumns =
    QStringLiteral("stepkey, chain, action, oldstate, newstate, actdate, amount, eventtime, undone");
const QString JourneyStates::kColumns = QStringLiteral("journey, receiptstate, moneystate, collected");

namespace {

constexpr Chain kChains[] = {Chain::Note, Chain::Receipt, Chain::Money};

Chain chainOf(const JournalRecord& record)
{
    // The note chain is the default when ChainOf does not set one.
    Chain chain = Chain::Note;
    JourneyRules::ChainOf(record.chain, &chain);
    return chain;
}

int rankOf(const JournalRecord& record)
{
    return JourneyRules::Rank(chainOf(record), record.newState);
}

}  // namespace

JournalRecord JournalRecord::RecordOf(const QVariantList& row)
{
    // The positions follow kColumns: step key, chain, action, old and new state, then date, amount
    // and time as read, and undone as a flag.
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), row.value(3).toString(),
            row.value(4).toString(), row.value(5),            row.value(6),            row.value(7),
            row.value(8).toInt() != 0};
}

JourneyStates JourneyStates::StatesOf(const QVariantList& row, int first)
{
    // Example: first = 2 reads journey, receiptstate, moneystate and collected from positions 2 to
    // 5.
    return {row.value(first).toString(), row.value(first + 1).toString(), row.value(first + 2).toString(), row.value(first + 3)};
}

QString JourneyStates::Of(Chain chain) const
{
    switch (chain) {
    case Chain::Note: return journey;
    case Chain::Receipt: return receipt;
    case Chain::Money: break;
    }
    return money;
}

bool JourneyMerge::Apply(const QVariant& note, const JourneyStates& states, const QList<JournalRecord>& records,
                         const QHash<QString, bool>& held, const ColumnValues& extra)
{
    static const QStringList columns = JournalRecord::kColumns.split(QStringLiteral(", "));
    QList<JournalRecord> undone;
    QList<ColumnValues> fresh;
    for (const JournalRecord& record : records) {
        const auto there = held.constFind(record.Key());
        if (there == held.constEnd()) {
            ColumnValues row = extra;
            // A date is written in the engine's date form; a null date stays null.
            const QVariant date = record.date.isNull() ? QVariant() : m_db.DateValue(record.date.toDate());
            const QVariantList values{record.stepKey, record.chain,  record.action,    record.oldState, record.newState,
                                      date,           record.amount, record.eventTime, int(record.undone)};
            for (int i = 0; i < columns.size(); ++i)
                row.Set(columns[i], values[i]);
            row.Set(QStringLiteral("office"), record.office);
            fresh << row;
        } else if (record.undone && !there.value()) {
            undone << record;
        }
    }
    // Later steps first: each returns its chain to where the step before it left it.
    std::stable_sort(undone.begin(), undone.end(), [](const JournalRecord& a, const JournalRecord& b) { return rankOf(a) > rankOf(b); });
    for (const JournalRecord& record : undone) {
        int marked = 0;
        // Only records still not undone are marked, and the state steps back only when at least
        // one was, so a repeated undo changes nothing.
        if (!run(QStringLiteral("update cnote_journal set undone=1 where stepkey=? and chain=? and undone=0"), {record.stepKey, record.chain}, &marked)
            || (marked > 0 && !stepBack(note, record)))
            return false;
        m_records += marked;
    }
    for (const BoundSql& insert : ColumnValues::InsertBatches(QStringLiteral("cnote_journal"), fresh)) {
        if (!run(insert.Text, insert.Values))
            return false;
    }
    m_records += int(fresh.size());
    // States move forward after the undos and inserts, so the guard in forward sees the journal as
    // it now stands.
    return forward(note, states);
}

bool JourneyMerge::stepBack(const QVariant& note, const JournalRecord& record)
{
    const Chain chain = chainOf(record);
    const QString column = JourneyRules::Column(chain);
    QString sql = QStringLiteral("update cnote set ") + column + QStringLiteral("=?");
    // The money taken goes with the step that took it.
    if (chain == Chain::Money && record.oldState == JourneyRules::Initial(chain))
        sql += QStringLiteral(", collected=null");
    if (m_versioned)
        sql += QStringLiteral(", version=version+1");
    // The update applies only while the chain still stands at the undone step's new state, so a
    // chain that has moved on is left alone.
    return run(sql + QStringLiteral(" where ") + m_keyColumn + QStringLiteral("=? and ") + column + QStringLiteral("=?"),
               {record.oldState, note, record.newState});
}

bool JourneyMerge::forward(const QVariant& note, const JourneyStates& states)
{
    for (const Chain chain : kChains) {
        const QString state = states.Of(chain);
        const int rank = JourneyRules::Rank(chain, state);
        if (rank <= 0)  // the first state, or one this program does not know: nothing to move to
            continue;
        const QString column = JourneyRules::Column(chain);
        QString sql = QStringLiteral("update cnote set ") + column + QStringLiteral("=?");
        QVariantList values{state};
        // The money chain also carries the collected amount from the received states.
        if (chain == Chain::Money) {
            sql += QStringLiteral(", collected=?");
            values << states.collected;
        }
        if (m_versioned)
            sql += QStringLiteral(", version=version+1");
        // The target's state by its rank in the chain's order; one the chain does not know, first.
        sql += QStringLiteral(" where ") + m_keyColumn + QStringLiteral("=? and (case ") + column;
        values << note;
        const QStringList order = JourneyRules::States(chain);
        // Example: with a chain order of three states, the case maps them to 0, 1 and 2. The
        // update applies only when the note's current value maps below rank, so a state never
        // moves backwards.
        for (int i = 0; i < order.size(); ++i) {
            sql += QStringLiteral(" when ? then ") + QString::number(i);
            values << order[i];
        }
        sql += QStringLiteral(" else -1 end) < ?");
        values << rank;
        // Never to a state that only steps undone here reached: a copy sent by a side that had
        // not heard of the undo yet does not redo it. A step done again after its undo counts.
        const QString records = QStringLiteral(" (select 1 from cnote_journal j where j.") + m_keyColumn
                                + QStringLiteral("=? and j.chain=? and j.newstate=? and j.undone=");
        sql += QStringLiteral(" and (exists") + records + QStringLiteral("0 and j.action not like ?) or not exists") + records
               + QStringLiteral("1))");
        const QString caption = JourneyRules::Caption(chain);
        // Bound in placeholder order: the note, the chain caption and the state for the first
        // subquery, the undo pattern for its action test, then the note, caption and state again
        // for the second subquery.
        values << note << caption << state << JourneyRules::kUndo + QLatin1Char('%') << note << caption << state;
        if (!run(sql, values))
            return false;
    }
    return true;
}

bool JourneyMerge::run(const QString& sql, const QVariantList& values, int* affected)
{
    if (m_db.Execute(sql, values).Run(affected))
        return true;
    // The database's error moves into m_error, where LastError reports it.
    m_error = m_db.TakeError();
    return false;
}
