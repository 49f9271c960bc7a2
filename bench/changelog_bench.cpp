// The change log on SQLite office databases.
// - SaveChangedNote: a changed note with 10 goods lines saved through the form, with the log
//   (arg 1) and with the log rows dropped by triggers (arg 0): the log may cost at most 1.5x.
// - History / HistoryView: the 1 000 records of one note read (and shown in the view) on an
//   office of 1 000 000 notes, each with its own record: under 50 ms.
// Run: build/bench/changelog_bench
#include "SharedUntilExit.h"
#include "hosts/ChangeHistoryView.h"
#include "modules/cnote/forms/CNOTE_S.h"
#include "platform/changelog/ChangeLog.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/system/AppSystem.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// kHistoryNote is 500 000, a note in the middle of the million ids that bigOffice writes, so its
// history has to be found among every other note's records.
constexpr int kNotes = 1000000;
constexpr int kRecords = 1000;
constexpr qint64 kHistoryNote = kNotes / 2;

// One SQLite office in its own temporary folder, with the standard data and demoNotes generated
// notes (seed 7). Any failing step ends the run through qFatal. AppInfo's user, date and path are
// set only after Init.
struct Office {
    QTemporaryDir dir;
    Database db;
    AppSystem system;

    explicit Office(int demoNotes)
    {
        ErrorInfo error;
        if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(dir.filePath(QStringLiteral("office.db"))), true, {}, &error)
            || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error)
            || !DemoNotes::Generate(db, demoNotes, 7, QDate(2026, 3, 15), &error) || !system.Init(&db, 0))
            qFatal("office database: %s", qPrintable(error.Message));
        system.AppInfo().UserName = QStringLiteral("admin");
        system.AppInfo().OperationDate = QDate(2026, 3, 15);
        system.AppInfo().AppPath = dir.path();
    }

    void run(const QString& sql)
    {
        // A failed statement ends the run with its SQL text, since a missing trigger or fill would
        // make the timings measure other work.
        if (!db.Execute(sql, 1).Run())
            qFatal("%s: %s", qPrintable(sql), qPrintable(db.LastError().Message));
    }
};

void SaveChangedNote(benchmark::State& state)
{
    Office office(1000);
    // Arg 0 adds BEFORE INSERT triggers that raise(ignore) on both log tables, so SQLite skips
    // each log row without an error while the rest of the save runs; the two args then differ only
    // by writing the log.
    if (state.range(0) == 0) {
        office.run(QStringLiteral("create trigger drop_log before insert on xt_changelog begin select raise(ignore); end"));
        office.run(QStringLiteral("create trigger drop_lines before insert on xt_changelogline begin select raise(ignore); end"));
    }
    CNOTE_S form;
    form.Init(&office.system, StandardData::kNoteProgram, 0);
    // The form is on the top note before the loop, and each iteration edits and saves that same
    // note.
    form.RecordTop();
    GridModel& grid = form.View().Grid()->Grid();
    for (auto _ : state) {
        state.PauseTiming();
        form.FileEdit();
        // Comments and quantity alternate with the parity of iterations(), so every save changes
        // the note against the previous save.
        form.View().Box(CnoteFields::Comments)->SetText(state.iterations() % 2 ? QStringLiteral("到付") : QStringLiteral("自提"));
        // A row count of FixedRows() + 10 leaves exactly ten goods lines, whatever the note held
        // before; columns 0, 1, 2 and 4 are then filled.
        grid.SetRows(grid.FixedRows() + 10);
        for (int line = 0; line < 10; ++line) {
            const int row = grid.FixedRows() + line;
            grid.SetTextMatrix(row, 0, QString::number(line + 1));
            grid.SetTextMatrix(row, 1, QStringLiteral("货物%1").arg(line));
            grid.SetTextMatrix(row, 2, QString::number(state.iterations() % 2 ? 3 : 4));
            grid.SetTextMatrix(row, 4, QStringLiteral("12.5"));
        }
        state.ResumeTiming();
        // Only the save is timed; a failed save flags the run instead of stopping it.
        if (!form.FileSave())
            state.SkipWithError("FileSave failed");
    }
    state.SetLabel(state.range(0) ? "with log" : "log rows dropped");
}

// 1 000 000 notes with one record and one line each, and kRecords records of 5 lines for one note.
Office& bigOffice()
{
    // Built on the first call and shared by History and HistoryView; SharedUntilExit keeps it
    // until Qt's exit routines run.
    std::unique_ptr<Office>& office = SharedUntilExit<std::unique_ptr<Office>>();
    if (office)
        return *office;
    office = std::make_unique<Office>(0);
    Office& o = *office;
    // A recursive CTE yielding i = 1 to %1; with %1 = 1000 it gives 1000 rows for the statement
    // that follows it.
    const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
    o.run(numbers.arg(kNotes) + QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate, fromName, yuanfee) "
                                               "select i, 650001, 'N' || i, '2026-03-15', '托运人' || (i % 5000), i % 997 from n"));
    // Note i gets record 'k' || i ('k42' for note 42) with one line, so every note has exactly one
    // history record.
    o.run(numbers.arg(kNotes) + QStringLiteral("insert into xt_changelog (logkey, progid, docid, docnumber, action, username, station, logtime) "
                                               "select 'k' || i, 650001, i, 'N' || i, '新增', 'admin', 'pc1', '2026-03-15 08:00:00' from n"));
    o.run(numbers.arg(kNotes) + QStringLiteral("insert into xt_changelogline (logkey, lineno, caption, oldvalue, newvalue) "
                                               "select 'k' || i, 1, '运费', '', '100' from n"));
    // kRecords more records, 'h1' to 'h1000', all for note kHistoryNote; with its own 'k500000'
    // record it has 1001, the count History checks.
    o.run(numbers.arg(kRecords) + QStringLiteral("insert into xt_changelog (logkey, progid, docid, docnumber, action, username, station, logtime) "
                                                 "select 'h' || i, 650001, %1, 'N%1', '修改', 'admin', 'pc2', '2026-03-16 09:00:00' from n")
                                      .arg(kHistoryNote));
    for (int line = 1; line <= 5; ++line)
        o.run(numbers.arg(kRecords) + QStringLiteral("insert into xt_changelogline (logkey, lineno, caption, oldvalue, newvalue) "
                                                     "select 'h' || i, %1, '运费', i, i + 1 from n")
                                          .arg(line));
    // ANALYZE gathers the statistics SQLite's query planner uses, once all rows are in.
    o.run(QStringLiteral("analyze"));
    return o;
}

void History(benchmark::State& state)
{
    Office& office = bigOffice();
    for (auto _ : state) {
        // Any count other than kRecords + 1 (1001) flags the run.
        const QList<ChangeEntry> entries = ChangeLog::History(office.db, StandardData::kNoteProgram, kHistoryNote);
        if (entries.size() != kRecords + 1)
            state.SkipWithError("wrong history");
        benchmark::DoNotOptimize(entries);
    }
}

void HistoryView(benchmark::State& state)
{
    Office& office = bigOffice();
    // The view is made once; each iteration times both the query and handing its entries to the
    // view.
    ChangeHistoryView view;
    for (auto _ : state)
        view.SetEntries(ChangeLog::History(office.db, StandardData::kNoteProgram, kHistoryNote));
}

// Five repetitions reported only as aggregates; SaveChangedNote runs once with each arg.
BENCHMARK(SaveChangedNote)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(History)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(HistoryView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
