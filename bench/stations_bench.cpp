// Several stations on one PostgreSQL office on loopback, each with its own connection in its own
// thread, for a fixed time: half of the saves are new notes with 5 goods lines, half change a
// stored note (freight and one goods line) of 1 000 demo notes.
// - saves per second in total, the slowest save, refused writes (another station changed the
//   note between its read and its write: the only refusals expected) and failed writes, for
//   one station alone and for --stations stations;
// - one station changing notes with the version check and without it in turn, save by save, so
//   that the load of the machine meets both alike (mean save time).
// A save is the note writer's work as the form runs it: the number (new) in its own short
// transaction, then in the note's transaction the claim (changed), number checks, header,
// goods lines and change log. The form's widgets live on the GUI thread, so
// the stations run these statements of the form's own classes directly.
// Run: build/bench/stations_bench [--seconds 30] [--stations 8]. It starts a private cluster with
// tests/pg/pg-cluster.sh, or uses ORVEL_BENCH_PG="host=… port=… dbname=… user=…" (its office
// tables are dropped and recreated).
#include "modules/cnote/forms/CnoteChangeLog.h"
#include "modules/cnote/forms/CnoteClaim.h"
#include "modules/cnote/forms/CnoteFields.h"
#include "modules/cnote/forms/CnoteRecord.h"
#include "modules/cnote/forms/CnoteStatements.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/navigation/RecordNavigator.h"
#include "platform/system/AppSystem.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

using namespace CnoteFields;

namespace {

constexpr int kProgram = 650001;
constexpr int kDemoNotes = 1000;
const QDate kToday(2026, 3, 15);

[[noreturn]] void fail(const QString& message)
{
    std::cerr << message.toStdString() << std::endl;
    std::exit(1);
}

// The private cluster, stopped at the end; or the server ORVEL_BENCH_PG names.
class Server {
public:
    Server()
    {
        const QString given = qEnvironmentVariable("ORVEL_BENCH_PG");
        if (!given.trimmed().isEmpty()) {
            m_settings.driver = QStringLiteral("pgsql");
            for (const QString& pair : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString key = pair.section(QLatin1Char('='), 0, 0);
                const QString value = pair.section(QLatin1Char('='), 1);
                if (key == QLatin1String("host"))
                    m_settings.host = value;
                else if (key == QLatin1String("port"))
                    m_settings.port = value.toInt();
                else if (key == QLatin1String("dbname"))
                    m_settings.name = value;
                else if (key == QLatin1String("user"))
                    m_settings.user = value;
                else if (key == QLatin1String("password"))
                    m_settings.password = value;
            }
            return;
        }
        m_info = m_dir.filePath(QStringLiteral("cluster.info"));
        if (QProcess::execute(QStringLiteral(ORVEL_PG_SCRIPT), {QStringLiteral("start"), m_info}) != 0)
            fail(QStringLiteral("cannot start the PostgreSQL cluster"));
        QFile file(m_info);
        file.open(QIODevice::ReadOnly);
        const QStringList parts = QString::fromUtf8(file.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_settings.driver = QStringLiteral("pgsql");
        m_settings.host = parts.value(0);
        m_settings.port = parts.value(1).toInt();
        m_settings.user = parts.value(2);
        m_settings.name = parts.value(3);
    }
    ~Server()
    {
        if (!m_info.isEmpty())
            QProcess::execute(QStringLiteral(ORVEL_PG_SCRIPT), {QStringLiteral("stop"), m_info});
    }
    const ConnectionSettings& Settings() const { return m_settings; }

private:
    QTemporaryDir m_dir;
    QString m_info;
    ConnectionSettings m_settings;
};

struct Counts {
    qint64 saves = 0;
    qint64 refused = 0;
    qint64 failed = 0;
    qint64 slowestNs = 0;
    qint64 totalNs = 0;

    void Add(const Counts& other)
    {
        saves += other.saves;
        refused += other.refused;
        failed += other.failed;
        slowestNs = std::max(slowestNs, other.slowestNs);
        totalNs += other.totalNs;
    }
};

// Mixed: new and changed notes in turn, with the check. Compare: changes only, with and without
// the check in turn.
enum class Work { Mixed, Compare };

// One station: its connection, session and the writer's statements.
class Station {
public:
    Station(const ConnectionSettings& where, int number) : m_random(quint32(number) * 7919u)
    {
        if (!m_db.OpenConnection(where) || !m_system.Init(&m_db, 0))
            fail(QStringLiteral("station %1: %2").arg(number).arg(m_db.LastError().Message));
        m_system.AppInfo().UserName = QStringLiteral("站%1").arg(number);
        m_system.AppInfo().OperationDate = kToday;
        m_navigator.Bind(&m_db);
    }

