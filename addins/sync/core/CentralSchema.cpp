/*
 * Upgrades the central note tables in place and checks whether they are upgraded. Upgrade runs
 * four steps in one transaction: the origin column, the own id sequence, the journey columns with
 * the journal table, and the unique waybill index. Each step runs only when its detection query
 * finds the feature absent, and adds its label to *applied. Detections and changes share the
 * database's pending error, so takeError follows each one; a failed query is then reported instead
 * of being read as an absent feature. Check runs the same detections without changing anything.
 */
#include "CentralSchema.h"

#include "TableRows.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"

namespace {

const QString kSequence = QStringLiteral("cnote_central_id");
const QString kNumberIndex = QStringLiteral("ux_cnote_central_number");

// Moves the database's pending error into *error and reports whether there was one; false means
// the queries before it succeeded.
bool takeError(Database& db, ErrorInfo* error)
{
    if (db.LastError().IsEmpty())
        return false;
    error->Message = db.TakeError().Message;
    return true;
}

bool hasColumn(Database& db, const QString& column)
{
    // Names are compared lowercased against the bound value, so the column must be given in lower
    // case, as each caller here does.
    return db.Execute(QStringLiteral("select count(*) from information_schema.columns where lower(table_name)='cnote' and lower(column_name)=?"),
                      {column})
               .Value()
               .toInt()
           > 0;
}

bool hasOrigin(Database& db)
{
    return hasColumn(db, CentralSchema::kOrigin);
}

bool hasJournal(Database& db)
{
    return db.Execute(QStringLiteral("select count(*) from information_schema.tables where lower(table_name)=?"), {CentralSchema::kJournal})
               .Value()
               .toInt()
           > 0;
}

bool hasJourney(Database& db)
{
    // The journey counts as present only when both the journey column and the journal table exist;
    // addJourney then adds whichever parts are missing.
    return hasColumn(db, QStringLiteral("journey")) && hasJournal(db);
}

bool hasOwnIds(Database& db)
{
    const QString sql = db.Engine() == SqlEngine::SqlServer
                            ? QStringLiteral("select count(*) from sys.sequences where name=?")
                            : QStringLiteral("select count(*) from information_schema.sequences where sequence_name=?");
    return db.Execute(sql, {kSequence}).Value().toInt() > 0;
}

bool hasNumberIndex(Database& db)
{
    const QString sql = db.Engine() == SqlEngine::SqlServer ? QStringLiteral("select count(*) from sys.indexes where name=?")
                                                            : QStringLiteral("select count(*) from pg_indexes where indexname=?");
    return db.Execute(sql, {kNumberIndex}).Value().toInt() > 0;
}

bool run(Database& db, const QString& sql)
{
    return db.Execute(sql, 1).Run();
}

// New central notes take ids from the centre's sequence, after every id already there.
bool addOwnIds(Database& db)
{
    // Example: with ids up to 57 the sequence starts at 58; on an empty table, coalesce makes it
    // start at 1.
    const qint64 next = db.Execute(QStringLiteral("select coalesce(max(cnoteID), 0) + 1 from cnote")).Value().toLongLong();
    if (!db.LastError().IsEmpty())
        return false;
    // SQL Server attaches the sequence through a default constraint; other engines set the column
    // default to nextval.
    if (db.Engine() == SqlEngine::SqlServer)
        return run(db, QStringLiteral("create sequence %1 as bigint start with %2").arg(kSequence, QString::number(next)))
               && run(db, QStringLiteral("alter table cnote add constraint df_cnote_central_id default (next value for %1) for cnoteID").arg(kSequence));
    return run(db, QStringLiteral("create sequence %1 start with %2").arg(kSequence, QString::number(next)))
           && run(db, QStringLiteral("alter table cnote alter column cnoteID set default nextval('%1')").arg(kSequence));
}

bool uniqueNumbers(Database& db, ErrorInfo* error)
{
    TableRows shared;
    // Duplicates must be found before the unique index can be created; the message lists at most
    // 20 of the numbers.
    if (!TableRows::Read(db, QStringLiteral("select top 20 cnoteNumber from cnote group by cnoteNumber having count(*) > 1 order by cnoteNumber"), {},
                         &shared, error))
        return false;
    if (!shared.rows.isEmpty()) {
        QStringList numbers;
        for (const QVariantList& row : shared.rows)
            numbers << row.value(0).toString();
        error->Message = QStringLiteral("中心数据库中有多张托运单使用同一运单号，请先处理：") + numbers.join(QStringLiteral("、"));
        return false;
    }
    // The step counts as failed only when creating the index failed and left an error behind.
    return run(db, QStringLiteral("create unique index %1 on cnote (cnoteNumber)").arg(kNumberIndex)) || !takeError(db, error);
}

// The journey of notes as the offices report it: the states on the note and every step in the
// journal, keyed by the step's key so that a step sent twice is stored once.
bool addJourney(Database& db)
{
    const QStringList columns = {
        QStringLiteral("journey varchar(10) not null default '开单'"),
        QStringLiteral("receiptstate varchar(10) not null default '未回'"),
        QStringLiteral("moneystate varchar(10) not null default '待收'"),
        QStringLiteral("collected float"),
    };
    for (const QString& column : columns) {
        // The text before the first space of each definition is the column's name. A failed check
        // skips the alter, and the pending error then ends the function below.
        if (!hasColumn(db, column.section(QLatin1Char(' '), 0, 0)) && db.LastError().IsEmpty()
            && !run(db, QStringLiteral("alter table cnote add ") + column))
            return false;
    }
    // An existing table or a failed check ends the function here, and the result is then whether
    // no error is pending.
    if (hasJournal(db) || !db.LastError().IsEmpty())
        return db.LastError().IsEmpty();
    // The index on number and event time matches how the import reads records, by number in time
    // order.
    return run(db, QStringLiteral("create table ") + CentralSchema::kJournal
                          + QStringLiteral(" (stepkey varchar(40) not null, chain varchar(10) not null, cnoteNumber varchar(30) not null, "
                                           "office varchar(20), action varchar(20), oldstate varchar(10), newstate varchar(10), "
                                           "actdate date, amount float, eventtime varchar(19), undone integer not null default 0, "
                                           "primary key (stepkey, chain))"))
           && run(db, QStringLiteral("create index ix_central_journal_note on ") + CentralSchema::kJournal
                          + QStringLiteral(" (cnoteNumber, eventtime)"));
}

}  // namespace

