// Import and upload of 10 000 notes with 30 000 goods lines between a PostgreSQL central server
// on loopback (a private cluster started by the benchmark) and a SQLite office, against a plain
// bulk copy of the same rows (one prepared insert per table in one transaction).
// Run: build/bench/sync_bench  (compare Import with BulkCopyIn, Upload with BulkCopyOut).
#include "BulkCopy.h"
#include "addins/sync/core/CentralSchema.h"
#include "addins/sync/core/NoteImport.h"
#include "addins/sync/core/NoteUpload.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "tests/pg/ClusterInfo.h"
#include "tools/schema/OfficeDatabase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace {

// The generated note dates start at kFrom and stay inside 2026, so the range kFrom to kTo takes in
// every note.
const QDate kFrom(2026, 1, 1);
const QDate kTo(2026, 12, 31);

// One private cluster serves all four benchmarks: central holds the source notes, empty is a
// second database in the same cluster, and local is a SQLite file in the temporary folder. The
// upload_target database is created through central before empty connects to it.
struct Fixture {
    QTemporaryDir dir;
    ConnectionSettings server;
    Database central;  // holds the notes
    Database empty;    // receives uploads
    Database local;

    Fixture()
    {
        const QString info = dir.filePath(QStringLiteral("cluster.info"));
        if (QProcess::execute(QStringLiteral(ORVEL_PG_SCRIPT), {QStringLiteral("start"), info}) != 0)
            fail("cannot start the PostgreSQL cluster");
        // The host, port, user and database come from the info file that the start script writes.
        server = ClusterServer(ClusterInfoFields(info));
        createCentral(central, server);
        central.Execute(QStringLiteral("create database upload_target")).Run();
        ConnectionSettings target = server;
        target.name = QStringLiteral("upload_target");
        createCentral(empty, target);
        create(local, ConnectionSettings::Sqlite(dir.filePath(QStringLiteral("office.db"))));
        // This makes notes 1 to 10 000, numbered 'N1' to 'N10000', dated kFrom plus i % 360 days.
        // For example, i = 725 gives 725 % 360 = 5, which is 2026-01-06.
        central.Execute(QStringLiteral(
            "insert into cnote (cnoteID, cnoteDate, cnoteNumber, fromName, toName, comments, yuanfee, hejiyunfee)"
            " select i, date '2026-01-01' + (i % 360), 'N' || i, '华联商贸''有限公司', '收货人' || i, null, i * 1.5, i * 2.5"
            " from generate_series(1, 10000) i")).Run();
        // The cross join gives 3 goods lines per note, 30 000 rows, tied to the notes by
        // cnoteNumber. Import and Upload check for these counts.
        central.Execute(QStringLiteral(
            "insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, packaging, weight)"
            " select 'N' || i, r, '货物' || r, r * 2, '纸箱', r * 1.25 from generate_series(1, 10000) i, generate_series(1, 3) r")).Run();
        // Only central's last error is checked, and only after both inserts.
        if (!central.LastError().IsEmpty())
            fail(central.LastError().Message);
    }
    // The cluster is stopped only after both server connections have closed.
    ~Fixture()
    {
        central.Close();
        empty.Close();
        QProcess::execute(QStringLiteral(ORVEL_PG_SCRIPT), {QStringLiteral("stop"), dir.filePath(QStringLiteral("cluster.info"))});
    }

    static void fail(const QString& message)
    {
        std::cerr << message.toStdString() << std::endl;
        std::exit(1);
    }
    static void create(Database& db, const ConnectionSettings& where)
    {
        ErrorInfo error;
        if (!OfficeDatabase::Create(db, where, true, {}, &error))
            fail(error.Message);
    }
    // The central schema is the office schema with CentralSchema::Upgrade applied on top of it.
    // The list of applied steps is not used.
    static void createCentral(Database& db, const ConnectionSettings& where)
    {
        create(db, where);
        QStringList applied;
        ErrorInfo error;
        if (!CentralSchema::Upgrade(db, &applied, &error))
            fail(error.Message);
    }
    // Both tables are emptied between iterations while timing is paused, so only the copy or sync
    // is measured.
    static void clear(Database& db)
    {
        db.Execute(QStringLiteral("delete from cnote")).Run();
        db.Execute(QStringLiteral("delete from cnoteMx")).Run();
    }
};

// The fixture is built on the first call, before any timed loop starts, and then shared by every
// benchmark.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Every row of table from source into target.
void copyTable(Database& source, Database& target, const QString& table)
{
    ErrorInfo error;
    if (!BulkCopy(source, QStringLiteral("select * from ") + table, target, table, &error))
        Fixture::fail(error.Message);
}

// Any result other than 10 000 notes and 30 000 lines marks the run as skipped.
void Import(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::clear(f.local);
        state.ResumeTiming();
        const SyncReport report = NoteImport(f.central, f.local).Run(kFrom, kTo, QStringLiteral("bench"), kTo);
        if (!report.ok || report.notes != 10000 || report.lines != 30000)
            state.SkipWithError(report.error.toUtf8().constData());
    }
}

void BulkCopyIn(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::clear(f.local);
        state.ResumeTiming();
        DbTransaction transaction(f.local);
        copyTable(f.central, f.local, QStringLiteral("cnote"));
        copyTable(f.central, f.local, QStringLiteral("cnoteMx"));
        transaction.Commit();
    }
}

// Upload reads the notes that Import left in local.
void Upload(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::clear(f.empty);
        state.ResumeTiming();
        const SyncReport report = NoteUpload(f.local, f.empty).Run(kFrom, kTo);
        if (!report.ok || report.notes != 10000 || report.lines != 30000)
            state.SkipWithError(report.error.toUtf8().constData());
    }
}

void BulkCopyOut(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::clear(f.empty);
        state.ResumeTiming();
        DbTransaction transaction(f.empty);
        copyTable(f.local, f.empty, QStringLiteral("cnote"));
        copyTable(f.local, f.empty, QStringLiteral("cnoteMx"));
        transaction.Commit();
    }
}

// The office holds the imported notes before the uploads run.
BENCHMARK(BulkCopyIn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BulkCopyOut)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Upload)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
