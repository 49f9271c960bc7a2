/*
 * Gives an office the note journey: journey columns on cnote, six tables for trips, remits,
 * sign-offs, payouts, payout fees and the journal, and their indexes. On Postgres it also creates
 * sequences for the trip and remit ids. Create adds only what is missing and stops issuing
 * statements once the database has recorded an error. It returns whether no error was recorded.
 * When cnote gains the journey column while it already holds notes, today's date is first stored
 * under kSinceKey.
 */
#include "NoteJourneySchema.h"

#include "platform/database/Database.h"
#include "platform/database/IdSequence.h"
#include "platform/database/SchemaUpgrade.h"
#include "OfficeUpgradeSteps.h"

#include <QDate>

#include <QStringList>

namespace {

struct NoteColumn {
    const char* name;
    const char* definition;
};

// Defaults with not null fill the rows already in cnote, so existing notes get a state without a
// separate update.
constexpr NoteColumn kNoteColumns[] = {
    {"journey", "varchar(10) not null default '开单'"},
    {"receiptstate", "varchar(10) not null default '未回'"},
    {"moneystate", "varchar(10) not null default '待收'"},
    {"tripid", "integer"},
    {"collected", "float"},
    {"remitid", "integer"},
};

// The author columns shared by the trip, remit and journal tables.
const QString kAuthor = QStringLiteral("userid varchar(20), username varchar(50), station varchar(100)");

// The tables, by name, with their statements.
QList<QPair<QString, QString>> tables(SqlEngine engine)
{
    // The identity column text comes from SqlDialect for the engine. Trip and remit use plain
    // integer keys instead and take their sequences on Postgres.
    const auto id = [engine](const char* column) { return SqlDialect::IdentityColumn(engine, QString::fromUtf8(column)); };
    return {
        {QStringLiteral("cnote_trip"),
         QStringLiteral("create table cnote_trip (tripid integer primary key, plate varchar(20) not null, driver varchar(50), "
                        "driverphone varchar(50), departtime varchar(19), %1, created varchar(19))")
             .arg(kAuthor)},
        {QStringLiteral("cnote_remit"),
         QStringLiteral("create table cnote_remit (remitid integer primary key, remittime varchar(19), comments varchar(255), %1)")
             .arg(kAuthor)},
        {QStringLiteral("cnote_signoff"),
         QStringLiteral("create table cnote_signoff (%1, stepkey varchar(40) not null, cnoteID integer not null, signer varchar(50), "
                        "signerid varchar(50), signtime varchar(19), collected float, reason varchar(255), "
                        "priorsigner varchar(50), priorsignerid varchar(50), undone integer not null default 0)")
             .arg(id("signid"))},
        {QStringLiteral("cnote_payout"),
         QStringLiteral("create table cnote_payout (%1, stepkey varchar(40) not null, cnoteID integer not null, collected float, "
                        "fee float, paid float, undone integer not null default 0)")
             .arg(id("payid"))},
        {QStringLiteral("cnote_payoutfee"),
         QStringLiteral("create table cnote_payoutfee (office varchar(20) primary key, feekind varchar(10) not null default '比例', "
                        "feevalue float not null default 0)")},
        {QStringLiteral("cnote_journal"),
         QStringLiteral("create table cnote_journal (%1, stepkey varchar(40) not null, cnoteID integer not null, "
                        "cnoteNumber varchar(30), chain varchar(10), action varchar(20), oldstate varchar(10), newstate varchar(10), "
                        "actdate date, refid integer, amount float, reason varchar(255), %2, eventtime varchar(19), "
                        "undoes integer, undone integer not null default 0)")
             .arg(id("eventid"), kAuthor)},
    };
}

// Every index uses if not exists, so the list runs again harmlessly. Several of them name the new
// cnote columns and tables, so they must follow those.
const QStringList kIndexes = {
    QStringLiteral("create index if not exists ix_cnote_journey on cnote (journey, cnoteDate)"),
    QStringLiteral("create index if not exists ix_cnote_trip on cnote (tripid)"),
    QStringLiteral("create index if not exists ix_cnote_remit on cnote (remitid)"),
    QStringLiteral("create index if not exists ix_journal_note on cnote_journal (cnoteID, eventid)"),
    QStringLiteral("create index if not exists ix_journal_step on cnote_journal (stepkey)"),
    QStringLiteral("create index if not exists ix_signoff_step on cnote_signoff (stepkey)"),
    QStringLiteral("create index if not exists ix_payout_step on cnote_payout (stepkey)"),
};

bool ok(Database& db)
{
    return db.LastError().IsEmpty();
}

}  // namespace

// The names come in the order of kNoteColumns.
QStringList NoteJourneySchema::NoteColumns()
{
    QStringList names;
    for (const NoteColumn& column : kNoteColumns)
        names << QString::fromUtf8(column.name);
    return names;
}

// notesBefore holds only while journey is still missing, the lookup left no error and cnote has a
// row. The since date is written before the column is added, so a rerun after the column exists
// never moves it.
bool NoteJourneySchema::Create(Database& db)
{
    // Notes entered before the journey existed left their office long ago: the journey starts today.
    const bool notesBefore = !OfficeUpgradeSteps::ColumnExists(db, QStringLiteral("cnote"), QStringLiteral("journey")) && ok(db)
        && !db.Execute(QStringLiteral("select top 1 cnoteID from cnote"), 1).Value().isNull();
    // In the step's own transaction, so that a failure leaves its reason in the database's LastError.
    if (notesBefore && ok(db)
        && (!db.Execute(QStringLiteral("delete from xt_accinformation where system_code='system' and item_code=?"), {kSinceKey}).Run()
            || !db.Execute(QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) values ('system', ?, ?)"),
                           {kSinceKey, QDate::currentDate().toString(Qt::ISODate)})
                    .Run()))
        return false;
    for (const NoteColumn& column : kNoteColumns) {
        const QString name = QString::fromUtf8(column.name);
        // A failed existence check leaves an error, and ok then skips this and every later
        // statement.
        if (!OfficeUpgradeSteps::ColumnExists(db, QStringLiteral("cnote"), name) && ok(db))
            db.Execute(QStringLiteral("alter table cnote add column %1 %2").arg(name, QString::fromUtf8(column.definition)), 1).Run();
    }
    for (const auto& [table, statement] : tables(db.Engine())) {
        // A table that already exists is left as it is, with no attempt to add columns to it.
        if (!OfficeUpgradeSteps::TableExists(db, table) && ok(db))
            db.Execute(statement, 1).Run();
    }
    for (const QString& statement : kIndexes) {
        if (ok(db))
            db.Execute(statement, 1).Run();
    }
    // The sequences use if not exists as well, so reruns are harmless.
    if (db.Engine() == SqlEngine::Postgres) {
        for (const QString table : {QStringLiteral("cnote_trip"), QStringLiteral("cnote_remit")})
            db.Execute(QStringLiteral("create sequence if not exists ") + IdSequence::Name(table), 1).Run();
    }
    return ok(db);
}

namespace {

// Adapts Create to the step function registered below under the step's name.
bool createNoteJourney(Database& db)
{
    return NoteJourneySchema::Create(db);
}

}  // namespace

ORVEL_SCHEMA_UPGRADE_STEP("2026-12-21 note journey", createNoteJourney);
