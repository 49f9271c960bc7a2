/*
 * Holds the single table of toolbar commands, each with its operator text and shortcut. The table
 * is built on first use and shared by every caller. HostCommands hands out the whole table, and
 * HostCommandFor picks one entry by the command's enum value.
 */
#include "HostCommand.h"

#include <array>

namespace {

const std::array<HostCommandInfo, 27>& table()
{
    // Entries must stay in HostCommand's declaration order, and the array size must match their
    // count, because HostCommandFor indexes by the enum value. An entry placed out of order makes
    // each later command get another command's text and shortcut. Texts are UTF-8 bytes that the
    // toolbar turns into QString.
    static const std::array<HostCommandInfo, 27> commands{{
        {HostCommand::New, "新增", QKeySequence(Qt::Key_F2)},
        {HostCommand::Edit, "修改", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {HostCommand::Save, "保存", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {HostCommand::Cancel, "取消", QKeySequence(Qt::Key_Escape)},
        {HostCommand::Delete, "删除", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {HostCommand::First, "首张", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {HostCommand::Previous, "上张", QKeySequence(Qt::Key_PageUp)},
        {HostCommand::Next, "下张", QKeySequence(Qt::Key_PageDown)},
        {HostCommand::Last, "末张", QKeySequence(Qt::CTRL | Qt::Key_End)},
        {HostCommand::Find, "查找", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {HostCommand::FindNext, "查找下一个", QKeySequence(Qt::Key_F3)},
        {HostCommand::Filter, "过滤", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        {HostCommand::Refresh, "刷新", QKeySequence(Qt::Key_F5)},
        {HostCommand::Check, "审核", QKeySequence(Qt::Key_F7)},
        {HostCommand::UnCheck, "弃审", QKeySequence(Qt::SHIFT | Qt::Key_F7)},
        {HostCommand::PrintPreview, "打印预览", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {HostCommand::Print, "打印", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {HostCommand::PrintSetup, "打印设置", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)},
        {HostCommand::Export, "导出", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
        {HostCommand::History, "修改记录", QKeySequence(Qt::Key_F8)},
        {HostCommand::Close, "关闭", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {HostCommand::Journal, "运单轨迹", QKeySequence(Qt::Key_F6)},
        {HostCommand::SignOff, "签收", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q)},
        {HostCommand::Void, "作废", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {HostCommand::ReceiptBack, "回单已回", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {HostCommand::ReceiptHandOver, "回单交客户", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)},
        {HostCommand::Undo, "撤销", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
    }};
    return commands;
}

}  // namespace

std::span<const HostCommandInfo> HostCommands()
{
    // The span views the function-local static array, so it stays valid for the rest of the
    // program.
    return table();
}

const HostCommandInfo& HostCommandFor(HostCommand command)
{
    // command must be one of the 27 entries listed, since std::array's operator[] checks no
    // bounds.
    return table()[static_cast<std::size_t>(command)];
}
