#pragma once

#include <QString>

// The record of a failure: what LastError of an object returns and what a function that can fail
// fills through its last parameter. Message is empty when there is no error.
struct ErrorInfo {
    QString Message;
    QString Statement;  // the SQL text that failed, when a statement failed

    bool IsEmpty() const { return Message.isEmpty(); }
};

// Leaves message in *error when the caller asked for it (error may be null); false, so a failing
// path can end with `return Fail(error, ...)`.
inline bool Fail(ErrorInfo* error, const QString& message)
{
    if (error)
        error->Message = message;
    return false;
}
