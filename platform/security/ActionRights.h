#pragma once

#include "platform/PlatformExport.h"

#include <QString>

#include <span>

// The rights an operator holds on a program, one number per action of its forms. 9 to 16 are the
// steps of a note's journey after entry (dispatch to payout) and the undo of its last step.
namespace ActionRights {

enum Right {
    Open = 1, New = 2, Change = 3, Delete = 4, Check = 5, UnCheck = 6, Print = 7, Export = 8,
    Dispatch = 9, Arrive = 10, SignOff = 11, Receipt = 12, Remit = 13, PayOut = 14, Void = 15, Undo = 16,
};

struct RightInfo {
    Right right;
    const char* caption;  // operator text (UTF-8)
};

// Every right in number order.
ORVEL_PLATFORM_EXPORT std::span<const RightInfo> All();
ORVEL_PLATFORM_EXPORT QString Caption(int right);

// What a command refused for want of a right tells the operator.
inline const QString kRefused = QStringLiteral("当前操作没有权限！");

}  // namespace ActionRights
