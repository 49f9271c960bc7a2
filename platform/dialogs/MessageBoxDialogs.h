#pragma once

#include "DialogService.h"

// The production dialog service: a modal QMessageBox, QFileDialog, QInputDialog or form of line
// edits. Needs a QApplication.
class ORVEL_PLATFORM_EXPORT MessageBoxDialogs : public DialogService {
public:
    DialogAnswer Ask(const DialogRequest& request) override;
    QString AskSaveFile(const SaveFileRequest& request) override;
    std::optional<QString> AskText(const TextRequest& request) override;
    std::optional<QStringList> AskForm(const FormRequest& request) override;
};