bool CentralSchema::Upgrade(Database& central, QStringList* applied, ErrorInfo* error)
{
    DbTransaction transaction(central);
    if (!transaction.IsOpen())
        return !takeError(central, error);
    if (!hasOrigin(central) && !takeError(central, error)) {
        if (!run(central, QStringLiteral("alter table cnote add %1 varchar(20)").arg(kOrigin)))
            return !takeError(central, error);
        *applied << QStringLiteral("origin office column");
    }
    if (takeError(central, error))
        return false;
    if (!hasOwnIds(central) && !takeError(central, error)) {
        if (!addOwnIds(central))
            return !takeError(central, error);
        *applied << QStringLiteral("central note ids");
    }
    if (takeError(central, error))
        return false;
    if (!hasJourney(central) && !takeError(central, error)) {
        if (!addJourney(central))
            return !takeError(central, error);
        *applied << QStringLiteral("note journey");
    }
    if (takeError(central, error))
        return false;
    if (!hasNumberIndex(central) && !takeError(central, error)) {
        // uniqueNumbers fills *error itself, including the list of shared numbers.
        if (!uniqueNumbers(central, error))
            return false;
        *applied << QStringLiteral("unique waybill numbers");
    }
    // Commit is reached only when no step left an error; a failed commit reports its own error.
    return !takeError(central, error) && (transaction.Commit() || !takeError(central, error));
}

bool CentralSchema::Check(Database& central, ErrorInfo* error)
{
    // The detections stop at the first absent feature; an error from any detection that ran is
    // reported before the verdict.
    const bool current = hasOrigin(central) && hasOwnIds(central) && hasJourney(central) && hasNumberIndex(central);
    if (takeError(central, error))
        return false;
    if (!current)
        error->Message = QStringLiteral("中心数据库尚未升级为网点网络的结构，请运行 orvel-admin upgrade-db --central");
    return current;
}
