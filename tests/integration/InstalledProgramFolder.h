#pragma once

#include "platform/system/AppSystem.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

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

// The standard office on the test database of engine, with the operator admin (password "pw")
// at work on 2026-12-11 and the installed program folder as the program path.
inline void OpenInstalledOffice(std::unique_ptr<TestDatabase>& test, AppSystem& system, TestEngine engine)
{
    GuiApplication();
    qunsetenv("ORVEL_REGISTRY_DIR");  // the registry of the program folder, as the build wrote it
    test = std::make_unique<TestDatabase>(engine);
    CreateOffice(test->db(), test->settings(), QStringLiteral("pw"));
    ASSERT_TRUE(system.Init(&test->db(), 0)) << system.LastError().Message.toStdString();
    system.AppInfo().UserID = QStringLiteral("0001");
    system.AppInfo().UserName = QStringLiteral("admin");
    system.AppInfo().OperationDate = QDate(2026, 12, 11);
    system.AppInfo().AppPath = InstalledProgramFolder();
}
