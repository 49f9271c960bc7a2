// The receivables list on an office of 100 000 demo notes (dates over the year up to
// 2026-03-15): one month against one plain query fetching the same notes with their goods
// lines, and the whole year with a layout of subtotals per destination. The same for the list of
// collected goods money (every state) against one plain query of its rows.
// Run: build/bench/report_bench  (a SQLite office in a temporary folder; ORVEL_BENCH_NOTES sets
// another number of notes, e.g. 1000000 with --benchmark_filter=Money). With
// ORVEL_BENCH_PG="host=127.0.0.1 port=5432 dbname=bench user=orvel [password=...]" the same
// benchmarks run on that PostgreSQL database too; its office tables are dropped and recreated.
// peak_rss_mb: the process's peak resident memory during the benchmark.
#include "modules/cnote/lists/JourneyList.h"
#include "modules/cnote/lists/RPT_DSHKQD.h"
#include "modules/reports/components/RPT_YSKQD.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/settings/SettingsFile.h"
#include "platform/system/AppSystem.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

const int kNotes = qEnvironmentVariableIsSet("ORVEL_BENCH_NOTES") ? qEnvironmentVariableIntValue("ORVEL_BENCH_NOTES") : 100000;

// "key=value key=value" of ORVEL_BENCH_PG; an empty driver when the variable is not set.
ConnectionSettings serverSettings()
{
    ConnectionSettings settings;
    const QString text = qEnvironmentVariable("ORVEL_BENCH_PG");
    if (text.trimmed().isEmpty())
        return settings;
    settings.driver = QStringLiteral("pgsql");
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            settings.host = value;
        else if (key == QLatin1String("port"))
            settings.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            settings.name = value;
        else if (key == QLatin1String("user"))
            settings.user = value;
        else if (key == QLatin1String("password"))
            settings.password = value;
    }
    return settings;
}

struct Office {
    QTemporaryDir dir;
    Database db;
    AppSystem system;

    explicit Office(bool server)
    {
        const ConnectionSettings where = server ? serverSettings() : ConnectionSettings::Sqlite(dir.filePath(QStringLiteral("office.db")));
        ErrorInfo error;
        if (!OfficeDatabase::Create(db, where, true, {}, &error)
            || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error)
            || !DemoNotes::Generate(db, kNotes, 7, QDate(2026, 3, 15), &error) || !system.Init(&db, 0))
            qFatal("office database: %s", qPrintable(error.Message));
        // The server plans with statistics, as an office that has run a while has them.
        if (server && !db.Execute(QStringLiteral("analyze")).Run())
            qFatal("analyze: %s", qPrintable(db.LastError().Message));
        system.AppInfo().UserName = QStringLiteral("admin");
        system.AppInfo().OperationDate = QDate(2026, 3, 15);
        system.AppInfo().AppPath = dir.path();
    }
};

Office& office(bool server)
{
    static std::map<bool, std::unique_ptr<Office>> offices;
    std::unique_ptr<Office>& o = offices[server];
    if (!o)
        o = std::make_unique<Office>(server);
    return *o;
}

// Starts a new peak of the resident memory (Linux: "5" to clear_refs resets VmHWM).
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// A layout grouping by 到站 with totals of 件数, 重量, 运费, 直送费 and 欠款.
QString subtotalLayout(Office& o)
{
    const QString path = o.dir.filePath(QStringLiteral("receivables.txt"));
    SettingsFile file;
    file.Open(path);
    file.WriteString(QStringLiteral("VsIsSort"), QStringLiteral("VsCol2"), QStringLiteral("1"));
    file.WriteString(QStringLiteral("VsIsGroupOn"), QStringLiteral("VsCol2"), QStringLiteral("1"));
    for (int col : {4, 6, 7, 8, 9})
        file.WriteString(QStringLiteral("VsIsTotalOn"), QStringLiteral("VsCol%1").arg(col), QStringLiteral("1"));
    file.Flush();
    return path;
}

