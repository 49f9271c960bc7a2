/*
 * Runs the add-in behind a menu entry: RunMenuAddin hands RunAddin a factory lambda that builds
 * the add-in from the class named in the program's object definition. Errors from RunAddin or from
 * the add-in's code end in one error record, which fail writes to the log.
 */
#include "MenuAddin.h"

#include "AddinRunner.h"
#include "shell/log/Logger.h"

#include <exception>

namespace {

// Logs the cause as a failure and clears the status text, so no stale message stays on the status
// bar.
void fail(const AddinContext& context, const QString& cause)
{
    WriteLog(QStringLiteral("程序执行错误，原因：") + cause, LogKind::Failure, QStringLiteral("错误："));
    context.ShowStatus(QString());
}

// The add-in named by the program's class.
AddinObject create(const AddinContext& context, const ObjectDefinition& definition, ErrorInfo* error)
{
    AddinFactory factory(context.ProgramFolder());
    // The class name is trimmed before lookup. *error is filled only when creation fails.
    AddinObject addin = factory.CreateByIdentifier(definition.ClassName.trimmed());
    if (!addin)
        *error = factory.LastError();
    return addin;
}

}  // namespace

void RunMenuAddin(const AddinContext& context, int functionCode, const QString& systemCode, const QString& menuName)
{
    ErrorInfo error;
    // What the add-in throws is told like a failure.
    try {
        // The program number is functionCode, and systemCode and menuName travel with it in the
        // run record.
        RunAddin(context, {functionCode, systemCode, menuName}, AddinCall::Action,
                 [&context](const ObjectDefinition& definition, ErrorInfo* failure) { return create(context, definition, failure); },
                 &error);
    } catch (const std::exception& e) {
        error.Message = QString::fromStdString(e.what());
    } catch (...) {
        error.Message = QStringLiteral("未知错误");
    }
    // An error from RunAddin and one caught from a throw are both reported here, and nothing goes
    // back to the caller.
    if (!error.IsEmpty())
        fail(context, error.Message);
}
