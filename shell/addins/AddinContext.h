#pragma once

#include <QString>

#include <functional>

class AppSystem;
class LoginSession;

// What the add-in manager and the menu add-ins need of the running program.
struct AddinContext {
    AppSystem* system = nullptr;
    LoginSession* login = nullptr;
    // clsConfig.Subject: when not empty, the vendor of every add-in.
    QString subject;
    // The workbench's status line.
    std::function<void(const QString&)> showStatus;

    // AppInfo().AppPath, or the running program's folder when it is empty.
    QString ProgramFolder() const;
    void ShowStatus(const QString& text) const
    {
        if (showStatus)
            showStatus(text);
    }
};