void Refresh(benchmark::State& state, Office& o, const QString& from, const QString& to, bool withLayout)
{
    RPT_YSKQD report;
    report.Init(&o.system, StandardData::kReceivablesReport);
    if (withLayout)
        report.DoGetFormStatus(subtotalLayout(o));
    report.Box(3)->SetText(from);
    report.Box(4)->SetText(to);
    resetPeakResident();
    for (auto _ : state) {
        if (!report.Refresh())
            state.SkipWithError("refresh failed");
    }
    state.counters["rows"] = report.Grid()->Grid().Rows();
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void ReceivablesMonth(benchmark::State& state, bool server)
{
    Refresh(state, office(server), QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"), false);
}

void ReceivablesYearWithSubtotals(benchmark::State& state, bool server)
{
    Refresh(state, office(server), QStringLiteral("2025-03-15"), QStringLiteral("2026-03-15"), true);
}

// The same notes and their goods lines through one plain query, every field read.
void PlainQueryMonth(benchmark::State& state, bool server)
{
    QSqlDatabase connection = QSqlDatabase::database(office(server).db.ConnectionName());
    qint64 fields = 0;
    resetPeakResident();
    for (auto _ : state) {
        QSqlQuery query(connection);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral(
            "select c.cnoteDate, c.cnoteNumber, c.endway, c.yuanfee, c.zhisongfee, c.quankuan, c.signhd, c.progid, c.cnoteID, "
            "m.goods, m.piece, m.packaging, m.weight, m.bulkfactor from cnote c left join cnoteMx m on m.cnoteNumber=c.cnoteNumber "
            "where c.cnoteDate>=? and c.cnoteDate<=? order by c.cnoteNumber, m.rowIndex"));
        query.addBindValue(QDate(2026, 2, 1));
        query.addBindValue(QDate(2026, 2, 28));
        if (!query.exec())
            state.SkipWithError("query failed");
        while (query.next()) {
            for (int f = 0; f < 14; ++f)
                fields += query.value(f).isNull() ? 0 : 1;
        }
    }
    state.counters["fields"] = double(fields) / double(state.iterations());
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void MoneyListMonth(benchmark::State& state, bool server)
{
    Office& o = office(server);
    RPT_DSHKQD report;
    report.Init(&o.system, StandardData::kMoneyList);
    report.Box(JourneyList::kFrom)->SetText(QStringLiteral("2026-02-01"));
    report.Box(JourneyList::kTo)->SetText(QStringLiteral("2026-02-28"));
    resetPeakResident();
    for (auto _ : state) {
        if (!report.Refresh())
            state.SkipWithError("refresh failed");
    }
    state.counters["rows"] = report.Grid()->Grid().Rows();
    state.counters["peak_rss_mb"] = peakResidentMb();
}

// The rows of the money list for the month through one plain query, every field read.
void PlainMoneyQueryMonth(benchmark::State& state, bool server)
{
    QSqlDatabase connection = QSqlDatabase::database(office(server).db.ConnectionName());
    qint64 rows = 0;
    resetPeakResident();
    for (auto _ : state) {
        QSqlQuery query(connection);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral(
            "select c.fromName, c.cnoteNumber, c.cnoteDate, c.endway, c.toName, c.tohuokuan, c.collected, c.moneystate, c.remitid, "
            "substr(r.remittime,1,10), p.fee, p.paid, c.version, c.progid, c.cnoteID from cnote c "
            "left join cnote_remit r on r.remitid=c.remitid left join cnote_payout p on p.cnoteID=c.cnoteID and p.undone=0 "
            "where c.moneystate in ('待收','已收','已汇回','已付') and c.cnoteDate>=? and c.cnoteDate<=? and c.tohuokuan>0 "
            "order by c.fromName, c.cnoteNumber"));
        query.addBindValue(QDate(2026, 2, 1));
        query.addBindValue(QDate(2026, 2, 28));
        if (!query.exec())
            state.SkipWithError("query failed");
        while (query.next()) {
            for (int f = 0; f < 15; ++f)
                benchmark::DoNotOptimize(query.value(f));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void registerOn(bool server)
{
    const std::string engine = server ? "/pgsql" : "/sqlite";
    benchmark::RegisterBenchmark(("PlainQueryMonth" + engine).c_str(), PlainQueryMonth, server)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ReceivablesMonth" + engine).c_str(), ReceivablesMonth, server)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PlainMoneyQueryMonth" + engine).c_str(), PlainMoneyQueryMonth, server)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("MoneyListMonth" + engine).c_str(), MoneyListMonth, server)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ReceivablesYearWithSubtotals" + engine).c_str(), ReceivablesYearWithSubtotals, server)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

const bool registered = [] {
    registerOn(false);
    if (!serverSettings().driver.isEmpty())
        registerOn(true);
    return true;
}();

}  // namespace
