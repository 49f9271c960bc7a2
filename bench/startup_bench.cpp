// Start-up from the login's OK to the workbench painted with its alert window, on SQLite office
// databases of 10 000 and 3 000 000 demo notes, with the program's own windows and components;
// only the login is scripted. Each office is built once into the temporary folder
// (orvel-startup-bench/<notes>, about 80 s for a million notes) and reused by later runs.
// AlertList times the alert list alone on the same offices.
// Run: build/bench/startup_bench  (the time per iteration is the start-up time).
#include "hosts/AlertHost.h"
#include "platform/component/ComponentSystem.h"
#include "platform/database/Database.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "shell/startup/ShellWindows.h"
#include "shell/startup/bMain.h"
#include "shell/workbench/frmMain.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

const QString kPassword = QStringLiteral("secret");

// The program folder of an office of the given size: configuration, registry, settings, database.
QString officeFolder(int notes)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("orvel-startup-bench/%1").arg(notes));
    const QString ready = folder + QStringLiteral("/ready");
    if (QFile::exists(ready))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/data"));
    Database db;
    ErrorInfo error;
    if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(folder + QStringLiteral("/data/office.db")), true, {}, &error)
        || !StandardData::Fill(db, QStringLiteral("admin"), kPassword, &error)
        || !DemoNotes::Generate(db, notes, 7, QDate::currentDate(), &error))
        qFatal("office database: %s", qPrintable(error.Message));
    QFile config(folder + QStringLiteral("/OrvelMain.exe.Config"));
    if (!config.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(config.fileName()));
    config.write("<?xml version=\"1.0\"?><configuration><database driver=\"jet\" file=\"data/office.db\"/>"
                 "<system><caption>startup-bench</caption></system></configuration>");
    config.close();
    QFile(ready).open(QIODevice::WriteOnly);
    return folder;
}

void useOffice(const QString& folder)
{
    qputenv("ORVEL_REGISTRY_DIR", (folder + QStringLiteral("/registry")).toUtf8());
    qputenv("ORVEL_SETTINGS_DIR", (folder + QStringLiteral("/settings")).toUtf8());
    ComponentSystem components(folder);
    for (const QString& library : {QStringLiteral(ORVEL_PLATFORM_FILE), QStringLiteral(ORVEL_BIN_DIR "/OrvelEdit.so"),
                                   QStringLiteral(ORVEL_BIN_DIR "/CNOTE.so")}) {
        if (!components.Register(library))
            qFatal("%s", qPrintable(components.LastError().Message));
    }
}

// The program's windows; the login is answered at once, as an operator pressing OK would, and
// the clock starts when it has been accepted.
class ScriptedLoginWindows : public ShellWindows {
public:
    void RunLogin(bMain& main) override
    {
        LoginSession& session = *main.Login();
        session.SetUserName(QStringLiteral("admin"));
        if (!session.CheckPassword(kPassword))
            qFatal("login refused");
        AppInfoData& info = main.System()->AppInfo();
        info.OperationDate = QDate::currentDate();
        info.UserID = session.UserID();
        info.UserName = session.UserName();
        loggedIn.start();
    }
    QElapsedTimer loggedIn;
};

void Startup(benchmark::State& state)
{
    const QString folder = officeFolder(int(state.range(0)));
    useOffice(folder);
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        ScriptedLoginWindows windows;
        bMain program(windows, dialogs, folder, QStringLiteral("OrvelMain"));
        if (!program.Main())
            qFatal("start-up gave up");
        QCoreApplication::processEvents();  // the workbench and the alert window paint
        state.SetIterationTime(double(windows.loggedIn.nsecsElapsed()) / 1e9);
        windows.Workbench()->close();
        // Counts still read in the background end before the next start-up.
        QThreadPool::globalInstance()->waitForDone();
    }
    if (!dialogs.Requests().isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("message: ") + dialogs.Requests().first().text));
}

void AlertList(benchmark::State& state)
{
    const QString folder = officeFolder(int(state.range(0)));
    Database db;
    AppSystem system;
    if (!db.OpenConnection(ConnectionSettings::Sqlite(folder + QStringLiteral("/data/office.db"))) || !system.Init(&db, 0))
        qFatal("cannot open the office of %s", qPrintable(folder));
    // The administrator may open every program, so every section reads its notes.
    system.AppInfo().UserID = db.Execute(QStringLiteral("select userid from xt_user where username='admin'"), 1).Value().toString();
    system.AppInfo().OperationDate = QDate::currentDate();
    for (auto _ : state) {
        AlertHost host;
        if (!host.Py_Init(&system, nullptr, 0, {}))
            qFatal("alert list: %s", qPrintable(host.LastError().Message));
        host.show();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(AlertList)->Arg(10000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Startup)->Arg(10000)->Arg(3000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
