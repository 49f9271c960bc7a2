/*
 * Extends WorkbenchFixture with a program folder whose Plugin subfolder holds a copy of the test
 * add-in library. SetUp points the registry and the add-ins' call journal at the test folder
 * through environment variables, and TearDown removes them before the base cleanup. Tests read
 * what the add-ins did through journal(), the dialogs shown through shownTexts() and the status
 * lines through the callback that context() installs.
 */
#pragma once

#include "WorkbenchFixture.h"
#include "shell/addins/AddinContext.h"
#include "shell/addins/frmPluginRun.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

// The workbench fixture with a program folder whose Plugin/ holds the test add-in library, a
// registry of its own, and the add-ins' call journal.
class AddinFixture : public WorkbenchFixture {
protected:
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(plugins()));
        // QFile::copy refuses to overwrite, so the target must not exist yet.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEL_TEST_EXT_ADDINS), plugins() + QStringLiteral("/TestExtAddins.so")));
        m_system.AppInfo().AppPath = program();
        qputenv("ORVEL_REGISTRY_DIR", (program() + QStringLiteral("/registry")).toUtf8());
        qputenv("ORVEL_TEST_ADDIN_JOURNAL", (m_test.folder() + QStringLiteral("/journal.txt")).toUtf8());
        // A fail mode left over in the environment would change how the add-ins answer.
        qunsetenv("ORVEL_TEST_ADDIN_FAIL");
    }
    void TearDown() override
    {
        qunsetenv("ORVEL_REGISTRY_DIR");
        qunsetenv("ORVEL_TEST_ADDIN_JOURNAL");
        qunsetenv("ORVEL_TEST_ADDIN_FAIL");
        WorkbenchFixture::TearDown();
    }

    QString program() const { return m_test.folder() + QStringLiteral("/program"); }
    QString plugins() const { return program() + QStringLiteral("/Plugin"); }
    AddinContext context(const QString& subject = {})
    {
        // Every status text an add-in shows is appended to m_status.
        return {&m_system, &m_login, subject, [this](const QString& text) { m_status << text; }};
    }
    QStringList journal() const
    {
        QFile file(m_test.folder() + QStringLiteral("/journal.txt"));
        // A missing journal file reads as no calls.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                              : QStringList();
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const DialogRequest& r : m_dialogs.Requests())
            texts << r.text;
        return texts;
    }
    // The add-in manager the workbench opened, or nullptr.
    static frmPluginRun* openManager()
    {
        // Only a visible manager counts; a hidden one is passed over.
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* manager = qobject_cast<frmPluginRun*>(w); manager && manager->isVisible())
                return manager;
        }
        return nullptr;
    }
    static QStringList rowTexts(const frmPluginRun& manager, int column)
    {
        QStringList texts;
        for (int i = 0; i < manager.List()->topLevelItemCount(); ++i)
            texts << manager.List()->topLevelItem(i)->text(column);
        return texts;
    }
};
