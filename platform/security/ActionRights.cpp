#include "ActionRights.h"

namespace ActionRights {
namespace {

constexpr RightInfo kRights[] = {
    {Open, "打开"}, {New, "新增"}, {Change, "修改"}, {Delete, "删除"},
    {Check, "审核"}, {UnCheck, "弃审"}, {Print, "打印"}, {Export, "导出"},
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
