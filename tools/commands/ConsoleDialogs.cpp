/*
 * Answers dialog requests without a screen: each message goes to standard error and gets its first
 * button, while file and text prompts are cancelled.
 */
#include "ConsoleDialogs.h"

#include "Console.h"
#include "platform/dialogs/ScriptedDialogs.h"

DialogAnswer ConsoleDialogs::Ask(const DialogRequest& request)
{
    Console::Err() << request.title << ' ' << request.text << Qt::endl;
    return ScriptedDialogs::FirstButton(request.buttons);
}

QString ConsoleDialogs::AskSaveFile(const SaveFileRequest&)
{
    return {};
}

std::optional<QString> ConsoleDialogs::AskText(const TextRequest&)
{
    return std::nullopt;
}
