// The main function of the benchmarks that need widgets: one QApplication, offscreen unless a
// platform is chosen, around Google Benchmark's run.
#include "platform/dialogs/DialogService.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A message box nobody answers would stop the run for good: a benchmark that asks one ends
// with its text instead. Benchmarks that expect questions install their own ScriptedDialogs.
class NoDialogs : public DialogService {
public:
    DialogAnswer Ask(const DialogRequest& request) override
    {
        qFatal("unexpected message box: %s", qPrintable(request.text));
    }
    QString AskSaveFile(const SaveFileRequest& request) override
    {
        qFatal("unexpected save-file question: %s", qPrintable(request.title));
    }
    std::optional<QString> AskText(const TextRequest& request) override
    {
        qFatal("unexpected text question: %s", qPrintable(request.title));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NoDialogs noDialogs;
    DialogService::Install(&noDialogs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DialogService::Install(nullptr);
    return 0;
}
