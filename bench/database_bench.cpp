// The Database object against the same work done directly with QSqlQuery, on SQLite: bound
// inserts in one transaction (ours prepares each statement, the direct one prepares once) and reads.
// Run: build/bench/database_bench  (compare Ours/* with Direct/* of the same run).
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
// Five placeholders, matched in order by the five values that values(i) returns.
const QString kInsert = QStringLiteral("insert into cnote (cnoteID, cnoteNumber, fromName, cnoteDate, yuanfee) values (?, ?, ?, ?, ?)");

struct Fixture {
    QTemporaryDir dir;
    Database db;

    Fixture()
    {
        const QString file = dir.filePath(QStringLiteral("bench.db"));
        // Opening the file write-only creates it empty before the connection opens it.
        QFile(file).open(QIODevice::WriteOnly);
        db.OpenConnection(ConnectionSettings::Sqlite(file));
        db.Execute(QStringLiteral("create table cnote (cnoteID integer primary key, cnoteNumber varchar(30), "
                                  "fromName varchar(100), cnoteDate date, yuanfee float)"), 1).Run();
    }

    // The QSqlDatabase registered under our connection name, fetched with open = false, so the
    // direct benchmarks run on the same SQLite connection and file.
    QSqlDatabase direct() const { return QSqlDatabase::database(db.ConnectionName(), false); }

    void reset() { db.Execute(QStringLiteral("delete from cnote"), 1).Run(); }

    // Empties the table and writes kRows rows in one transaction, so both read benchmarks see the
    // same 10 000 rows.
    void fill()
    {
        reset();
        DbTransaction transaction(db);
        for (int i = 0; i < kRows; ++i)
            db.Execute(kInsert, values(i)).Run();
        transaction.Commit();
    }

    QVariantList values(int i) const
    {
        // Row 42 gives id 42, number "202601042", a name with an apostrophe (bound, so it needs no
        // quoting), the date as db.DateValue renders it, and yuanfee 63.
        return {i, QStringLiteral("2026010") + QString::number(i), QStringLiteral("华联商贸'有限公司"), db.DateValue(QDate(2026, 1, 5)),
                i * 1.5};
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const QString kSelect = QStringLiteral("select cnoteID, cnoteNumber, fromName, cnoteDate, yuanfee from cnote order by cnoteID");

void Ours_Recordset10k(benchmark::State& state)
{
    Fixture& f = fixture();
    // The fill is done before the loop and is not part of the timing.
    f.fill();
    for (auto _ : state) {
        double sum = 0;
        DbRecordset rs = f.db.Execute(kSelect, 1).Recordset();
        for (; !rs.Eof(); rs.MoveNext()) {
            sum += rs.Field(QStringLiteral("yuanfee")).toDouble();
            // DoNotOptimize on the converted text keeps each row's read and conversion in the
            // timed work; sum does the same for the numbers.
            benchmark::DoNotOptimize(rs.Field(QStringLiteral("fromName")).toString());
        }
        rs.Close();
        benchmark::DoNotOptimize(sum);
    }
}

void Direct_Recordset10k(benchmark::State& state)
{
    Fixture& f = fixture();
    f.fill();
    for (auto _ : state) {
        double sum = 0;
        QSqlQuery q(f.direct());
        q.setForwardOnly(true);
        q.exec(kSelect);
        while (q.next()) {
            sum += q.value(QStringLiteral("yuanfee")).toDouble();
            benchmark::DoNotOptimize(q.value(QStringLiteral("fromName")).toString());
        }
        // finish releases the result set before the next iteration opens a new query.
        q.finish();
        benchmark::DoNotOptimize(sum);
    }
}

void Ours_Insert10kInOneTransaction(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Emptying the table is untimed, so each iteration times only the 10 000 inserts and the
        // commit.
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        DbTransaction transaction(f.db);
        for (int i = 0; i < kRows; ++i)
            f.db.Execute(kInsert, f.values(i)).Run();
        transaction.Commit();
    }
}

void Direct_Insert10kInOneTransaction(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        QSqlDatabase db = f.direct();
        db.transaction();
        QSqlQuery q(db);
        // Prepared once, then rebound and executed for every row.
        q.prepare(kInsert);
        for (int i = 0; i < kRows; ++i) {
            const QVariantList values = f.values(i);
            for (int v = 0; v < values.size(); ++v)
                q.bindValue(v, values.at(v));
            q.exec();
        }
        db.commit();
    }
}

BENCHMARK(Ours_Recordset10k)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct_Recordset10k)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Insert10kInOneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct_Insert10kInOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
