// The note form's keyboard work on a SQLite office of 1 000 000 demo notes:
// - QuickSearchKeystroke/<kind>/<n>: the result list after keystroke n of a waybill number's last
//   digits, a whole number, a telephone and name starts (a common one and a rare one);
// - KeyboardNote5Lines: a note of 5 goods lines entered by keys alone, from F2 to the save; the
//   counter slowest_key_ms is the slowest single key handler of the run.
// Run: build/bench/quick_search_bench  (ORVEL_BENCH_NOTES=n for another office size; the office
// is generated at the start, which takes a few minutes for 1 000 000 notes).
#include "DemoOffice.h"
#include "SharedUntilExit.h"
#include "modules/cnote/forms/CNOTE_S.h"
#include "modules/cnote/forms/QuickSearch.h"
#include "platform/controls/kvTxt_S.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace CnoteFields;

struct Office : DemoOffice {
    Office()
    {
        // A shipper with a handful of notes among the million.
        for (int i = 0; i < 5; ++i)
            db.Execute(QStringLiteral("update cnote set fromName = ? where cnoteID = ?"), {QStringLiteral("鑫源稀有贸易"), 1 + i * 150000}).Run();
        db.Execute(QStringLiteral("analyze")).Run();
        system.AppInfo().UserName = QStringLiteral("admin");
        system.AppInfo().OperationDate = QDate(2026, 12, 12);
        system.AppInfo().AppPath = dir.path();
    }

    QString column(const char* name, int id)
    {
        return db.Execute(QStringLiteral("select %1 from cnote where cnoteID = ?").arg(QString::fromLatin1(name)), {id}).Value().toString();
    }
};

Office& office()
{
    return SharedUntilExit<Office>();
}

enum class Kind { LastDigits, WholeNumber, Telephone, CommonName, RareName };

// What the operator types for a kind, taken from one note of the office.
QString sample(Kind kind)
{
    const int note = office().notes / 2;
    switch (kind) {
    case Kind::LastDigits: return office().column("cnoteNumber", note).right(4);
    case Kind::WholeNumber: return office().column("cnoteNumber", note);
    case Kind::Telephone: return office().column("fromPhone", note);
    case Kind::CommonName: return QStringLiteral("华联商贸");
    case Kind::RareName: return QStringLiteral("鑫源稀有");
    }
    return {};
}

// The result list after keystroke range(0) of the kind's text.
void QuickSearchKeystroke(benchmark::State& state, Kind kind)
{
    const QString typed = sample(kind).left(int(state.range(0)));
    QuickSearch quick(office().db);
    qsizetype hits = 0;
    for (auto _ : state)
        hits = quick.Find(StandardData::kNoteProgram, typed).size();
    state.SetLabel(typed.toStdString());
    state.counters["hits"] = double(hits);
}

// Sends one key to the focused widget and returns how long its handling took.
double timedKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    return double(timer.nsecsElapsed()) / 1e6;
}

double typeAndEnter(const QString& text)
{
    double slowest = 0;
    for (const QChar c : text)
        slowest = std::max(slowest, timedKey(Qt::Key_unknown, Qt::NoModifier, QString(c)));
    return std::max(slowest, timedKey(Qt::Key_Return));
}

void KeyboardNote5Lines(benchmark::State& state)
{
    Office& o = office();
    CNOTE_S form;
    form.Init(&o.system, StandardData::kNoteProgram, 0);
    form.resize(1280, 720);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        state.SkipWithError("the form's window does not become active");
    double slowest = 0;
    int keys = 0;
    for (auto _ : state) {
        form.FileNew();
        slowest = std::max(slowest, timedKey(Qt::Key_Return));
        for (const char* text : {"北京", "上海", "", "", "华联商贸有限公司", "工业路1号", "张伟", "13812345678", "东方电器厂", "商业街2号", "王芳",
                                 "13987654321"})
            slowest = std::max(slowest, typeAndEnter(QString::fromUtf8(text)));
        for (int line = 0; line < 5; ++line) {
            for (const char* cell : {"电视机", "3", "纸箱", "120.5", "0.8", "2000", "130"})
                slowest = std::max(slowest, typeAndEnter(QString::fromUtf8(cell)));
        }
        slowest = std::max(slowest, timedKey(Qt::Key_Return, Qt::ControlModifier));
        for (const char* fee : {"1200", "50", "20", "5"})
            slowest = std::max(slowest, typeAndEnter(QString::fromUtf8(fee)));
        slowest = std::max(slowest, timedKey(Qt::Key_F9));
        keys += 150;
        if (!form.FileSave())
            state.SkipWithError("the note was not saved");
    }
    state.counters["slowest_key_ms"] = slowest;
    state.counters["keys"] = keys;
}

BENCHMARK_CAPTURE(QuickSearchKeystroke, number_last_digits, Kind::LastDigits)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuickSearchKeystroke, whole_number, Kind::WholeNumber)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuickSearchKeystroke, telephone, Kind::Telephone)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuickSearchKeystroke, common_name, Kind::CommonName)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuickSearchKeystroke, rare_name, Kind::RareName)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyboardNote5Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
