#include "clsDRData.h"

clsDRData::clsDRData()
    : SyncAddin(QStringLiteral("数据导入"), QStringLiteral("从中心数据库导入指定日期范围内的托运单。"), QStringLiteral("Orvel"))
{
}
