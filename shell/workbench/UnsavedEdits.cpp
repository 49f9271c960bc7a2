/*
 * Returns true when the host may go without losing edits: no host, a clean host, the answer No, or
 * Yes followed by a successful save.
 */
#include "UnsavedEdits.h"

#include "platform/dialogs/DialogService.h"
#include "platform/hosts/EmbeddedHost.h"

bool ConfirmUnsavedEdits(EmbeddedHost* host)
{
    if (!host || !host->IsDirty())
        return true;
    const DialogAnswer answer = DialogService::Current().Show(DialogIcon::Question, QStringLiteral("提示："),
                                                              QStringLiteral("当前单据已修改，是否保存？"), DialogButtons::YesNoCancel);
    return answer == DialogAnswer::No || (answer == DialogAnswer::Yes && host->SaveChanges());
}
