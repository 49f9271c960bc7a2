#pragma once

#include "PageSetup.h"
#include "PrintMode.h"
#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QString>

class PrintLayout;
class QPagedPaintDevice;
class QWidget;

// Prints a layout: one painting code for the preview, the printer and PDF files, on the page
// set-up stored for the print file (per user, under the application name).
class ORVEL_PLATFORM_EXPORT PrintEngine {
public:
    PrintEngine(PrintLayout& layout, const QString& application, const QString& printFile);

    PrintLayout& Layout() { return m_layout; }
    PageSetup& Setup() { return m_setup; }
    // Keeps the current set-up for the print file.
    void SaveSetup() const { m_setup.Save(m_application, m_printFile); }
    QPageLayout PageLayout() const;

    // Paints every page onto device (a printer, the preview's printer or a PDF writer).
    bool Render(QPagedPaintDevice& device, ErrorInfo* error = nullptr);
    // Writes a PDF file; an existing file is replaced only when the new one is complete.
    bool WritePdf(const QString& fileName, ErrorInfo* error = nullptr);
    // Runs the mode through PrintPresenter::Current().
    bool Run(PrintMode mode, QWidget* parent, ErrorInfo* error = nullptr);
    // Pages of the last rendering.
    int PageCount() const { return m_pageCount; }

private:
    PrintLayout& m_layout;
    QString m_application;
    QString m_printFile;
    PageSetup m_setup;
    int m_pageCount = 0;
};
