#pragma once

#include "ColumnValues.h"

#include "modules/cnote/journey/JourneyRules.h"
#include "platform/database/ErrorInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class Database;

// One record of a note's journal as the office and the centre exchange it: a step's move of one
// chain, keyed by the step's key and the chain (unique in every office and at the centre).
struct JournalRecord {
    // The columns RecordOf reads, in its order; a select appends its side's own after them.
    static const QString kColumns;
    static constexpr int kColumnCount = 9;

    QString stepKey;
    QString chain;  // JourneyRules::Caption
    QString action;
    QString oldState;
    QString newState;
    QVariant date;
    QVariant amount;
    QVariant eventTime;
    bool undone = false;
    QVariant office;  // the office that wrote it; not among kColumns

    static JournalRecord RecordOf(const QVariantList& row);
    QString Key() const { return Key(stepKey, chain); }
    static QString Key(const QString& stepKey, const QString& chain) { return stepKey + QLatin1Char('\n') + chain; }
};

// A note's states in its three chains, with the money taken at sign-off.
struct JourneyStates {
    // The columns RecordOf reads, in its order.
    static const QString kColumns;

    QString journey;
    QString receipt;
    QString money;
    QVariant collected;

    static JourneyStates StatesOf(const QVariantList& row, int first);
    QString Of(JourneyRules::Chain chain) const;
};

// Brings one side's copy of a note's journey up to what the other side sent. The state of a
// chain only moves forward (in JourneyRules::States; 作废 is last, so nothing leaves it), checked
// in the statement that writes it, so that an older copy never moves it back. An undo is the
// one move back: it travels as the undone flag of the records of the undone step; a step this
// side holds as done and receives as undone is marked undone, and its chain returns to the
// step's old state when it still is in the step's new state (later steps first).
// On the office's side (versioned) every move of a state takes the note to a new version, so that
// a station that loaded the note before cannot save its older copy over it.
class JourneyMerge {
public:
    // keyColumn: the note's column that names it in the target's cnote.
    JourneyMerge(Database& target, const QString& keyColumn, bool versioned)
        : m_db(target), m_keyColumn(keyColumn), m_versioned(versioned)
    {
    }

    // records: the note's records as sent; held: the undone flag of the target's records of the
    // note by JournalRecord::Key; extra: the columns a new record takes besides the record's own.
    bool Apply(const QVariant& note, const JourneyStates& states, const QList<JournalRecord>& records,
               const QHash<QString, bool>& held, const ColumnValues& extra);
    // Journal records added or marked undone so far.
    int Records() const { return m_records; }
    const ErrorInfo& LastError() const { return m_error; }

private:
    bool stepBack(const QVariant& note, const JournalRecord& record);
    bool forward(const QVariant& note, const JourneyStates& states);
    bool run(const QString& sql, const QVariantList& values, int* affected = nullptr);

    Database& m_db;
    QString m_keyColumn;
    bool m_versioned;
    int m_records = 0;
    ErrorInfo m_error;
};
