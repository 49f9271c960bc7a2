/*
 * Implements the shared helpers of DialogService and the process-wide slot that Install swaps and
 * Current reads, falling back to a message-box service.
 */
#include "DialogService.h"

#include "MessageBoxDialogs.h"

namespace {

DialogService* g_installed = nullptr;

}  // namespace

DialogAnswer DialogService::Show(DialogIcon icon, const QString& title, const QString& text, DialogButtons buttons)
{
    return Ask({icon, title, text, buttons});
}

std::optional<QStringList> DialogService::AskForm(const FormRequest&)
{
    return std::nullopt;
}

DialogService& DialogService::Current()
{
    // Built on first use and kept for the rest of the process.
    static MessageBoxDialogs messageBoxes;
    return g_installed ? *g_installed : messageBoxes;
}

DialogService* DialogService::Install(DialogService* service)
{
    DialogService* previous = g_installed;
    g_installed = service;
    return previous;
}
