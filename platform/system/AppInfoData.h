#pragma once

#include <QDate>
#include <QString>
#include <QSysInfo>

// The session values of AppSystem::AppInfo, set by start-up and the login.
struct AppInfoData {
    QString UserName;
    QString UserID;
    QDate OperationDate;
    QString AppPath;
    QString Caption;
    QString ConfigFileName;
    QString TemporaryPath;
    QString Station = QSysInfo::machineHostName();  // the computer the operator works at
};
