/*
 * The import add-in, named "数据导入", whose dialog is a frmDRData.
 */
#include "clsDRData.h"

#include "frmDRData.h"

clsDRData::clsDRData() : SyncAddin(QStringLiteral("数据导入")) {}

std::unique_ptr<SyncDialog> clsDRData::MakeDialog() const
{
    return std::make_unique<frmDRData>();
}
