/*
 * Runs an interactive add-in under the operator's rights. RunAddin loads the program's record,
 * checks right 1 and has the caller's create make the object. It then fills the object's
 * Parameters and drives Init, the call, Error and Clear, showing progress on the status line.
 * AddinProgram picks the program an add-in class runs as, using the same right check.
 */
#include "AddinRunner.h"

#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"
#include "platform/system/LoginSession.h"
#include "shell/log/Logger.h"

namespace {

bool mayRun(AppSystem& system, int program)
{
    return system.Rights(program).Allowed(ActionRights::Open);
}

}  // namespace

bool RunAddin(const AddinContext& context, const AddinRun& run, AddinCall call,
              const std::function<AddinObject(const ObjectDefinition&, ErrorInfo* error)>& create, ErrorInfo* error)
{
    // A missing program number is logged as rejected and answered false without touching *error.
    if (run.program <= 0) {
        WriteLog(QStringLiteral("插件未定义！"), LogKind::Rejected, QStringLiteral("提示："));
        return false;
    }
    if (!context.system || !context.system->Database())
        return Fail(error, QStringLiteral("没有打开的数据库"));
    ObjectDefinition definition;
    definition.Load(*context.system->Database(), run.program);
    // A program whose record names no class is refused without a log entry.
    if (definition.ClassName.trimmed().isEmpty())
        return false;
    WriteLog(QStringLiteral("检查外接程序的程序权限操作，progID=") + QString::number(run.program), LogKind::Progress);
    if (!mayRun(*context.system, run.program)) {
        WriteLog(QStringLiteral("没有运行权限，请检查后再试"), LogKind::Information, QStringLiteral("提示："));
        return false;
    }
    AddinObject addin = create(definition, error);
    if (!addin)
        return false;
    PluginParameters& parameters = addin->Parameters();
    parameters.Add(QStringLiteral("ProgID"), QString(), run.program);
    // An empty systemCode in the run falls back to the program's own SystemCode.
    parameters.Add(QStringLiteral("ModeCode"), QString(), run.systemCode.isEmpty() ? definition.SystemCode : run.systemCode);
    parameters.Add(QStringLiteral("Caption"), QString(), run.caption);
    parameters.Add(QStringLiteral("CommandLine"), QString(), definition.CommandLine);

    const QString name = addin->FriendlyName();
    context.ShowStatus(QStringLiteral("正在初始化") + name + QStringLiteral("对象"));
    // The session is checked only after creation, so the status line is cleared here before
    // leaving.
    if (!context.login || !context.login->CheckSession()) {
        const QString reason = context.login ? context.login->LastError().Message : QString();
        WriteLog(reason.isEmpty() ? QStringLiteral("当前登录已失效，请重新登录。") : reason, LogKind::Information);
        context.ShowStatus(QString());
        return false;
    }
    WriteActionLog(QStringLiteral("操作插件[") + name + QLatin1Char(']'), 0);
    bool done = false;
    if (addin->Init(context.system)) {
        context.ShowStatus(QStringLiteral("正在运行") + name);
        QString text;
        // What the call answers is not looked at; an error is told through Error.
        if (call == AddinCall::Action)
            addin->Action(text);
        else
            addin->Configure();
        const std::optional<ErrorInfo> error = addin->Error();
        // An Error with an empty message counts as success, just like no Error at all.
        done = !error || error->Message.isEmpty();
        if (!done)
            WriteLog(error->Message, LogKind::Information);
    }
    // Clear is reached whether Init answered true or false.
    addin->Clear();
    context.ShowStatus(QString());
    return done;
}

int AddinProgram(const AddinContext& context, const QString& identifier)
{
    if (!context.system || !context.system->Database())
        return 0;
    const QList<int> programs = ObjectDefinition::ProgramsOf(*context.system->Database(), identifier);
    for (int program : programs) {
        if (mayRun(*context.system, program))
            return program;
    }
    // value(0) answers 0 when no program names the class.
    return programs.value(0);
}
