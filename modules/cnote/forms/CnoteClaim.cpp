/*
 * Claims a note with one conditional update that bumps its version only where the version still
 * matches, and tells the operator when it does not.
 */
#include "CnoteClaim.h"

#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"

CnoteClaim::Outcome CnoteClaim::Claim(Database& db, qint64 id, int version)
{
    int affected = 0;
    if (!db.Execute(QStringLiteral("update cnote set version=version+1 where cnoteID=? and version=?"), {id, version}).Run(&affected))
        return Outcome::Failed;
    // One row changed means claimed; zero rows means the version moved on or the row is gone.
    return affected == 1 ? Outcome::Claimed : Outcome::ChangedMeanwhile;
}

void CnoteClaim::Refuse()
{
    DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："),
                                  QStringLiteral("单据已被其他用户修改，请刷新后重新操作"));
}