    // The counts of the saves with the check, and of those without it.
    std::array<Counts, 2> Run(qint64 untilMs, const QElapsedTimer& clock, Work work)
    {
        std::array<Counts, 2> both;
        for (int round = 0; clock.elapsed() < untilMs; ++round) {
            const bool check = work == Work::Mixed || round % 2 == 0;
            Counts& counts = both[check ? 0 : 1];
            QElapsedTimer timer;
            timer.start();
            const Result result = work == Work::Mixed && round % 2 == 0 ? saveNew() : saveChange(check);
            const qint64 ns = timer.nsecsElapsed();
            counts.saves += result == Result::Stored;
            counts.refused += result == Result::Refused;
            counts.failed += result == Result::Failed;
            counts.slowestNs = std::max(counts.slowestNs, ns);
            counts.totalNs += ns;
            if (result == Result::Failed && m_errors++ < 3)
                std::cerr << "failed: " << m_db.TakeError().Message.toStdString() << std::endl;
            m_db.ClearError();
        }
        return both;
    }

private:
    enum class Result { Stored, Refused, Failed };

    Result saveNew()
    {
        CnoteEntry entry;
        entry.texts[NoteDate] = entry.texts[MakeDate] = kToday.toString(Qt::ISODate);
        entry.texts[FromName] = m_system.AppInfo().UserName;
        entry.texts[Freight] = entry.texts[Subtotal] = QString::number(m_random() % 500 + 1);
        entry.texts[Maker] = m_system.AppInfo().UserName;
        for (int line = 1; line <= 5; ++line)
            entry.goods.append({QString::number(line), QStringLiteral("货物%1").arg(line), QStringLiteral("2"), QStringLiteral("箱"),
                                QStringLiteral("10.5"), QStringLiteral("0.1"), QStringLiteral("0"), QStringLiteral("10.5")});
        QString number;
        if (!m_system.NextNumber(kProgram, kToday, &number, false))
            return Result::Failed;
        entry.texts[Number] = number;
        const Result result = insertNew(entry);
        if (result != Result::Stored)
            m_system.ReleaseNumber(kProgram, kToday, number);
        return result;
    }

    Result insertNew(const CnoteEntry& entry)
    {
        DbTransaction transaction(m_db);
        qint64 id = 0;
        const CnoteStatements sql(m_db, entry);
        if (!transaction.IsOpen() || hasRow(CnoteStatements::DuplicateForNew(entry.text(Number)))
            || !m_navigator.NewID(QStringLiteral("cnote"), QStringLiteral("cnoteID"), &id).isEmpty() || !run(sql.Insert(id, kProgram)))
            return Result::Failed;
        return finish(transaction, sql, ChangeLog::kNew, id, CnoteEntry{});
    }

    Result saveChange(bool check)
    {
        const qint64 id = qint64(m_random() % kDemoNotes) + 1;
        // What the form loaded: the note and its version.
        const int version = m_db.Execute(QStringLiteral("select version from cnote where cnoteID=?"), {id}).Value().toInt();
        std::optional<CnoteEntry> entry = CnoteRecord::Read(m_db, id);
        if (!entry)
            return Result::Failed;
        entry->texts[Freight] = entry->texts[Subtotal] = QString::number(m_random() % 500 + 1);
        if (!entry->goods.isEmpty())
            entry->goods[0][2] = QString::number(m_random() % 9 + 1);
        DbTransaction transaction(m_db);
        if (!transaction.IsOpen())
            return Result::Failed;
        if (check) {
            const CnoteClaim::Outcome claim = CnoteClaim::Claim(m_db, id, version);
            if (claim != CnoteClaim::Outcome::Claimed)
                return claim == CnoteClaim::Outcome::ChangedMeanwhile ? Result::Refused : Result::Failed;
        }
        const CnoteStatements sql(m_db, *entry);
        const std::optional<CnoteEntry> before = CnoteRecord::Read(m_db, id);
        const BoundSql stored = CnoteStatements::StoredNumber(id);
        if (!before || hasRow(sql.DuplicateWhenChanging(id)) || m_db.Execute(stored.Text, stored.Values).Value().toString() != entry->text(Number)
            || !run(sql.Update(id)))
            return Result::Failed;
        return finish(transaction, sql, ChangeLog::kChange, id, *before);
    }

