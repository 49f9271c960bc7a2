/*
 * Routes shell messages to a LogWriter and shows the operator's kinds in dialogs. LoadSettings
 * resolves the log folder, Attach binds the writer and opens it there, and Write then appends each
 * entry. The first failed append switches the writer to the fallback folder for good and tells the
 * operator once.
 */
#include "LogService.h"

#include "LogWriter.h"
#include "platform/dialogs/DialogService.h"
#include "platform/xml/XmlDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Any kind other than 2 or 4 shows as critical; beyond those, Write calls this only with 8.
DialogIcon iconFor(int kind)
{
    switch (kind) {
    case 2:
        return DialogIcon::Information;
    case 4:
        return DialogIcon::Warning;
    default:
        return DialogIcon::Critical;
    }
}

}  // namespace

LogService::LogService(QObject* parent)
    : QObject(parent), m_fallbackFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/log"))
{
}

void LogService::LoadSettings(const QString& configFileName)
{
    XmlDoc doc;
    QString folder;
    if (doc.Load(configFileName))
        folder = doc.Attribute(QStringLiteral("/configuration/system/log"), QStringLiteral("folder")).toString().trimmed();
    if (folder.isEmpty())
        folder = QStringLiteral("log");
    // Backslashes become slashes so a Windows-style path resolves. A relative folder is taken from
    // the configuration file's folder, and an absolute one is kept.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_folder = QDir::cleanPath(QDir(QFileInfo(configFileName).absolutePath()).absoluteFilePath(folder));
}

void LogService::Attach(const QString& program, LogWriter* writer)
{
    m_writer = writer;
    m_program = program.isEmpty() ? QStringLiteral("OrvelMain") : program;
    // Empty only when LoadSettings was never called, since it always sets a folder.
    if (m_folder.isEmpty())
        m_folder = QDir::current().absoluteFilePath(QStringLiteral("log"));
    if (m_writer)
        m_writer->Open(m_folder, m_program);
}

void LogService::Write(const LogEntry& entry, int /*reserved*/)
{
    // Once the writer has fallen back, later failures are neither retried nor reported. The dialog
    // shows whether or not the record was written.
    if (m_writer && !m_writer->Append(entry) && !m_fellBack)
        fallBack(entry);
    if (entry.Kind == 2 || entry.Kind == 4 || entry.Kind == 8)
        dialogs().Show(iconFor(entry.Kind), entry.Title, entry.Text);
}

void LogService::fallBack(const LogEntry& entry)
{
    // Set first so the fallback happens only once. The entry is retried in the new folder, and the
    // message says whether that worked.
    m_fellBack = true;
    m_writer->Open(m_fallbackFolder, m_program);
    const QString lost = QStringLiteral("运行日志无法写入文件夹“%1”").arg(QDir::toNativeSeparators(m_folder));
    dialogs().Show(DialogIcon::Warning, QStringLiteral("提示："),
                   m_writer->Append(entry) ? lost + QStringLiteral("，现写入“%1”。").arg(QDir::toNativeSeparators(m_fallbackFolder))
                                           : lost + QStringLiteral("，也无法写入“%1”，运行日志不再记录。").arg(QDir::toNativeSeparators(m_fallbackFolder)));
}

DialogService& LogService::dialogs() const
{
    return m_dialogs ? *m_dialogs : DialogService::Current();
}
