/*
 * Tests frmEdit, the stand-alone window that holds one program host, and HandleHostEvent, both on
 * top of WorkbenchFixture. In these tests m_hostTypes lists the type of each host created,
 * m_journal holds the program, the start values and the calls the host received, and m_dialogs
 * records every message box and gives scripted answers. Windows are made with new and are disposed
 * of through close or the host's Unload event. SetUp gives program 650001 a command line with /w
 * and /h switches and fixes the operation date, so the window size and the date panel can be
 * checked.
 */
#include "WorkbenchFixture.h"
#include "platform/parameters/ParameterList.h"
#include "shell/workbench/HostEvents.h"
#include "shell/workbench/frmEdit.h"

#include <gtest/gtest.h>

namespace {

class FrmEditTest : public WorkbenchFixture {
protected:
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        // InitHostWindowShowsTheProgram expects an 800 by 400 window for this program, matching
        // the /w:12000 and /h:6000 switches set here.
        run(QStringLiteral("update xt_objects set progCommandLine='/w:12000 /h:6000' where ProgID=650001"));
        // Fixed so the date panel reads 2026-12-11 rather than today.
        m_system.AppInfo().OperationDate = QDate(2026, 12, 11);
    }
};

// Plain numbers, whether trimmed strings or numeric variants, become doubles. Strings whose
// numeric form would lose characters, such as the leading zeros of "00012" or the trailing zero of
// "12.50", stay strings. A null variant stays null.
TEST_F(FrmEditTest, StoredRecordIds)
{
    EXPECT_EQ(frmEdit::StoredRecordId(QStringLiteral(" 12 ")), QVariant(12.0));
    EXPECT_EQ(frmEdit::StoredRecordId(12), QVariant(12.0));
    EXPECT_EQ(frmEdit::StoredRecordId(QStringLiteral("00012")), QVariant(QStringLiteral("00012")));
    EXPECT_EQ(frmEdit::StoredRecordId(QStringLiteral("12.50")), QVariant(QStringLiteral("12.50")));
    EXPECT_EQ(frmEdit::StoredRecordId(QStringLiteral("12.5")), QVariant(12.5));
    EXPECT_TRUE(frmEdit::StoredRecordId(QVariant()).isNull());
}

TEST_F(FrmEditTest, InitHostWindowShowsTheProgram)
{
    // Not owned by the test; the Unload event below destroys it.
    auto* window = new frmEdit(m_context);
    // The record id "00012" reaches the host only as its sID parameter: the start value is 0.0,
    // and the last argument, 2, becomes the second start value.
    ASSERT_TRUE(window->InitHostWindow(650001, QStringLiteral("托运单"), MenuKind::EntryForm, QStringLiteral("00012"), nullptr, 2));
    EXPECT_EQ(m_hostTypes, QStringList{QStringLiteral("OrvelEdit.oedit")});
    EXPECT_EQ(m_journal.program, 650001);
    EXPECT_EQ(m_journal.start, (HostStart{0.0, 2}));
    ASSERT_TRUE(m_host->Parameters());
    EXPECT_EQ(m_host->Parameters()->Item(QStringLiteral("sID")).Value, QVariant(QStringLiteral("00012")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("托运单"));
    EXPECT_EQ(window->size(), QSize(800, 400));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->PanelText(QStringLiteral("date")), QStringLiteral("2026-12-11"));
    EXPECT_EQ(window->PanelText(QStringLiteral("user")), QStringLiteral("admin"));
    EXPECT_TRUE(window->PanelText(QStringLiteral("period")).startsWith(QStringLiteral("会计期间：")));
    EXPECT_EQ(window->PanelText(QStringLiteral("msg")), QStringLiteral("就绪"));  // the standard installation's text

    m_host->raise(HostEventKind::Message, {QStringLiteral("保存单据成功！")});
    EXPECT_EQ(window->PanelText(QStringLiteral("msg")), QStringLiteral("保存单据成功！"));
    m_host->raise(HostEventKind::FileNew, {650001});  // not handled in a host window
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
    // The guard becomes null once the window is deleted, which proves that Unload with true
    // destroyed it.
    QPointer<frmEdit> guard(window);
    m_host->raise(HostEventKind::Unload, {true});
    // No event loop runs in the test, so the deferred deletion happens only when the posted
    // DeferredDelete events are delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // Clear is the host's last call, made while the window unloads.
    EXPECT_EQ(m_journal.calls, (QStringList{QStringLiteral("Py_Init"), QStringLiteral("Clear")}));
}

