#pragma once

#include "platform/database/ErrorInfo.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPresenter.h"

#include <QList>
#include <QTemporaryDir>

// A print presenter for tests, installed while it lives: records each mode asked for and writes
// the pages the engine would show into a PDF (LastPdf), or fails with a given reason.
class RecordingPrintPresenter : public PrintPresenter {
public:
    RecordingPrintPresenter() { m_previous = PrintPresenter::Install(this); }
    ~RecordingPrintPresenter() override { PrintPresenter::Install(m_previous); }

    bool Present(PrintMode mode, PrintEngine& engine, QWidget*, ErrorInfo* error) override
    {
        modes.append(mode);
        if (!failure.isEmpty()) {
            error->Message = failure;
            return false;
        }
        return engine.WritePdf(LastPdf(), error);
    }

    QString LastPdf() const { return m_dir.filePath(QStringLiteral("shown.pdf")); }

    QList<PrintMode> modes;
    QString failure;  // not empty: every mode fails with this reason

private:
    PrintPresenter* m_previous = nullptr;
    QTemporaryDir m_dir;
};
