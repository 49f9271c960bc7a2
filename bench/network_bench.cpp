// A network of branch offices and one central PostgreSQL on loopback (a private cluster the
// benchmark starts): OFFICES SQLite offices of NOTES generated notes each (about 3 goods lines a
// note) upload into the centre, PARALLEL at a time, each upload in a process of its own; then
// IMPORTERS offices import the whole network's range, each also against a plain bulk copy of the
// same rows (one prepared insert per table, one transaction). A timed command, not ctest:
//   build/bench/network_bench [--offices 50] [--notes 2000] [--parallel 2] [--importers 5]
// Prints notes per second into the centre, the slowest upload, each run's peak resident memory,
// the import and bulk-copy times, and checks that the centre holds every note exactly once.
#include "BulkCopy.h"
#include "addins/sync/core/CentralSchema.h"
#include "addins/sync/core/NoteImport.h"
#include "addins/sync/core/NoteUpload.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/system/OfficeCode.h"
#include "tests/pg/ClusterInfo.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/OfficeSchema.h"
#include "tools/schema/StandardData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A fixed reference day that the parent and every child process share, so each upload and import
// covers the same window; kFrom lies 400 days before it, and both are passed to Run as the range.
const QDate kToday(2026, 4, 2);
const QDate kFrom = kToday.addDays(-400);

// Ends the whole process with status 1 after writing to stderr; inside a child this gives a
// non-zero exit code, which runAll in the parent turns into its own failure naming the job.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    std::exit(1);
}

// With RUSAGE_SELF, getrusage reports this process's maximum resident set, which on Linux is in
// kilobytes; the parent divides it by 1024 to print MB. Each run has its own process, so the
// figure belongs to that one run alone.
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The office code comes from its 1-based index, zero-padded to at least two digits: 7 gives "O07"
// and 123 gives "O123". The same code names the SQLite file, is stored by OfficeCode::Set and
// excludes an office's own notes in a copy run.
QString code(int office)
{
    return QStringLiteral("O%1").arg(office, 2, 10, QLatin1Char('0'));
}

// One run in this process: "upload FILE", "import FILE" or "copy FILE CODE", then the server.
// Prints "seconds notes peak-kB".
int child(const QStringList& args)
{
    // The last four arguments are always the server fields that main appends, so the run-specific
    // arguments before them can differ in count: upload and import pass two, copy passes three.
    Database local;
    Database central;
    if (!local.OpenConnection(ConnectionSettings::Sqlite(args.value(1))) || !central.OpenConnection(ClusterServer(args.mid(args.size() - 4))))
        fail(QStringLiteral("cannot open the databases"));
    // The clock starts after both connections are open, so connection setup is not part of the
    // reported seconds.
    QElapsedTimer clock;
    clock.start();
    // Stays 0 for copy runs; only upload and import report a note count, taken from the
    // SyncReport.
    int notes = 0;
    if (args.value(0) == QLatin1String("copy")) {
        // Both BulkCopy calls write inside this single local transaction, which is committed once
        // after both succeed.
        DbTransaction transaction(local);
        // The same filter is used for both tables; in the second query it sits inside a subselect,
        // so the cnoteMx rows copied are those of the same cnote rows.
        const QString others = QStringLiteral(" where office <> '%1'").arg(args.value(2));  // a code of ours, not typed
        ErrorInfo error;
        // Through short-circuiting, the cnoteMx copy runs only if the cnote copy succeeded, so
        // error holds the message of whichever step failed.
        if (!BulkCopy(central, QStringLiteral("select * from cnote") + others, local, QStringLiteral("cnote"), &error)
            || !BulkCopy(central, QStringLiteral("select * from cnoteMx where cnoteNumber in (select cnoteNumber from cnote%1)").arg(others),
                         local, QStringLiteral("cnoteMx"), &error))
            fail(error.Message);
        if (!transaction.Commit())
            fail(local.TakeError().Message);
    } else {
        // Both directions use the same office file and date window: NoteUpload reads local and
        // writes central, while NoteImport reads central and writes local.
        const SyncReport report = args.value(0) == QLatin1String("upload")
                                      ? NoteUpload(local, central).Run(kFrom, kToday)
                                      : NoteImport(central, local).Run(kFrom, kToday, QStringLiteral("bench"), kToday);
        if (!report.ok)
            fail(report.error);
        notes = report.notes;
    }
    // This is the one line runAll parses: seconds with three decimals, notes and peak kB,
    // separated by spaces. Any other output counts as a failed run.
    std::printf("%.3f %d %ld\n", clock.elapsed() / 1000.0, notes, peakKb());
    return 0;
}

