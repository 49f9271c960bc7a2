/*
 * The upload add-in, named "数据上传", whose dialog is a frmSCData.
 */
#include "clsSCData.h"

#include "frmSCData.h"

clsSCData::clsSCData() : SyncAddin(QStringLiteral("数据上传")) {}

std::unique_ptr<SyncDialog> clsSCData::MakeDialog() const
{
    return std::make_unique<frmSCData>();
}
