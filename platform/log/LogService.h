#pragma once

#include "LogEntry.h"
#include "platform/PlatformExport.h"

#include <QObject>
#include <QString>

class DialogService;
class LogWriter;

// Hands the shell's messages to the attached log writer and shows those meant for the operator
// (kinds 2, 4 and 8) through the dialog service.
class ORVEL_PLATFORM_EXPORT LogService : public QObject {
    Q_OBJECT
public:
    explicit LogService(QObject* parent = nullptr);

    // Reads the log folder from <log folder="..."/> under /configuration/system of the
    // configuration file, relative to the configuration file's folder; default "log".
    void LoadSettings(const QString& configFileName);
    // Binds the process's log writer (not owned) and opens it on the folder for program.
    void Attach(const QString& program, LogWriter* writer);
    // Records the entry; the operator sees kinds 2, 4 and 8. Before Attach nothing is recorded.
    // When the log folder cannot be written the records go to the fallback folder from then on,
    // and the operator is told once where the log now goes.
    void Write(const LogEntry& entry, int reserved = 0);
    // The per-user data folder's "log" unless set.
    void SetFallbackFolder(const QString& folder) { m_fallbackFolder = folder; }
    // The dialog service used for display (not owned); the process-wide one by default.
    void SetDialogs(DialogService* dialogs) { m_dialogs = dialogs; }

    QString Folder() const { return m_folder; }

private:
    void fallBack(const LogEntry& entry);
    DialogService& dialogs() const;

    QString m_folder;
    QString m_program;
    QString m_fallbackFolder;
    bool m_fellBack = false;
    LogWriter* m_writer = nullptr;
    DialogService* m_dialogs = nullptr;
};
