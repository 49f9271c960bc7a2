// The consignment-note form on SQLite office databases of 1 000 and 100 000 demo notes:
// browsing steps and saving a note with 10 goods lines.
// Run: build/bench/cnote_bench  (compare the medians of /1000 and /100000 of each step).
#include "SharedUntilExit.h"
#include "modules/cnote/forms/CNOTE_S.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/system/AppSystem.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Holds the form for the benchmarks of one size: it is made after Init and left on the top note,
// and every benchmark of that size then drives this same form.
struct Office {
    QTemporaryDir dir;
    Database db;
    AppSystem system;
    std::unique_ptr<CNOTE_S> form;

    explicit Office(int notes)
    {
        ErrorInfo error;
        const QString file = dir.filePath(QStringLiteral("office.db"));
        if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(file), true, {}, &error)
            || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error)
            || !DemoNotes::Generate(db, notes, 7, QDate(2026, 3, 15), &error) || !system.Init(&db, 0))
            qFatal("office database: %s", qPrintable(error.Message));
        system.AppInfo().UserName = QStringLiteral("admin");
        system.AppInfo().OperationDate = QDate(2026, 3, 15);
        system.AppInfo().AppPath = dir.path();
        form = std::make_unique<CNOTE_S>();
        form->Init(&system, StandardData::kNoteProgram, 0);
        form->RecordTop();
    }
};

Office& office(int notes)
{
    // One Office per note count, made on first request and kept in the map until exit, so /1000
    // and /100000 each generate their office once for all six benchmarks.
    auto& slot = SharedUntilExit<std::map<int, std::unique_ptr<Office>>>()[notes];
    if (!slot)
        slot = std::make_unique<Office>(notes);
    return *slot;
}

// One browsing step, repeated; Next and Previous go back to the other end when they reach one.
void Browse(benchmark::State& state, bool (CNOTE_S::*step)(), bool (CNOTE_S::*restart)())
{
    // The restart before the loop starts each benchmark from a known end, whatever the previous
    // benchmark left the shared form on.
    CNOTE_S& form = *office(int(state.range(0))).form;
    (form.*restart)();
    for (auto _ : state) {
        const int before = form.GetID();
        (form.*step)();
        // An unchanged id means the step hit an end; the restart is then untimed. For Top, Bottom
        // and Refresh restart equals step, so this never fires and each iteration repeats the same
        // call.
        if (restart != step && form.GetID() == before) {
            state.PauseTiming();
            (form.*restart)();
            state.ResumeTiming();
        }
    }
}

void RecordNext(benchmark::State& state) { Browse(state, &CNOTE_S::RecordNext, &CNOTE_S::RecordTop); }
void RecordPrevious(benchmark::State& state) { Browse(state, &CNOTE_S::RecordPrevious, &CNOTE_S::RecordBottom); }
void RecordTop(benchmark::State& state) { Browse(state, &CNOTE_S::RecordTop, &CNOTE_S::RecordTop); }
void RecordBottom(benchmark::State& state) { Browse(state, &CNOTE_S::RecordBottom, &CNOTE_S::RecordBottom); }
void Refresh(benchmark::State& state) { Browse(state, &CNOTE_S::Refresh, &CNOTE_S::Refresh); }

void FileSave10Lines(benchmark::State& state)
{
    // Each iteration saves a new note, so the shared office grows by one note per iteration; this
    // benchmark is registered last, so in the default order the browsing runs see the office
    // before these notes.
    CNOTE_S& form = *office(int(state.range(0))).form;
    for (auto _ : state) {
        // Filling the new note is untimed; only FileSave is measured.
        state.PauseTiming();
        form.FileNew();
        form.View().Box(CnoteFields::FromName)->SetText(QStringLiteral("华联商贸"));
        form.View().Box(CnoteFields::Freight)->SetText(QStringLiteral("1200"));
        form.View().Box(CnoteFields::Cash)->SetText(QStringLiteral("1200"));
        GridModel& grid = form.View().Grid()->Grid();
        // FixedRows() + 10 rows give exactly ten goods lines, filled in columns 0, 1, 2 and 4.
        grid.SetRows(grid.FixedRows() + 10);
        for (int line = 0; line < 10; ++line) {
            const int row = grid.FixedRows() + line;
            grid.SetTextMatrix(row, 0, QString::number(line + 1));
            grid.SetTextMatrix(row, 1, QStringLiteral("货物%1").arg(line));
            grid.SetTextMatrix(row, 2, QStringLiteral("3"));
            grid.SetTextMatrix(row, 4, QStringLiteral("12.5"));
        }
        state.ResumeTiming();
        if (!form.FileSave())
            state.SkipWithError("FileSave failed");
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    // Each benchmark runs at 1 000 and 100 000 notes, five repetitions each, reporting only
    // aggregates.
    b->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(RecordNext)->Apply(Sizes);
BENCHMARK(RecordPrevious)->Apply(Sizes);
BENCHMARK(RecordTop)->Apply(Sizes);
BENCHMARK(RecordBottom)->Apply(Sizes);
BENCHMARK(Refresh)->Apply(Sizes);
BENCHMARK(FileSave10Lines)->Apply(Sizes);

}  // namespace
