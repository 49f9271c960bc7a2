// OrvelMain: runs start-up, then the workbench until it closes.
#include "platform/dialogs/DialogService.h"
#include "shell/startup/ShellWindows.h"
#include "shell/startup/bMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ShellWindows windows;
    bMain program(windows, DialogService::Current());
    if (!program.Main())
        return 1;
    const int code = app.exec();
    windows.CloseWorkbench();
    program.ShutDown();
    return code;
}
