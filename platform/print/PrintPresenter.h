#pragma once

#include "PrintMode.h"
#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QString>

class PrintEngine;
class QWidget;

// Shows the windows of a print mode (preview, print dialog, page set-up) and drives the engine
// from them. Code that prints uses Current(); tests install a double so that nothing waits on a
// window.
class ORVEL_PLATFORM_EXPORT PrintPresenter {
public:
    virtual ~PrintPresenter() = default;

    // False with the reason in *error when the mode failed; a cancelled dialog is no failure.
    virtual bool Present(PrintMode mode, PrintEngine& engine, QWidget* parent, ErrorInfo* error) = 0;

    // The one installed last, or the presenter with the Qt print windows by default.
    static PrintPresenter& Current();
    // Installs presenter (not owned); nullptr restores the default. Returns the previous one.
    static PrintPresenter* Install(PrintPresenter* presenter);
};