struct Run {
    double seconds = 0;
    int notes = 0;
    long peakKb = 0;
};

// Runs the children, at most parallel at a time; their outcomes in order.
QList<Run> runAll(const QList<QStringList>& jobs, int parallel)
{
    // Pre-sized so that each result lands at its job's own index, whatever batch the job ran in.
    QList<Run> runs(jobs.size());
    // Jobs run in batches of parallel, and a batch must finish completely before the next one
    // starts, so one slow upload holds back its batch. For example, 5 jobs with parallel 2 run as
    // {0,1}, {2,3}, {4}.
    for (qsizetype start = 0; start < jobs.size(); start += parallel) {
        QList<QProcess*> running;
        for (qsizetype i = start; i < std::min<qsizetype>(start + parallel, jobs.size()); ++i) {
            auto* p = new QProcess;
            // A child's stderr goes straight through to the parent's stderr, so a child's fail()
            // message is visible, while stdout stays captured for the result line.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same executable again with --child first, which main sends to child()
            // before any option parsing.
            p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + jobs[i]);
            running << p;
        }
        for (qsizetype i = 0; i < running.size(); ++i) {
            // A timeout of -1 means wait without limit. Processes are waited for in start order,
            // but the others in the batch keep running meanwhile.
            running[i]->waitForFinished(-1);
            const QStringList out = QString::fromUtf8(running[i]->readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The child's trailing newline stays attached to the third field, which is why that
            // field is trimmed before toLong below.
            if (running[i]->exitCode() != 0 || out.size() != 3)
                fail(QStringLiteral("run failed: ") + jobs[start + i].join(' '));
            runs[start + i] = {out[0].toDouble(), out[1].toInt(), out[2].trimmed().toLong()};
            delete running[i];
        }
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Child mode is checked before QCommandLineParser is set up, so the child's positional
    // arguments never reach the parser.
    if (args.value(0) == QLatin1String("--child"))
        return child(args.mid(1));
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("offices"), QStringLiteral("Offices."), QStringLiteral("N"), QStringLiteral("50")},
                       {QStringLiteral("notes"), QStringLiteral("Notes per office."), QStringLiteral("N"), QStringLiteral("2000")},
                       {QStringLiteral("parallel"), QStringLiteral("Uploads at a time."), QStringLiteral("N"), QStringLiteral("2")},
                       {QStringLiteral("importers"), QStringLiteral("Offices that import."), QStringLiteral("N"), QStringLiteral("5")}});
    parser.process(app);
    const int offices = parser.value(QStringLiteral("offices")).toInt();
    const int notes = parser.value(QStringLiteral("notes")).toInt();
    // At least one upload runs at a time. Importers are capped at the office count because
    // importer i reuses office i's file.
    const int parallel = std::max(1, parser.value(QStringLiteral("parallel")).toInt());
    const int importers = std::min(offices, parser.value(QStringLiteral("importers")).toInt());

    QTemporaryDir dir;
    const QString info = dir.filePath(QStringLiteral("cluster.info"));
    // The start script writes cluster.info, and its first four fields are what ClusterServer
    // takes, both here and in every child. The same script is called with stop at the end.
    if (QProcess::execute(QStringLiteral(ORVEL_PG_SCRIPT), {QStringLiteral("start"), info}) != 0)
        fail(QStringLiteral("cannot start the PostgreSQL cluster"));
    const QStringList where = ClusterInfoFields(info).mid(0, 4);
    int exitCode = 0;
    {
        ErrorInfo error;
        Database central;
        QStringList applied;
        if (!OfficeDatabase::Create(central, ClusterServer(where), true, OfficeSchema::CentralTableNames(), &error)
            || !CentralSchema::Upgrade(central, &applied, &error))
            fail(error.Message);
        QList<QStringList> uploads;
        // Offices are built one after another before the clock starts, so generating them never
        // counts toward upload time. Each office gets its index as a distinct generator seed.
        for (int i = 1; i <= offices; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1.db").arg(code(i)));
            Database db;
            if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(path), true, {}, &error) || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("pw"), &error)
                || !OfficeCode::Set(db, code(i), &error) || !DemoNotes::Generate(db, notes, quint32(i), kToday, &error))
                fail(error.Message);
            uploads << (QStringList{QStringLiteral("upload"), path} + where);
        }
        QElapsedTimer clock;
        clock.start();
        const QList<Run> up = runAll(uploads, parallel);
        // wall covers all the batches. For example, 50 offices of 2000 notes uploaded in 40 s give
        // 2500 notes/s.
        const double wall = clock.elapsed() / 1000.0;
        // The slowest office and the office with the largest peak are searched for separately and
        // need not be the same one.
        const auto slowest = std::max_element(up.begin(), up.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
        const auto biggest = std::max_element(up.begin(), up.end(), [](const Run& a, const Run& b) { return a.peakKb < b.peakKb; });
        // held counts distinct note numbers and rows counts all rows. Equal values mean no number
        // is stored twice, and both equal to offices*notes means none is missing.
        const qint64 held = central.Execute(QStringLiteral("select count(distinct cnoteNumber) from cnote")).Value().toLongLong();
        const qint64 rows = central.Execute(QStringLiteral("select count(*) from cnote")).Value().toLongLong();
        std::printf("upload: %d offices x %d notes, %d at a time: %.1f s, %.0f notes/s into the centre; slowest office %.1f s;"
                    " peak RSS per upload up to %.1f MB\n",
                    offices, notes, parallel, wall, offices * notes / wall, slowest->seconds, biggest->peakKb / 1024.0);
        std::printf("centre: %lld notes, %lld numbers (expected %d): %s\n", rows, held, offices * notes,
                    rows == held && held == qint64(offices) * notes ? "ok" : "WRONG");
        // Only this count check sets the exit code; slow timings never make the run fail.
        if (rows != held || held != qint64(offices) * notes)
            exitCode = 1;

        QList<QStringList> imports, copies;
        // The importers are offices 1 to importers, each importing into its own file. Each one
        // also gets a freshly created empty database that the bulk copy fills.
        for (int i = 1; i <= importers; ++i) {
            imports << (QStringList{QStringLiteral("import"), dir.filePath(QStringLiteral("%1.db").arg(code(i)))} + where);
            const QString copyPath = dir.filePath(QStringLiteral("copy%1.db").arg(i));
            Database db;
            if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(copyPath), true, {}, &error))
                fail(error.Message);
            copies << (QStringList{QStringLiteral("copy"), copyPath, code(i)} + where);
        }
        // All imports run one at a time, then all copies one at a time, so no run shares the
        // server with another child.
        const QList<Run> in = runAll(imports, 1);
        const QList<Run> copied = runAll(copies, 1);
        // The ratio divides import time by copy time: an import of 6 s against a copy of 2 s
        // prints 3.00x.
        for (int i = 0; i < importers; ++i)
            std::printf("import %s: %d notes in %.1f s (bulk copy %.1f s, %.2fx), peak RSS %.1f MB\n", code(i + 1).toUtf8().constData(), in[i].notes,
                        in[i].seconds, copied[i].seconds, in[i].seconds / copied[i].seconds, in[i].peakKb / 1024.0);
    }
    // The stop script's exit status is ignored; the result depends only on the count check.
    QProcess::execute(QStringLiteral(ORVEL_PG_SCRIPT), {QStringLiteral("stop"), info});
    return exitCode;
}
