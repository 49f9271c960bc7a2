#pragma once

#include "PrintPresenter.h"
#include "platform/database/ErrorInfo.h"

// The presenter of the program: QPrintPreviewDialog (with a "save as PDF" action), QPrintDialog
// and the page set-up dialog, all modal.
class QtPrintPresenter : public PrintPresenter {
public:
    bool Present(PrintMode mode, PrintEngine& engine, QWidget* parent, ErrorInfo* error) override;

private:
    static bool preview(PrintEngine& engine, QWidget* parent);
    static bool print(PrintEngine& engine, QWidget* parent, ErrorInfo* error);
};
