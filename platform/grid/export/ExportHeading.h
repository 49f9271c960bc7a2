#pragma once

#include "platform/PlatformExport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The title above an exported grid and what a proposed file name is made of.
struct ORVEL_PLATFORM_EXPORT ExportHeading {
    QString title;
    // The parameters the rows were read with, "日期：2026-03-15  到站：上海".
    QString subtitle;
    // The dates among them, in the order shown.
    QStringList dates;

    // "<title>_<dates>_<yyyy-MM-dd_HHmm of now>.<suffix>", the dates joined by "_", with the
    // characters a file name cannot hold replaced by "_".
    QString ProposedFileName(const QDateTime& now, const QString& suffix) const;
};
