#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The installed program folder as links in a temporary folder: the components are found as
// installed, and the layout files the components write stay out of the build. One folder for
// the whole run, as a library once loaded keeps the path it was loaded from.
inline QString InstalledProgramFolder()
{
    static QTemporaryDir folder;
    static const bool linked = [] {
        for (const QFileInfo& entry : QDir(QStringLiteral(ORVEL_BIN_DIR)).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.fileName() != QLatin1String("selfbb"))
                QFile::link(entry.absoluteFilePath(), folder.filePath(entry.fileName()));
        }
        return true;
    }();
    return linked ? folder.path() : QString();
}
