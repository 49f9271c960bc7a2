#pragma once

#include "HostContext.h"
#include "MenuKind.h"

#include <QString>

#include <functional>

class LoginSession;
class MenuModel;
struct AddinContext;
class QLabel;
class WorkArea;
struct MenuEntry;

// Opens a menu entry: runs its add-in, opens its program in a workbench tab or a host window,
// or, for an entry without a program, shows its navigation map and report list.
class Launcher {
public:
    enum Mode { FromNavigation = 0, FromList = -1 };
    enum class ListSource { ReportButton, MapEntry };

    // What the launcher uses of the workbench besides its work area.
    struct View {
        QLabel* position = nullptr;  // lbl(1), the current-position line
        QLabel* period = nullptr;    // lbl(2), the accounting-period label
        std::function<QString()> activeGroupCaption;
        // The map page and the report list of an entry without a program.
        std::function<void(const QString& code)> loadNavigationMap;
        std::function<void(const QString& code)> loadReportMenu;
        // The operator's login, which menu add-ins check.
        std::function<LoginSession*()> login;
    };

    Launcher(HostContext context, MenuModel& menus, WorkArea& area, View view);

    // True when the entry was handled; false after a failure or for an unknown code.
    bool OpenMenuEntry(const QString& code, int mode, const QString& name, const QString& keyCode);
    // Whether OpenMenuEntry from the navigation panel would open the entry without a refusal.
    bool MayOpen(const QString& code);
    // Whether the workbench may open the entry without the operator asking: MayOpen, and not an
    // add-in, which starts a dialog of its own.
    bool MayOpenUnasked(const QString& code);
    // A report button or a map entry whose tag is code.
    void OpenEntryFromList(ListSource source, const QString& code);
    // "当前会计期间：" + the current period of the program's system.
    void UpdatePeriodLabel(int program);

private:
    MenuEntry navigationEntry(const QString& code);
    bool openEntry(const QString& code, int mode, const QString& name, const QString& keyCode);
    void openInTab(int program, MenuKind kind, const QString& name, int mode, const QString& keyCode, const QString& entryName);
    void openFromList(ListSource source, const QString& code);
    bool allowed(int program) const;
    // An entry that opens a program in a tab needs the operator's right to that program.
    static bool needsRight(const MenuEntry& entry);
    bool periodShown() const;
    AddinContext addinContext() const;
    void runAddin(const MenuEntry& entry) const;
    // The add-in manager, window-modal over the workbench; it deletes itself when closed.
    void openAddinManager(const MenuEntry& entry) const;

    HostContext m_context;
    MenuModel& m_menus;
    WorkArea& m_area;
    View m_view;
};
