#pragma once

#include "PrintMode.h"
#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QString>
#include <QStringList>

class GridModel;
class QWidget;

// Prints a report grid: writes the report's print file (the texts and the grid as printed, a
// PrintDocument), then previews, prints or sets up the pages (ReportLayout) or writes a PDF.
// Nothing is printed when the print file cannot be written; LastError says why.
class ORVEL_PLATFORM_EXPORT ReportPrinter {
public:
    // application: the per-user settings that keep the page set-up of each print file.
    explicit ReportPrinter(const QString& application);

    // The page header: company name and telephone.
    void SetHeader(const QString& company, const QString& phone);
    // Captions of the places to sign under the last line.
    void SetSignatures(const QStringList& captions) { m_signatures = captions; }
    // Preview (print false) or print (true) the grid.
    bool PrintGrid(const QString& fileName, const QString& title, const QString& subtitle, const GridModel& grid,
                   const QString& note, bool print, QWidget* parent = nullptr);
    // The page set-up of the print file, then the print dialog.
    bool SetupPrint(const QString& fileName, const QString& title, const QString& subtitle, const GridModel& grid,
                    const QString& note, QWidget* parent = nullptr);
    // Writes the pages to a PDF file instead of showing them.
    bool SavePdf(const QString& fileName, const QString& title, const QString& subtitle, const GridModel& grid,
                 const QString& note, const QString& pdfFile);

    const ErrorInfo& LastError() const { return m_error; }
    int PageCount() const { return m_pageCount; }

private:
    struct Output {
        PrintMode mode;
        QString pdfFile;  // not empty: write this PDF instead of running the mode
        QWidget* parent;
    };
    bool run(const QString& fileName, const QString& title, const QString& subtitle, const GridModel& grid,
             const QString& note, const Output& output);

    QString m_application;
    QString m_company;
    QString m_phone;
    QStringList m_signatures;
    ErrorInfo m_error;
    int m_pageCount = 0;
};
