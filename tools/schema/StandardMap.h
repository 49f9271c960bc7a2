#pragma once

#include <QByteArray>
#include <QString>

// The navigation maps of the standard menus. "运输管理": 托运单 → 审核 → 打印 → the three reports
// → 数据上传, joined by arrows; "系统工具": the add-in manager and the alert list. Icons are embedded
// as Base64 and the first caption of a map is an encoded word.
namespace StandardMap {

constexpr const char* kCode = "0";
constexpr const char* kFileName = "yunshu.mnu";
constexpr const char* kToolsCode = "07";
constexpr const char* kToolsFileName = "xitong.mnu";

QByteArray Document();
QByteArray ToolsDocument();
// The document packed in a compression container as fileName; empty when packing fails.
QByteArray Container(const QByteArray& document, const QString& fileName = QString::fromLatin1(kFileName));

}  // namespace StandardMap