    Result finish(DbTransaction& transaction, const CnoteStatements& sql, const QString& action, qint64 id, const CnoteEntry& before)
    {
        if (!run(sql.RemoveGoods()))
            return Result::Failed;
        for (const CnoteEntry::GoodsLine& line : sql.Entry().goods) {
            if (!run(sql.InsertGoods(line)))
                return Result::Failed;
        }
        if (!CnoteChangeLog::Write(m_system, action, kProgram, id, before) || !transaction.Commit())
            return Result::Failed;
        return Result::Stored;
    }

    bool run(const BoundSql& statement) { return m_db.Execute(statement.Text, statement.Values).Run(); }
    bool hasRow(const BoundSql& statement)
    {
        DbRecordset rows = m_db.Execute(statement.Text, statement.Values).Recordset();
        const bool found = !rows.Eof();
        rows.Close();
        return found;
    }

    Database m_db;
    AppSystem m_system;
    RecordNavigator m_navigator;
    std::mt19937 m_random;
    int m_errors = 0;
};

// stations threads for seconds; each opens its own connection before the clock starts. The
// counts of the saves with the check, and of those without it.
std::array<Counts, 2> runStations(const ConnectionSettings& where, int stations, double seconds, Work work)
{
    std::vector<std::array<Counts, 2>> results(static_cast<size_t>(stations));
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    QElapsedTimer clock;
    for (int i = 0; i < stations; ++i) {
        threads.emplace_back([&, i] {
            Station station(where, i + 1);
            ++ready;
            while (!go)
                std::this_thread::yield();
            results[size_t(i)] = station.Run(qint64(seconds * 1000), clock, work);
        });
    }
    while (ready < stations)
        std::this_thread::yield();
    clock.start();
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    std::array<Counts, 2> total;
    for (const std::array<Counts, 2>& counts : results) {
        total[0].Add(counts[0]);
        total[1].Add(counts[1]);
    }
    return total;
}

void report(const char* what, const Counts& counts, double seconds)
{
    std::printf("%-34s saves/s %8.1f  saves %7lld  slowest %7.1f ms  mean %6.2f ms  refused %4lld  failed %4lld\n", what,
                double(counts.saves) / seconds, static_cast<long long>(counts.saves), double(counts.slowestNs) / 1e6,
                counts.saves + counts.refused + counts.failed > 0 ? double(counts.totalNs) / 1e6 / double(counts.saves + counts.refused + counts.failed) : 0.0,
                static_cast<long long>(counts.refused), static_cast<long long>(counts.failed));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stations saving notes at once on one PostgreSQL office."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Duration of each run."), QStringLiteral("s"), QStringLiteral("30")});
    parser.addOption({QStringLiteral("stations"), QStringLiteral("Stations of the busy run."), QStringLiteral("n"), QStringLiteral("8")});
    parser.process(app);
    const double seconds = parser.value(QStringLiteral("seconds")).toDouble();
    const int stations = parser.value(QStringLiteral("stations")).toInt();
    if (seconds <= 0 || stations < 1)
        fail(QStringLiteral("--seconds and --stations must be positive"));

    Server server;
    {
        Database db;
        ErrorInfo error;
        if (!OfficeDatabase::Create(db, server.Settings(), true, {}, &error) || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error)
            || !DemoNotes::Generate(db, kDemoNotes, 7, kToday, &error))
            fail(error.Message);
    }
    const Counts one = runStations(server.Settings(), 1, seconds, Work::Mixed)[0];
    report("1 station, new + changed notes", one, seconds);
    const Counts many = runStations(server.Settings(), stations, seconds, Work::Mixed)[0];
    report(qPrintable(QStringLiteral("%1 stations, new + changed notes").arg(stations)), many, seconds);
    std::printf("%d stations / 1 station: %.2fx\n", stations, double(many.saves) / double(std::max<qint64>(one.saves, 1)));

    const std::array<Counts, 2> compared = runStations(server.Settings(), 1, seconds, Work::Compare);
    const Counts& with = compared[0];
    const Counts& without = compared[1];
    report("1 station, changes with the check", with, seconds);
    report("1 station, changes without it", without, seconds);
    const double meanWith = double(with.totalNs) / double(std::max<qint64>(with.saves, 1));
    const double meanWithout = double(without.totalNs) / double(std::max<qint64>(without.saves, 1));
    std::printf("save with the check / without: %.3fx\n", meanWith / meanWithout);
    return 0;
}
