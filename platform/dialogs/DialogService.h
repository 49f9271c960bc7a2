#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>

#include <optional>

enum class DialogIcon { None, Information, Question, Warning, Critical };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class DialogAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// One message box as the system asks it.
struct DialogRequest {
    DialogIcon icon = DialogIcon::None;
    QString title;
    QString text;
    DialogButtons buttons = DialogButtons::Ok;

    bool operator==(const DialogRequest&) const = default;
};

// A save-file question: the title, the proposed path and the name filters ("Excel 工作簿 (*.xlsx)").
struct SaveFileRequest {
    QString title;
    QString proposedPath;
    QStringList filters;

    bool operator==(const SaveFileRequest&) const = default;
};

// A line of text to type: the title, the prompt above the line and the text proposed in it.
struct TextRequest {
    QString title;
    QString prompt;
    QString proposed;

    bool operator==(const TextRequest&) const = default;
};

// A small form of text lines: the title, each line's caption and the value it starts with.
struct FormRequest {
    QString title;
    QStringList captions;
    QStringList values;

    bool operator==(const FormRequest&) const = default;
};

// Asks the operator through a message box: icon, title, text and buttons -> the button chosen.
// Code that shows message boxes takes a DialogService, or uses Current() where passing one
// through is not possible; tests install a ScriptedDialogs so that nothing waits on a window.
class ORVEL_PLATFORM_EXPORT DialogService {
public:
    virtual ~DialogService() = default;

    virtual DialogAnswer Ask(const DialogRequest& request) = 0;
    // The path the operator chose to save to; empty when he cancelled.
    virtual QString AskSaveFile(const SaveFileRequest& request) = 0;
    // The text the operator typed; nothing when he cancelled.
    virtual std::optional<QString> AskText(const TextRequest& request) = 0;
    // The lines as the operator filled them, one per caption; none when he cancelled. A service
    // that cannot show a form answers none.
    virtual std::optional<QStringList> AskForm(const FormRequest& request);
    DialogAnswer Show(DialogIcon icon, const QString& title, const QString& text,
                      DialogButtons buttons = DialogButtons::Ok);

    // The process-wide service: the one installed last, or the message-box service by default.
    static DialogService& Current();
    // Installs service (not owned) as Current(); nullptr restores the default. Returns the
    // previously installed service (nullptr for the default).
    static DialogService* Install(DialogService* service);
};
