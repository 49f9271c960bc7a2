/*
 * Runs one export. It proposes a time-stamped file name in the operator's remembered folder and
 * lets the dialog service pick the path. It then writes the grid as CSV or XLSX by the path's
 * suffix and stores the folder, but only after a successful write. LastFolder and Run both use the
 * per-operator entry that settingsKey names, so a save in Run feeds the next LastFolder.
 */
#include "GridExportCommand.h"

#include "platform/dialogs/DialogService.h"
#include "platform/grid/export/CsvExport.h"
#include "platform/grid/export/ExportHeading.h"
#include "platform/grid/export/GridExportSheet.h"
#include "platform/grid/export/XlsxExport.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppInfoData.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kSection = QStringLiteral("export");
const QString kXlsxFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
const QString kCsvFilter = QStringLiteral("CSV 文件 (*.csv)");

}  // namespace

// m_info is kept by reference, so the AppInfoData passed in must outlive the command; m_now fixes
// the time stamp of every name this command proposes.
GridExportCommand::GridExportCommand(const AppInfoData& info, QDateTime now) : m_info(info), m_now(std::move(now)) {}

QString GridExportCommand::LastFolder() const
{
    const QString folder = UserSettings::Get(m_info.Caption, kSection, settingsKey());
    // A remembered folder that has since been removed falls through to the documents folder, then
    // to home.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

GridExportCommand::Result GridExportCommand::Run(const GridModel& grid, const ExportHeading& heading, QString* file, ErrorInfo* error) const
{
    const QString proposed = QDir(LastFolder()).filePath(heading.ProposedFileName(m_now, QStringLiteral("xlsx")));
    QString chosen = DialogService::Current().AskSaveFile({QStringLiteral("导出"), proposed, {kXlsxFilter, kCsvFilter}});
    if (chosen.isEmpty())
        return Result::Cancelled;
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    // suffix is taken before the append, so "list.txt" becomes "list.txt.xlsx" and, its suffix not
    // being "csv", is written as XLSX; "Data.CSV" lowers to "csv" and is written as CSV.
    if (suffix != u"csv" && suffix != u"xlsx")
        chosen += QStringLiteral(".xlsx");
    const GridExportSheet sheet(grid);
    const bool written = suffix == u"csv" ? CsvExport::Write(sheet, chosen, error) : XlsxExport::Write(sheet, heading, chosen, error);
    if (!written)
        return Result::Failed;
    // Reached only after a successful write, so a cancelled or failed export leaves both the
    // remembered folder and *file unchanged.
    UserSettings::Save(m_info.Caption, kSection, settingsKey(), QFileInfo(chosen).absolutePath());
    *file = chosen;
    return Result::Written;
}

QString GridExportCommand::settingsKey() const
{
    // E.g. an empty UserID with UserName "ops" gives the key "folder_ops".
    return QStringLiteral("folder_") + (m_info.UserID.isEmpty() ? m_info.UserName : m_info.UserID);
}
