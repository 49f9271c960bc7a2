/*
 * Prints, previews or saves as PDF a print file laid out as a waybill. run loads the
 * PrintDocument, builds a WaybillLayout with options from the system settings and the user's
 * details, and passes it to PrintEngine. m_error is cleared at the start of each run and holds the
 * failure text of its last step.
 */
#include "NotePrinter.h"

#include "print/PrintEngine.h"
#include "system/AppSystem.h"

NotePrinter::NotePrinter(AppSystem& system)
    : m_system(system)
{
}

WaybillLayout::Options NotePrinter::Options(AppSystem& system)
{
    QString captions = system.SystemSetting(12, QStringLiteral("waybillcopies")).Value.trimmed();
    if (captions.isEmpty())
        captions = QString::fromUtf8(DefaultCopies);
    // Captions are separated by '/', so "A/ B /C" gives three copies after trimming.
    QStringList copies = captions.split(QLatin1Char('/'));
    for (QString& copy : copies)
        copy = copy.trimmed();
    bool ok = false;
    const int count = system.SystemSetting(12, QStringLiteral("waybillcopycount")).Value.trimmed().toInt(&ok);
    // resize cuts or pads the list: a count of 2 keeps the first two captions, a count of 5 with
    // three captions adds two empty ones.
    if (ok && count > 0)
        copies.resize(count);
    return {system.UserInfo().Value(QStringLiteral("zt_coname")), system.UserInfo().Value(QStringLiteral("zt_phone")), copies};
}

bool NotePrinter::Print(const QString& printFile, PrintMode mode, QWidget* parent)
{
    return run(printFile, {mode, {}, parent});
}

bool NotePrinter::SavePdf(const QString& printFile, const QString& pdfFile)
{
    return run(printFile, {PrintMode::Preview, pdfFile, nullptr});
}

bool NotePrinter::run(const QString& printFile, const Output& output)
{
    m_error.clear();
    PrintDocument document;
    if (!document.Load(printFile, &m_error))
        return false;
    WaybillLayout layout(document, Options(m_system));
    PrintEngine engine(layout, m_system.AppInfo().Caption, printFile);
    // An empty pdfFile sends the layout to Run with the given mode; a PDF path writes that file,
    // and the mode is not passed.
    return output.pdfFile.isEmpty() ? engine.Run(output.mode, output.parent, &m_error)
                                    : engine.WritePdf(output.pdfFile, &m_error);
}
