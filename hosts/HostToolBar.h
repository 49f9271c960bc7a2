#pragma once

#include "HostCommand.h"

#include <QMap>
#include <QToolBar>

#include <functional>
#include <initializer_list>

class QAction;

// The toolbar of a host: one action per command it offers, with the command's text and
// shortcut. Shortcuts work while the focus is anywhere inside the host.
class HostToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit HostToolBar(QWidget* parent = nullptr);

    // Adds the commands in the order given; triggered(command) runs for each.
    void AddCommands(std::initializer_list<HostCommand> commands,
                     const std::function<void(HostCommand)>& triggered);
    // Adds a button named text that drops down a menu of the commands, each an action of
    // Action() like the others (its key works the same); returns the button's action.
    QAction* AddMenu(const QString& text, std::initializer_list<HostCommand> commands,
                     const std::function<void(HostCommand)>& triggered);
    // The action of a command; nullptr when the toolbar does not offer it.
    QAction* Action(HostCommand command) const { return m_actions.value(command); }
    void SetEnabled(HostCommand command, bool enabled);
    // "text (key)": the tooltip of a command or tool with a shortcut.
    static QString ShortcutToolTip(const QString& text, const QKeySequence& shortcut);

private:
    QAction* createAction(HostCommand command, const std::function<void(HostCommand)>& triggered);

    QMap<HostCommand, QAction*> m_actions;
};
