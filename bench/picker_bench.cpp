// The shipper picker on a SQLite office of 100 000 notes with 20 000 distinct shippers:
// loading the list, one filtering step of the search box over all rows, and Validate.
// Run: build/bench/picker_bench
#include "SharedUntilExit.h"
#include "modules/cnote/picker/sel_From.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/grid/FlexGrid.h"
#include "platform/system/AppSystem.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Shippers repeat: a note's shipper is id % kShippers, so each shipper number appears on 5 notes,
// and ids that are multiples of 20 000 use shipper 0.
constexpr int kNotes = 100000;
constexpr int kShippers = 20000;

// The number is zero-padded to six digits, so 777 gives "0571-000777"; Validate below looks up
// exactly that text.
QString Phone(int shipper) { return QStringLiteral("0571-%1").arg(shipper, 6, 10, QLatin1Char('0')); }

// Because of the declaration order, dir exists before db opens a file inside it, db is open before
// system.Init, and picker is destroyed first.
struct Office {
    QTemporaryDir dir;
    Database db;
    AppSystem system;
    std::unique_ptr<sel_From> picker;

    // fill runs inside the creation chain, before system.Init. fill reports failure only through
    // db, which is why qFatal prints both error sources.
    Office()
    {
        ErrorInfo error;
        if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(dir.filePath(QStringLiteral("office.db"))), true, {}, &error)
            || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error) || !fill() || !system.Init(&db, 0))
            qFatal("office database: %s %s", qPrintable(error.Message), qPrintable(db.LastError().Message));
        system.AppInfo().AppPath = dir.path();
        picker = std::make_unique<sel_From>();
        picker->Init(&system, StandardData::kNoteProgram, QString());
        picker->DoGetFormStatus();
    }

    bool fill()
    {
        // One transaction wraps all 100 000 inserts; the result of each insert's Run is not
        // checked, only the commit.
        DbTransaction transaction(db);
        for (int id = 1; id <= kNotes; ++id) {
            const int s = id % kShippers;
            db.Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, fromName, fromAddr, fromPhone, fromLxr) "
                                      "values (?, ?, ?, ?, ?, ?, ?)"),
                       {id, StandardData::kNoteProgram, QStringLiteral("N%1").arg(id), QStringLiteral("托运单位%1号").arg(s),
                        QStringLiteral("杭州市第%1街").arg(s), Phone(s), QStringLiteral("联系人%1").arg(s)})
                .Run();
        }
        return transaction.Commit();
    }
};

Office& office()
{
    // One shared Office serves all three benchmarks, so the database is filled only once per
    // process.
    return SharedUntilExit<Office>();
}

void Refresh(benchmark::State& state)
{
    sel_From& picker = *office().picker;
    for (auto _ : state)
        picker.Refresh();
    // The reported row count leaves out the grid's first row.
    state.counters["rows"] = picker.Grid()->Grid().Rows() - 1;
}

// One step of search-as-you-type in filter mode: every row is looked at.
void FilterStep(benchmark::State& state)
{
    sel_From& picker = *office().picker;
    // The list is loaded once before timing, so each timed step filters rows that are already
    // loaded. The loop cycles through the four texts with i % 4.
    picker.Refresh();
    const QStringList steps{QStringLiteral("第1"), QStringLiteral("第12"), QStringLiteral("第123"), QStringLiteral("单位")};
    int i = 0;
    for (auto _ : state)
        picker.ApplySearch(steps.at(i++ % steps.size()), true);
}

void Validate(benchmark::State& state)
{
    sel_From& picker = *office().picker;
    const QStringList texts{Phone(777), QStringLiteral("托运单位1234号"), QStringLiteral("联系人999"), QStringLiteral("杭州市第4321街")};
    int i = 0;
    for (auto _ : state) {
        QString code, name;
        // Only the text argument changes, cycling through a phone, a name, a contact and an
        // address, each belonging to a different shipper. DoNotOptimize keeps the looked-up name
        // alive.
        picker.Validate({}, {}, {}, texts.at(i++ % texts.size()), code, name);
        benchmark::DoNotOptimize(name);
    }
}

void Options(benchmark::internal::Benchmark* b)
{
    // Each benchmark runs five times, and only the aggregate statistics are printed.
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(Refresh)->Apply(Options);
BENCHMARK(FilterStep)->Apply(Options);
BENCHMARK(Validate)->Apply(Options);

}  // namespace
