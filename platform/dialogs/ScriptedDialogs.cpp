/*
 * Test double that records each request in the list for its kind and answers from the matching
 * queue, falling back to a default answer per kind. Construction installs it as the current
 * service, and destruction reinstates whatever was installed before.
 */
#include "ScriptedDialogs.h"

// m_previous holds the service installed before this one, so nested instances unwind correctly
// when destroyed in reverse order.
ScriptedDialogs::ScriptedDialogs() : m_previous(DialogService::Install(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    DialogService::Install(m_previous);
}

DialogAnswer ScriptedDialogs::Ask(const DialogRequest& request)
{
    m_requests.append(request);
    return m_script.isEmpty() ? FirstButton(request.buttons) : m_script.dequeue();
}

QString ScriptedDialogs::AskSaveFile(const SaveFileRequest& request)
{
    m_saveRequests.append(request);
    return m_fileScript.isEmpty() ? request.proposedPath : m_fileScript.dequeue();
}

std::optional<QString> ScriptedDialogs::AskText(const TextRequest& request)
{
    m_textRequests.append(request);
    return m_textScript.isEmpty() ? std::optional<QString>(request.proposed) : m_textScript.dequeue();
}

std::optional<QStringList> ScriptedDialogs::AskForm(const FormRequest& request)
{
    m_formRequests.append(request);
    return m_formScript.isEmpty() ? std::nullopt : m_formScript.dequeue();
}

// Empties the answer queues and the recorded requests alike; the installation stays in place.
void ScriptedDialogs::Clear()
{
    m_script.clear();
    m_requests.clear();
    m_fileScript.clear();
    m_saveRequests.clear();
    m_textScript.clear();
    m_textRequests.clear();
    m_formScript.clear();
    m_formRequests.clear();
}

// Ok and OkCancel both give Ok, as does any value outside the enum.
DialogAnswer ScriptedDialogs::FirstButton(DialogButtons buttons)
{
    switch (buttons) {
    case DialogButtons::YesNo:
    case DialogButtons::YesNoCancel: return DialogAnswer::Yes;
    case DialogButtons::RetryCancel: return DialogAnswer::Retry;
    case DialogButtons::AbortRetryIgnore: return DialogAnswer::Abort;
    case DialogButtons::Ok:
    case DialogButtons::OkCancel: break;
    }
    return DialogAnswer::Ok;
}
