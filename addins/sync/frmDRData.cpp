/*
 * The import dialog's exchange step, which runs a NoteImport from the central database into the
 * application's database for the chosen range.
 */
#include "frmDRData.h"

#include "addins/sync/core/NoteImport.h"

#include "platform/system/AppSystem.h"

frmDRData::frmDRData()
    : SyncDialog({QStringLiteral("数据导入"), QStringLiteral("导入数据(&C)"), QStringLiteral("是否导入数据？"),
                  QStringLiteral("数据导入成功！"), QStringLiteral("导入数据时出错，原因：")})
{
}

SyncReport frmDRData::Exchange(Database& central, const QDate& from, const QDate& to, SyncProgress progress)
{
    NoteImport import(central, *System()->Database());
    import.SetProgress(std::move(progress));
    const AppInfoData& info = System()->AppInfo();
    import.SetAuthor({info.UserID, info.UserName, info.Station});
    return import.Run(from, to, info.UserName, info.OperationDate);
}
