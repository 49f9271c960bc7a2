/*
 * Gives the sync dialog its five upload texts and, for each exchange, runs a NoteUpload from the
 * local office database into the central one over the chosen dates.
 */
#include "frmSCData.h"

#include "addins/sync/core/NoteUpload.h"

#include "platform/system/AppSystem.h"

frmSCData::frmSCData()
    : SyncDialog({QStringLiteral("数据上传"), QStringLiteral("上传数据(&C)"), QStringLiteral("是否上传数据？"),
                  QStringLiteral("数据上传成功！"), QStringLiteral("上传数据时出错，原因：")})
{
}

SyncReport frmSCData::Exchange(Database& central, const QDate& from, const QDate& to, SyncProgress progress)
{
    NoteUpload upload(*System()->Database(), central);
    upload.SetProgress(std::move(progress));
    return upload.Run(from, to);
}
