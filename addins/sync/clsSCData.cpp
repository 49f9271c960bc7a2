#include "clsSCData.h"

clsSCData::clsSCData()
    : SyncAddin(QStringLiteral("数据上传"), QStringLiteral("把指定日期范围内的托运单上传到中心数据库。"), QStringLiteral("Orvel"))
{
}
