#pragma once

#include "platform/dialogs/DialogService.h"

// The dialog service of a command without a screen: a message goes to standard error and is
// answered with its first button; a save-file or text question is answered with "cancel".
class ConsoleDialogs : public DialogService {
public:
    DialogAnswer Ask(const DialogRequest& request) override;
    QString AskSaveFile(const SaveFileRequest& request) override;
    std::optional<QString> AskText(const TextRequest& request) override;
};
