// Draws any text as the markup of a navigation map page: nothing may crash, a failure is one
// message, and the page never holds more arrows or entries than the markup has elements.
#include "platform/database/Database.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/workbench/NavigationMap.h"
#include "shell/workbench/kvArrow.h"
#include "shell/workbench/kvPilot.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Page {
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    Database db;
    QWidget widget;
    NavigationMap map{db, &widget, folder.path(), [](const QString&) {}};
};

QApplication& application()
{
    static int argc = 1;
    static char name[] = "map_page_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    static Page page;
    const QString markup = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    page.dialogs.Clear();
    page.map.BuildMapPage(markup);
    const qsizetype arrows = markup.count(QStringLiteral("<arrow"));
    const qsizetype pilots = markup.count(QStringLiteral("<pilot"));
    if (page.dialogs.Requests().size() > 1 || page.map.Arrows().size() - 1 > arrows || page.map.Pilots().size() - 1 > pilots)
        std::abort();
    page.map.Clear();
    QDir(page.map.ImageFolder()).removeRecursively();
    return 0;
}
