// Dispatch of a handover list of 500 notes on one vehicle, on a SQLite office of 1 000 000 demo
// notes: each iteration loads the next 500 notes still at 开单 (ids and versions, not timed) and
// dispatches them in one transaction (timed): claims, state checks, the vehicle record, the
// note updates and 500 journal records. The counter notes_per_s is the notes dispatched a second.
// Run: build/bench/journey_bench  (ORVEL_BENCH_NOTES=n for another office size; the office is
// generated at the start, which takes a few minutes for 1 000 000 notes).
#include "modules/cnote/journey/CnoteJourney.h"
#include "DemoOffice.h"
#include "SharedUntilExit.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNoteProgram = 650001;
constexpr int kList = 500;

struct Office : DemoOffice {
    Office()
    {
        db.Execute(QStringLiteral("analyze")).Run();
        system.AppInfo().UserID = db.Execute(QStringLiteral("select userid from xt_user where username='admin'")).Value().toString();
        system.AppInfo().UserName = QStringLiteral("admin");
        system.AppInfo().OperationDate = QDate(2026, 12, 12);
    }

    // The next list of notes not dispatched yet, as a handover list loads them.
    QList<CnoteJourney::NoteRef> nextList()
    {
        QList<CnoteJourney::NoteRef> list;
        for (const QVariantList& row :
             db.Execute(QStringLiteral("select top 500 cnoteID, version from cnote where journey='开单' order by cnoteDate desc, cnoteID"))
                 .Recordset()
                 .GetRows())
            list.append({row.value(0).toLongLong(), row.value(1).toInt()});
        return list;
    }
};

void DispatchHandoverList(benchmark::State& state)
{
    Office& office = SharedUntilExit<Office>();
    CnoteJourney journey(office.system, kNoteProgram);
    const CnoteJourney::Vehicle vehicle{QStringLiteral("京A12345"), QStringLiteral("张师傅"), QStringLiteral("13800000000"),
                                        QDateTime(QDate(2026, 12, 12), QTime(8, 30))};
    for (auto _ : state) {
        state.PauseTiming();
        const QList<CnoteJourney::NoteRef> list = office.nextList();
        if (list.size() != kList)
            state.SkipWithError("not enough notes left to dispatch");
        state.ResumeTiming();
        if (!journey.Dispatch(list, vehicle))
            state.SkipWithError(qPrintable(journey.LastError().Message));
    }
    state.counters["notes_per_s"] = benchmark::Counter(double(state.iterations()) * kList, benchmark::Counter::kIsRate);
}

BENCHMARK(DispatchHandoverList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
