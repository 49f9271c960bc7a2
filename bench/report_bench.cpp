// The receivables list on a SQLite office of 100 000 demo notes (dates over the year up to
// 2026-03-15): one month against one plain query fetching the same notes with their goods
// lines, and the whole year with a layout of subtotals per destination.
// Run: build/bench/report_bench  (peak_rss_mb: the process's peak resident memory so far).
#include "RPT_YSKQD.h"
#include "controls/kvTxt_S.h"
#include "database/Database.h"
#include "grid/FlexGrid.h"
#include "schema/DemoNotes.h"
#include "schema/OfficeDatabase.h"
#include "schema/StandardData.h"
#include "settings/SettingsFile.h"
#include "system/AppSystem.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kNotes = 100000;

struct Office {
    QTemporaryDir dir;
    Database db;
    AppSystem system;

    Office()
    {
        QString error;
        if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(dir.filePath(QStringLiteral("office.db"))), true, &error)
            || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error)
            || !DemoNotes::Generate(db, kNotes, 7, QDate(2026, 3, 15), &error) || !system.Init(&db, 0))
            qFatal("office database: %s", qPrintable(error));
        system.AppInfo().UserName = QStringLiteral("admin");
        system.AppInfo().OperationDate = QDate(2026, 3, 15);
        system.AppInfo().AppPath = dir.path();
    }
};

Office& office()
{
    static Office o;
    return o;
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
QString subtotalLayout()
{
    const QString path = office().dir.filePath(QStringLiteral("receivables.txt"));
    SettingsFile file;
    file.Open(path);
    file.WriteString(QStringLiteral("VsIsSort"), QStringLiteral("VsCol2"), QStringLiteral("1"));
    file.WriteString(QStringLiteral("VsIsGroupOn"), QStringLiteral("VsCol2"), QStringLiteral("1"));
    for (int col : {4, 6, 7, 8, 9})
        file.WriteString(QStringLiteral("VsIsTotalOn"), QStringLiteral("VsCol%1").arg(col), QStringLiteral("1"));
    file.Flush();
    return path;
}

void Refresh(benchmark::State& state, const QString& from, const QString& to, const QString& layout)
{
    RPT_YSKQD report;
    report.Init(&office().system, StandardData::kReceivablesReport);
    if (!layout.isEmpty())
        report.DoGetFormStatus(layout);
    report.Box(3)->SetText(from);
    report.Box(4)->SetText(to);
    for (auto _ : state) {
        if (!report.Refresh())
            state.SkipWithError("refresh failed");
    }
    state.counters["rows"] = report.Grid()->Grid().Rows();
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void ReceivablesMonth(benchmark::State& state)
{
    Refresh(state, QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"), {});
}

void ReceivablesYearWithSubtotals(benchmark::State& state)
{
    Refresh(state, QStringLiteral("2025-03-15"), QStringLiteral("2026-03-15"), subtotalLayout());
}

// The same notes and their goods lines through one plain query, every field read.
void PlainQueryMonth(benchmark::State& state)
{
    QSqlDatabase connection = QSqlDatabase::database(office().db.ConnectionName());
    qint64 fields = 0;
    for (auto _ : state) {
        QSqlQuery query(connection);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral(
            "select c.cnoteDate, c.cnoteNumber, c.endway, c.yuanfee, c.zhisongfee, c.quankuan, c.signhd, c.progid, c.cnoteID, "
            "m.goods, m.piece, m.packaging, m.weight, m.bulkfactor from cnote c left join cnoteMx m on m.cnoteNumber=c.cnoteNumber "
            "where c.cnoteDate>=? and c.cnoteDate<=? order by c.cnoteNumber, m.rowIndex"));
        query.addBindValue(QStringLiteral("2026-02-01"));
        query.addBindValue(QStringLiteral("2026-02-28"));
        if (!query.exec())
            state.SkipWithError("query failed");
        while (query.next()) {
            for (int f = 0; f < 14; ++f)
                fields += query.value(f).isNull() ? 0 : 1;
        }
    }
    state.counters["fields"] = double(fields) / double(state.iterations());
}

}  // namespace

BENCHMARK(PlainQueryMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivablesMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivablesYearWithSubtotals)->Unit(benchmark::kMillisecond)->Iterations(3);
