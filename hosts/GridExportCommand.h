#pragma once

#include "platform/database/ErrorInfo.h"

#include <QDateTime>
#include <QString>

struct AppInfoData;
class GridModel;
struct ExportHeading;

// The export command of the hosts: asks through the dialog service where to save, proposing
// "<title>_<dates>_<time>.xlsx" in the operator's last export folder, writes an XLSX or a CSV
// file by the suffix of the name chosen (a name without either gets ".xlsx") and remembers its
// folder for the operator.
class GridExportCommand {
public:
    enum class Result { Written, Cancelled, Failed };

    // info: the operator (UserID or UserName) and the settings' application (Caption).
    GridExportCommand(const AppInfoData& info, QDateTime now = QDateTime::currentDateTime());

    // *file is the file written; *error the reason of a failure.
    Result Run(const GridModel& grid, const ExportHeading& heading, QString* file, ErrorInfo* error) const;
    // The operator's last export folder; before his first export his documents folder, or his
    // home folder when there is none.
    QString LastFolder() const;

private:
    // The operator's entry: by UserID, or UserName when there is none.
    QString settingsKey() const;

    const AppInfoData& m_info;
    QDateTime m_now;
};
