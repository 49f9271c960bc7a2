/*
 * Prints a grid as a report in two steps. It first saves a PrintDocument under fileName holding
 * the report texts and the grid as one table. Only when that save succeeds does it build a
 * ReportLayout and hand it to a PrintEngine. SetHeader and SetSignatures store texts that every
 * later call reuses, and the three public calls differ only in the Output they pass to run.
 */
#include "ReportPrinter.h"

#include "PrintDocument.h"
#include "PrintEngine.h"
#include "ReportLayout.h"

ReportPrinter::ReportPrinter(const QString& application)
    : m_application(application)
{
}

void ReportPrinter::SetHeader(const QString& company, const QString& phone)
{
    m_company = company;
    m_phone = phone;
}

bool ReportPrinter::PrintGrid(const QString& fileName, const QString& title, const QString& subtitle,
                              const GridModel& grid, const QString& note, bool print, QWidget* parent)
{
    return run(fileName, title, subtitle, grid, note, {print ? PrintMode::Print : PrintMode::Preview, {}, parent});
}

bool ReportPrinter::SetupPrint(const QString& fileName, const QString& title, const QString& subtitle,
                               const GridModel& grid, const QString& note, QWidget* parent)
{
    return run(fileName, title, subtitle, grid, note, {PrintMode::Setup, {}, parent});
}

bool ReportPrinter::SavePdf(const QString& fileName, const QString& title, const QString& subtitle,
                            const GridModel& grid, const QString& note, const QString& pdfFile)
{
    // A non-empty pdfFile makes run call WritePdf, so the Preview mode and null parent given here
    // are not used.
    return run(fileName, title, subtitle, grid, note, {PrintMode::Preview, pdfFile, nullptr});
}

bool ReportPrinter::run(const QString& fileName, const QString& title, const QString& subtitle, const GridModel& grid,
                        const QString& note, const Output& output)
{
    // Both are reset first, so a failed save leaves no error or page count from an earlier call.
    m_error = {};
    m_pageCount = 0;
    ReportSheet sheet = ReportSheet::FromGrid(grid);
    const ReportLayout::Texts texts{title, subtitle, m_company, m_phone, note, m_signatures};

    PrintDocument document;
    PrintSection& section = document.Section(1);
    section.AddField(QStringLiteral("标题"), texts.title);
    section.AddField(QStringLiteral("副标题"), texts.subtitle);
    section.AddField(QStringLiteral("公司"), texts.company);
    section.AddField(QStringLiteral("电话"), texts.phone);
    section.AddField(QStringLiteral("说明"), texts.note);
    // The captions are saved as one field joined by '/', and only when there are any.
    if (!m_signatures.isEmpty())
        section.AddField(QStringLiteral("签字"), m_signatures.join(QLatin1Char('/')));
    const PrintTable table = sheet.ToTable(QStringLiteral("grid"));
    section.AddTable(table.Name(), table.ColumnCount(), table.RowCount()) = table;
    if (!document.Save(fileName, &m_error))
        return false;

    ReportLayout layout(std::move(sheet), texts);
    PrintEngine engine(layout, m_application, fileName);
    const bool done = output.pdfFile.isEmpty() ? engine.Run(output.mode, output.parent, &m_error)
                                               : engine.WritePdf(output.pdfFile, &m_error);
    // The page count is read from the engine whether or not the run succeeded.
    m_pageCount = engine.PageCount();
    return done;
}
