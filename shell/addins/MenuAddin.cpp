#include "MenuAddin.h"

#include "AddinRunner.h"
#include "shell/log/Logger.h"

#include <exception>
#include <stdexcept>

namespace {

void fail(const AddinContext& context, const QString& cause)
{
    WriteLog(QStringLiteral("程序执行错误，原因：") + cause, LogKind::Failure, QStringLiteral("错误："));
    context.ShowStatus(QString());
}

// The add-in named by the program's class.
AddinObject create(const AddinContext& context, const ObjectDefinition& definition)
{
    AddinFactory factory(context.ProgramFolder());
    AddinObject addin = factory.CreateByIdentifier(definition.ClassName.trimmed());
    if (!addin)
        throw std::runtime_error(factory.LastError().toStdString());
    return addin;
}

}  // namespace

void RunMenuAddin(const AddinContext& context, int functionCode, const QString& systemCode, const QString& menuName)
{
    try {
        RunAddin(context, {functionCode, systemCode, menuName}, AddinCall::Action,
                 [&context](const ObjectDefinition& definition) { return create(context, definition); });
    } catch (const std::exception& e) {
        fail(context, QString::fromStdString(e.what()));
    } catch (...) {
        fail(context, QStringLiteral("未知错误"));
    }
}
