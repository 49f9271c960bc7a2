#pragma once

#include <QByteArray>
#include <QString>

// The navigation map of the standard area "运输管理": 托运单 → 审核 → 打印 → the three reports
// → 数据上传, joined by arrows, icons embedded as Base64 and the first caption as an encoded word.
namespace StandardMap {

constexpr const char* kCode = "0";
constexpr const char* kFileName = "yunshu.mnu";

QByteArray Document();
// The document packed in a compression container as kFileName; empty when packing fails.
QByteArray Container(const QByteArray& document);

}  // namespace StandardMap
