#pragma once

#include "JourneyRules.h"
#include "platform/database/ErrorInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class AppSystem;
class Database;

// The steps of notes after entry, each one transaction: it claims every note it moves at the
// version the caller loaded (a note another station changed or deleted meanwhile refuses the
// whole step), checks the note's states against JourneyRules, moves them and writes a journal
// record per chain moved (who, when, station, old and new state) with the step's details. A
// refusal or a failure writes nothing and leaves its text in LastError(). Every step needs its action
// right on the program; Undo reverts the last step of a note that is not undone yet.
class CnoteJourney {
public:
    struct NoteRef {
        qint64 id = 0;
        int version = 0;  // cnote.version as the caller loaded the note
    };
    struct Vehicle {
        QString plate;
        QString driver;
        QString phone;
        QDateTime departure;
    };
    struct SignOff {
        QString signer;    // 签收人
        QString document;  // 证件号
        QDateTime time;
        std::optional<double> collected;  // the money taken; the note's 代收货款 when not given
        QString reason;                   // why the money taken differs from the note's
    };

    CnoteJourney(AppSystem& system, int program);

    // Why a dispatch may not leave with the vehicle (no plate, no driver); empty when it may.
    static QString VehicleRefusal(const Vehicle& vehicle);

    // The one check of every step's right.
    bool May(int right) const;
    // Why signOff may not sign for the note number with 代收货款 goodsMoney; empty when it may.
    static QString SignOffRefusal(const QString& number, double goodsMoney, const SignOff& signOff);

    bool Dispatch(const QList<NoteRef>& notes, const Vehicle& vehicle);
    bool Arrive(const QList<NoteRef>& notes);
    bool Sign(const NoteRef& note, const SignOff& signOff);
    bool Void(const NoteRef& note);
    bool ReceiptBack(const NoteRef& note, const QDate& date);
    bool ReceiptHandOver(const NoteRef& note);
    bool Remit(const QList<NoteRef>& notes, const QString& comments);
    bool PayOut(const QList<NoteRef>& notes);
    bool Undo(const NoteRef& note);

    // The refusal or failure of the last step; empty after a step done.
    const ErrorInfo& LastError() const { return m_error; }
    // The vehicle record of the last dispatch, the remittance of the last remittance.
    qint64 Record() const { return m_record; }

private:
    struct Note : JourneyRules::NoteStates {
        qint64 id = 0;
        double collected = 0;
        QString signer;
        QString signerId;
    };
    // What a move writes besides the state: note columns, and the journal's details.
    struct Details {
        QList<QPair<QString, QVariant>> columns;
        QVariant refId;
        QVariant amount;
        QString reason;
        QDate date;
    };
    using Prepare = std::function<bool()>;
    using Write = std::function<bool(Note& note, const QString& stepKey)>;

    // The step with its rule's right and verb.
    bool run(JourneyRules::Step step, const QList<NoteRef>& notes, const Prepare& prepare, const Write& write);
    bool run(int right, const QString& verb, const QList<NoteRef>& notes, const Prepare& prepare, const Write& write);
    bool load(qint64 id, Note* note);
    bool move(Note& note, JourneyRules::Step step, const QString& stepKey, const Details& details);
    bool journal(const Note& note, const QString& stepKey, JourneyRules::Chain chain, const QString& action, const QString& from,
                 const QString& to, const Details& details, const QVariant& undoes);
    bool undoLast(Note& note, const QString& stepKey);
    // Adds a row of table under a new id (*id) with the columns given and the operator's.
    bool addRecord(const QString& table, const QString& idColumn, const QStringList& columns, const QVariantList& values, qint64* id);
    bool refuse(const QString& text);
    QDate today() const;

    AppSystem& m_system;
    Database& m_db;
    int m_program;
    ErrorInfo m_error;
    qint64 m_record = 0;
};
