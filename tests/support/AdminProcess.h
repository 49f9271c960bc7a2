#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the administration command (ORVEL_ADMIN, defined by the test target).
struct AdminResult {
    int exitCode;
    QString out;
    QString err;
};

inline AdminResult RunAdmin(const QStringList& args, int timeoutMs = 120000)
{
    QProcess p;
    p.start(QStringLiteral(ORVEL_ADMIN), args);
    p.waitForFinished(timeoutMs);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