TEST_F(FrmEditTest, KindsWithoutAHostAndFailedHosts)
{
    auto* window = new frmEdit(m_context);
    // Kind 104 has no host type: the call answers false, shows one warning and creates no host.
    EXPECT_FALSE(window->InitHostWindow(650001, QStringLiteral("x"), static_cast<MenuKind>(104), QVariant(), nullptr, 0));
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests().at(0), (DialogRequest{DialogIcon::Warning, QStringLiteral("提示："), QStringLiteral("该菜单功能未完成！")}));
    EXPECT_TRUE(m_hostTypes.isEmpty());

    // The fake host's Init now fails; the window still opens, and the failure is only written to
    // the log with the program id.
    m_initResult = false;
    auto* second = new frmEdit(m_context);
    EXPECT_TRUE(second->InitHostWindow(650002, QStringLiteral("货物交接清单"), MenuKind::Report, QVariant(), nullptr, 0));
    // Only the caption is set; the other start values keep their defaults.
    EXPECT_EQ(m_journal.start, HostStart{.caption = QStringLiteral("货物交接清单")});
    EXPECT_TRUE(log().contains(QStringLiteral("\t1\tTarvel软件\t初始化控件Init()时出错<650002>")));
    second->close();
}

TEST_F(FrmEditTest, ClosingWithUnsavedEditsAsksFirst)
{
    // The host reports unsaved edits, so every close first asks a Yes/No/Cancel question. Cancel
    // keeps the window open and the host untouched; Yes saves and then clears.
    m_dirty = true;
    auto* window = new frmEdit(m_context);
    ASSERT_TRUE(window->InitHostWindow(650001, QStringLiteral("托运单"), MenuKind::EntryForm, 5, nullptr, 0));
    m_dialogs.Answer(DialogAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(m_journal.calls, QStringList{QStringLiteral("Py_Init")});
    m_dialogs.Answer(DialogAnswer::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(m_journal.calls, (QStringList{QStringLiteral("Py_Init"), QStringLiteral("Save"), QStringLiteral("Clear")}));
    // One question is asked for each of the two close attempts.
    ASSERT_EQ(m_dialogs.Requests().size(), 2);
    EXPECT_EQ(m_dialogs.Requests().at(0).text, QStringLiteral("当前单据已修改，是否保存？"));
    EXPECT_EQ(m_dialogs.Requests().at(0).buttons, DialogButtons::YesNoCancel);
}

// Stands in for the main window: IsWorkbench returning true routes the open events to the
// workbench path, and the two overrides record what reached the target.
class WorkbenchTarget : public HostEventTarget {
public:
    QStringList calls;
    bool IsWorkbench() const override { return true; }
    void ShowHostMessage(const QString& text) override { calls << QStringLiteral("status ") + text; }
    void UnloadHost(bool unload) override { calls << QStringLiteral("unload %1").arg(unload); }
};

TEST_F(FrmEditTest, HostEventsInTheWorkbench)
{
    WorkbenchTarget target;
    HandleHostEvent(target, m_context, {HostEventKind::Message, {QStringLiteral("就绪")}});
    HandleHostEvent(target, m_context, {HostEventKind::Unload, {false}});
    HandleHostEvent(target, m_context, {HostEventKind::FormRefreshed, {1}});  // only the host uses it
    EXPECT_EQ(target.calls, (QStringList{QStringLiteral("status 就绪"), QStringLiteral("unload 0")}));

    // The program may arrive as a string. The second start value is 1 for FileNew, 3 for Detaile
    // and 2 for FileEdit, and the record id, "17" or 9, becomes the first start value as a double.
    HandleHostEvent(target, m_context, {HostEventKind::FileNew, {QStringLiteral("650001")}});
    ASSERT_EQ(m_hostTypes.size(), 1);
    EXPECT_EQ(m_journal.start, (HostStart{0.0, 1}));
    HandleHostEvent(target, m_context, {HostEventKind::Detaile, {650001, QStringLiteral("17")}});
    EXPECT_EQ(m_journal.start, (HostStart{17.0, 3}));
    HandleHostEvent(target, m_context, {HostEventKind::FileEdit, {650001, 9}});
    EXPECT_EQ(m_journal.start, (HostStart{9.0, 2}));
    auto parameters = std::make_shared<ParameterList>();
    // The parameter list travels inside the QVariant as a shared pointer and opens a report host.
    HandleHostEvent(target, m_context, {HostEventKind::DetaileRpt, {650003, QVariant::fromValue(parameters)}});
    EXPECT_EQ(m_hostTypes.last(), QStringLiteral("OrvelEdit.oReport"));
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());

    // Program 999 is unknown and gives the "does not exist" dialog; the user "nobody" lacks the
    // right and gets the second dialog. Neither event creates a host, so the count stays at 4.
    HandleHostEvent(target, m_context, {HostEventKind::Detailes, {999, 1}});
    m_system.AppInfo().UserID = QStringLiteral("nobody");
    HandleHostEvent(target, m_context, {HostEventKind::Detaile, {650001, 1}});
    ASSERT_EQ(m_dialogs.Requests().size(), 2);
    EXPECT_EQ(m_dialogs.Requests().at(0), (DialogRequest{DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("当前菜单不存在！")}));
    EXPECT_EQ(m_dialogs.Requests().at(1), (DialogRequest{DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("当前菜单没有操作权限！")}));
    EXPECT_EQ(m_hostTypes.size(), 4);
    // Windows opened for these events have no owner in the test, so they are closed here before it
    // ends.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
}

}  // namespace
