/*
 * Carries out each print mode with Qt's modal dialogs. Preview repaints through the engine and
 * offers a PDF action. Print checks for printers, then sends the engine to the printer or to the
 * PDF writer. Set-up edits and saves the page set-up before printing. A cancelled dialog returns
 * true.
 */
#include "QtPrintPresenter.h"

#include "PageSetupDialog.h"
#include "PrintEngine.h"
#include "platform/dialogs/DialogService.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

bool QtPrintPresenter::Present(PrintMode mode, PrintEngine& engine, QWidget* parent, ErrorInfo* error)
{
    switch (mode) {
    case PrintMode::Preview:
        return preview(engine, parent);
    case PrintMode::Print:
        return print(engine, parent, error);
    case PrintMode::Setup: {
        PageSetupDialog dialog(engine.Setup(), parent);
        // A cancelled set-up keeps the old set-up and prints nothing.
        if (dialog.exec() != QDialog::Accepted)
            return true;
        engine.Setup() = dialog.Result();
        engine.SaveSetup();
        return print(engine, parent, error);
    }
    }
    // Reached only for a value outside the enum.
    return false;
}

bool QtPrintPresenter::preview(PrintEngine& engine, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(engine.PageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&engine](QPrinter* target) { engine.Render(*target); });
    // The action goes onto the first tool bar found among the dialog's children. Without one, the
    // preview has no PDF action.
    if (auto* toolBar = dialog.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* pdf = toolBar->addAction(QStringLiteral("另存为PDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&engine, &dialog] {
            QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("另存为PDF"), QString(),
                                                        QStringLiteral("PDF (*.pdf)"));
            if (file.isEmpty())
                return;
            // A name without the extension gets ".pdf"; the check ignores case.
            if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                file += QStringLiteral(".pdf");
            ErrorInfo why;
            // The failure is shown in a dialog here, since preview itself always returns true.
            if (!engine.WritePdf(file, &why))
                DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误："), why.Message);
        });
    }
    dialog.resize(1000, 760);
    dialog.exec();
    return true;
}

bool QtPrintPresenter::print(PrintEngine& engine, QWidget* parent, ErrorInfo* error)
{
    // With no printer installed, the print dialog is not shown at all.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return Fail(error, QStringLiteral("没有可用的打印机"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(engine.PageLayout());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted)
        return true;
    // Printing to a file goes through the engine's PDF writer, whose text reads back as printed.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return engine.WritePdf(printer.outputFileName(), error);
    return engine.Render(printer, error);
}
