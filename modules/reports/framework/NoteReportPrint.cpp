// The printing of NoteReport.
#include "NoteReport.h"

#include "platform/controls/kvTxt_S.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ReportPrinter.h"
#include "platform/system/AppSystem.h"

#include <QDir>
#include <QLabel>

// Any failure has already been raised as ErrMessage inside print, so its result is dropped and
// false is returned as the contract asks; DoPrint and PrintSetup follow the same pattern.
bool NoteReport::PrintPreview()
{
    print(PrintMode::Preview);
    return false;
}

bool NoteReport::DoPrint()
{
    print(PrintMode::Print);
    return false;
}

bool NoteReport::PrintSetup()
{
    print(PrintMode::Setup);
    return false;
}

bool NoteReport::SavePdf(const QString& pdfFile)
{
    // A non-empty pdfFile makes print take its PDF branch whatever the mode, and here print's
    // result is returned, unlike the three print commands.
    return print(PrintMode::Preview, pdfFile);
}

ReportTitles NoteReport::PrintTitles() const
{
    QMap<int, QString> boxes;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        boxes.insert(it.key(), it.value()->Text());
    // Without a title rule of the description the subtitle is a lone "\r", so no box value reaches
    // the printed subtitle.
    return m_description.printTitles ? m_description.printTitles(boxes, m_title->text())
                                     : ReportTitles{m_title->text(), QStringLiteral("\r")};
}

QString NoteReport::PrintFileName(const QString& appPath, int program)
{
    const QString folder = QDir::cleanPath(appPath + QStringLiteral("/selfPrn"));
    // mkpath creates every missing parent folder and also succeeds when the folder already exists.
    QDir().mkpath(folder);
    // For example, appPath "C:/app" and program 12 give "C:/app/selfPrn/Rpt12.prn".
    return folder + QStringLiteral("/Rpt") + QString::number(program) + QStringLiteral(".prn");
}

bool NoteReport::print(PrintMode mode, const QString& pdfFile)
{
    // Before Init there is no system to read paths or user info from, so nothing is printed and no
    // error is raised.
    if (!m_system)
        return false;
    const ReportTitles titles = PrintTitles();
    const QString file = PrintFileName(m_system->AppInfo().AppPath, m_program);
    ReportPrinter printer(m_system->AppInfo().Caption);
    printer.SetHeader(m_system->UserInfo().Value(QStringLiteral("zt_coname")), m_system->UserInfo().Value(QStringLiteral("zt_phone")));
    const GridModel& grid = m_grid->Grid();
    // The branches are checked in order: a non-empty pdfFile comes first, then Setup opens the
    // setup dialog, and Preview and Print both go to PrintGrid, whose flag is true only for Print.
    const bool done = !pdfFile.isEmpty()       ? printer.SavePdf(file, titles.title, titles.subtitle, grid, m_message->text(), pdfFile)
                      : mode == PrintMode::Setup ? printer.SetupPrint(file, titles.title, titles.subtitle, grid, m_message->text(), this)
                                               : printer.PrintGrid(file, titles.title, titles.subtitle, grid, m_message->text(),
                                                                   mode == PrintMode::Print, this);
    if (!done)
        raiseError(QString::fromLatin1(metaObject()->className()) + QStringLiteral("-->Print::") + printer.LastError());
    return done;
}
