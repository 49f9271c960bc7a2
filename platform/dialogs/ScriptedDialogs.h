#pragma once

#include "DialogService.h"

#include <QList>
#include <QQueue>

// Dialog service for tests: records every request and answers from a script without showing
// anything. When the script is empty it answers with the first button of the request
// (Ok, Yes, Retry or Abort). A save-file question is answered from the file script, or with the
// proposed path when it is empty; a text question from the text script, or with the proposed
// text when it is empty; a form from the form script, or as cancelled when it is empty. Installs
// itself as DialogService::Current() for its lifetime and restores the previous service when destroyed.
class ORVEL_PLATFORM_EXPORT ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    DialogAnswer Ask(const DialogRequest& request) override;
    QString AskSaveFile(const SaveFileRequest& request) override;
    std::optional<QString> AskText(const TextRequest& request) override;
    std::optional<QStringList> AskForm(const FormRequest& request) override;

    // Queues the answer for the next unanswered request.
    void Answer(DialogAnswer answer) { m_script.enqueue(answer); }
    // Queues the path (empty: cancel) for the next save-file question.
    void AnswerFile(const QString& path) { m_fileScript.enqueue(path); }
    // Queues the text (nothing: cancel) for the next text question.
    void AnswerText(const std::optional<QString>& text) { m_textScript.enqueue(text); }
    const QList<DialogRequest>& Requests() const { return m_requests; }
    const QList<SaveFileRequest>& SaveRequests() const { return m_saveRequests; }
    // Queues the lines (none: cancel) for the next form.
    void AnswerForm(const std::optional<QStringList>& values) { m_formScript.enqueue(values); }
    const QList<TextRequest>& TextRequests() const { return m_textRequests; }
    const QList<FormRequest>& FormRequests() const { return m_formRequests; }
    void Clear();

    static DialogAnswer FirstButton(DialogButtons buttons);

private:
    DialogService* m_previous;
    QQueue<DialogAnswer> m_script;
    QList<DialogRequest> m_requests;
    QQueue<QString> m_fileScript;
    QList<SaveFileRequest> m_saveRequests;
    QQueue<std::optional<QString>> m_textScript;
    QList<TextRequest> m_textRequests;
    QQueue<std::optional<QStringList>> m_formScript;
    QList<FormRequest> m_formRequests;
};
