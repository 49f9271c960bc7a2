/*
 * Checks that each command in HostCommands has a non-empty key used by no other command, that the
 * entry-form host's action carries that key with a tooltip starting with the command text and
 * showing the key, and that keys the form keeps for itself are never assigned.
 */
#include "hosts/FormHost.h"
#include "hosts/HostToolBar.h"
#include "tests/support/GuiApplication.h"

#include <QAction>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(HostShortcuts, EveryToolbarCommandHasItsOwnKeyShownInItsTooltip)
{
    GuiApplication();
    FormHost host;
    QSet<QKeySequence> keys;
    for (const HostCommandInfo& info : HostCommands()) {
        EXPECT_FALSE(info.shortcut.isEmpty()) << info.text;
        EXPECT_FALSE(keys.contains(info.shortcut)) << info.text << " repeats a key";
        keys.insert(info.shortcut);
        // The entry-form host offers every command but the report hosts' 导出.
        const QAction* action = host.ToolBar()->Action(info.command);
        // FormHost has no action for Export, so its key is counted but nothing more is checked.
        if (info.command == HostCommand::Export) {
            EXPECT_EQ(action, nullptr);
            continue;
        }
        ASSERT_NE(action, nullptr) << info.text;
        EXPECT_EQ(action->shortcut(), info.shortcut) << info.text;
        // NativeText matches the key as the platform displays it.
        EXPECT_TRUE(action->toolTip().contains(action->shortcut().toString(QKeySequence::NativeText))) << info.text;
        EXPECT_TRUE(action->toolTip().startsWith(QString::fromUtf8(info.text))) << info.text;
    }
    // Keys the form itself uses: help list, remainder, quick search.
    for (const QKeySequence reserved : {QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_K)})
        EXPECT_FALSE(keys.contains(reserved)) << reserved.toString().toStdString();
}

}  // namespace
