#pragma once

#include <QString>

// How the tracking page shows personal data: never in full, and the stars never tell a length.
namespace Masking {

// "13812345678" → "138****5678"
QString Phone(const QString& phone);
// "北京市朝阳区建国路88号" → "北京市朝阳区****"
QString Address(const QString& address);
// "110101199001011234" → "11****34"
QString IdNumber(const QString& id);
// "张三丰" → "张**"; a company the same way
QString Name(const QString& name);

}  // namespace Masking
