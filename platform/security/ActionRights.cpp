/*
 * Keeps one fixed table pairing each right with its UTF-8 caption in number order; All returns
 * that table, and Caption searches it, giving empty text for unknown numbers.
 */
#include "ActionRights.h"

namespace ActionRights {
namespace {

constexpr RightInfo kRights[] = {
    {Open, "打开"}, {New, "新增"}, {Change, "修改"}, {Delete, "删除"},
    {Check, "审核"}, {UnCheck, "弃审"}, {Print, "打印"}, {Export, "导出"},
    {Dispatch, "发车"}, {Arrive, "到货"}, {SignOff, "签收"}, {Receipt, "回单"},
    {Remit, "汇回"}, {PayOut, "付款"}, {Void, "作废"}, {Undo, "撤销"},
};

}  // namespace

std::span<const RightInfo> All()
{
    return kRights;
}

QString Caption(int right)
{
    for (const RightInfo& info : kRights) {
        if (info.right == right)
            return QString::fromUtf8(info.caption);
    }
    return {};
}

}  // namespace ActionRights
