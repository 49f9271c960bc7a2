/*
 * Turns HostCommand entries into toolbar actions. createAction builds each one from the shared
 * command table, registers it on the host for its shortcut and records it in m_actions, which
 * Action and SetEnabled consult. AddCommands places the actions as plain buttons, and AddMenu
 * places them inside a drop-down button.
 */
#include "HostToolBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

HostToolBar::HostToolBar(QWidget* parent)
    : QToolBar(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMovable(false);
}

QAction* HostToolBar::createAction(HostCommand command, const std::function<void(HostCommand)>& triggered)
{
    const HostCommandInfo& info = HostCommandFor(command);
    // The toolbar owns the action, also when the action is shown in a menu.
    auto* action = new QAction(QString::fromUtf8(info.text), this);
    action->setShortcut(info.shortcut);
    action->setToolTip(ShortcutToolTip(action->text(), info.shortcut));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context is the host, which holds the toolbar and the component.
    if (parentWidget())
        parentWidget()->addAction(action);
    // triggered arrives by reference and is copied into the lambda, because the caller's function
    // need not outlive this call.
    connect(action, &QAction::triggered, this, [triggered, command] { triggered(command); });
    // A command added twice maps to its later action.
    m_actions.insert(command, action);
    return action;
}

void HostToolBar::AddCommands(std::initializer_list<HostCommand> commands,
                              const std::function<void(HostCommand)>& triggered)
{
    for (HostCommand command : commands)
        addAction(createAction(command, triggered));
}

QAction* HostToolBar::AddMenu(const QString& text, std::initializer_list<HostCommand> commands,
                              const std::function<void(HostCommand)>& triggered)
{
    auto* menu = new QMenu(this);
    for (HostCommand command : commands)
        menu->addAction(createAction(command, triggered));
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setMenu(menu);
    // InstantPopup opens the menu on any click, since the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    return addWidget(button);
}

QString HostToolBar::ShortcutToolTip(const QString& text, const QKeySequence& shortcut)
{
    // E.g. "保存" with Ctrl+S gives "保存 (Ctrl+S)" where Ctrl+S is the native text; an empty shortcut
    // leaves the text alone.
    return shortcut.isEmpty() ? text : text + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

void HostToolBar::SetEnabled(HostCommand command, bool enabled)
{
    if (QAction* action = Action(command))
        action->setEnabled(enabled);
}
