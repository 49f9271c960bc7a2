/*
 * Serves embedded hosts and the workbench: HandleHostEvent dispatches a host event by kind, and
 * OpenProgramWindow opens a program's edit window after checking the menu table and the user's
 * rights. Event values are read by position and converted to numbers through their text.
 */
#include "HostEvents.h"

#include "frmEdit.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/system/AppSystem.h"
#include "shell/common/bCommon.h"
#include "shell/log/Logger.h"

namespace {

// Goes through the value's text, so string and numeric values convert alike.
double numeric(const QVariant& value)
{
    return bCommon::NumericValue(value.toString());
}

}  // namespace

frmEdit* OpenProgramWindow(const HostContext& context, double program, const QVariant& recordId,
                           std::shared_ptr<ParameterList> parameters, int mode)
{
    Database* db = context.system->Database();
    // The program number is cast to qint64, so a value of 12.7 looks up progID 12.
    DbRecordset rs = db->Execute(QStringLiteral("select menucatalog,progID,menuname,systemcode from xt_menu where progID=?"),
                                 {static_cast<qint64>(program)})
                         .Recordset();
    db->ClearError();
    if (rs.Eof()) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("当前菜单不存在！"));
        rs.Close();
        return nullptr;
    }
    const int programNumber = static_cast<int>(numeric(rs.Field(QStringLiteral("progID"))));
    const auto kind = static_cast<MenuKind>(static_cast<int>(numeric(rs.Field(QStringLiteral("menucatalog")))));
    const QString caption = rs.Field(QStringLiteral("menuname")).toString();
    rs.Close();
    // Right 1 of the program's rights decides whether the window may open.
    if (!context.system->Rights(programNumber).Allowed(1)) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("当前菜单没有操作权限！"));
        return nullptr;
    }
    // A window whose InitHostWindow fails is not shown, and nullptr is returned.
    auto* window = new frmEdit(context, context.owner);
    if (!window->InitHostWindow(programNumber, caption, kind, recordId, std::move(parameters), mode))
        return nullptr;
    bCommon::ShowMaximized(window);
    window->raise();
    window->activateWindow();
    return window;
}

void HandleHostEvent(HostEventTarget& target, const HostContext& context, const HostEvent& event)
{
    // QList::value gives an empty QVariant for a position the event did not send.
    const QVariantList& v = event.values;
    const QVariant v0 = v.value(0);
    const QVariant v1 = v.value(1);
    switch (event.kind) {
    case HostEventKind::Message:
        target.ShowHostMessage(v0.toString());
        break;
    case HostEventKind::ErrMessage:
        // The second value is the log kind's number, and the third is extra text for the log.
        WriteLog(v0.toString(), static_cast<LogKind>(static_cast<int>(numeric(v1))), v.value(2).toString());
        break;
    case HostEventKind::Unload:
        target.UnloadHost(v0.toBool());
        break;
    // Detaile passes the record id as a number with mode 3; Detailes passes it unchanged with mode
    // 0.
    case HostEventKind::Detaile:
        OpenProgramWindow(context, numeric(v0), numeric(v1), nullptr, 3);
        break;
    case HostEventKind::Detailes:
        OpenProgramWindow(context, numeric(v0), v1, nullptr, 0);
        break;
    case HostEventKind::DetaileRpt:
        // The workbench opens the report with the record id, a host window with the parameters.
        if (target.IsWorkbench())
            OpenProgramWindow(context, numeric(v0), v1, nullptr, 0);
        else
            OpenProgramWindow(context, numeric(v0), QVariant(), v1.value<std::shared_ptr<ParameterList>>(), 0);
        break;
    // New and edit requests open windows only when raised in the workbench. A new record gets
    // record id 0 and mode 1; an edit gets mode 2.
    case HostEventKind::FileNew:
        if (target.IsWorkbench())
            OpenProgramWindow(context, numeric(v0), QVariant::fromValue<qint16>(0), nullptr, 1);
        break;
    case HostEventKind::FileEdit:
        if (target.IsWorkbench())
            OpenProgramWindow(context, numeric(v0), numeric(v1), nullptr, 2);
        break;
    // These kinds need nothing from the workbench or a host window and are ignored.
    case HostEventKind::FormRefreshed:
    case HostEventKind::Property:
    case HostEventKind::VsMouseDown:
    case HostEventKind::RefreshGetGridStatus:
    case HostEventKind::DoSelect:
    case HostEventKind::DoCancel:
        break;
    }
}
