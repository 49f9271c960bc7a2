#include "addins/MenuAddin.h"

#include "addins/AddinFactory.h"
#include "addins/ObjectDefinition.h"
#include "log/Logger.h"
#include "system/AppSystem.h"
#include "system/LoginSession.h"

#include <exception>
#include <stdexcept>

namespace {

void runAddin(const AddinContext& context, int functionCode, const QString& systemCode, const QString& menuName)
{
    if (functionCode <= 0) {
        WriteLog(QStringLiteral("插件未定义！"), 4, QStringLiteral("提示："));
        return;
    }
    if (!context.system || !context.system->Database())
        throw std::runtime_error("没有打开的数据库");
    ObjectDefinition definition;
    definition.Load(*context.system->Database(), functionCode);
    const QString className = definition.ClassName.trimmed();
    if (className.isEmpty())
        return;
    AddinFactory factory(context.ProgramFolder());
    AddinObject addin = factory.CreateByIdentifier(className);
    if (!addin)
        throw std::runtime_error(factory.LastError().toStdString());
    PluginParameters& parameters = addin.ui->Parameters();
    parameters.Add(QStringLiteral("ProgID"), QString(), functionCode);
    parameters.Add(QStringLiteral("ModeCode"), QString(), systemCode);
    parameters.Add(QStringLiteral("Caption"), QString(), menuName);
    parameters.Add(QStringLiteral("CommandLine"), QString(), definition.CommandLine);
    WriteLog(QStringLiteral("检查外接程序的程序权限操作，progID=") + QString::number(functionCode), 1);
    if (!context.system->Rights(functionCode).Allowed(1)) {
        WriteLog(QStringLiteral("没有运行权限，请检查后再试"), 2, QStringLiteral("提示："));
        return;
    }
    const QString name = addin.ui->FriendlyName();
    context.ShowStatus(QStringLiteral("正在初始化") + name + QStringLiteral("对象"));
    if (!context.login || !context.login->CheckSession()) {
        const QString reason = context.login ? context.login->LastError().Message : QString();
        WriteLog(reason.isEmpty() ? QStringLiteral("当前登录已失效，请重新登录。") : reason, 2);
        context.ShowStatus(QString());
        return;
    }
    WriteActionLog(QStringLiteral("操作插件[") + name + QLatin1Char(']'), 0);
    if (addin.ui->Init(context.system)) {
        context.ShowStatus(QStringLiteral("正在运行") + name);
        QString text;
        addin.ui->Action(text);
    }
    addin.ui->Clear();
    context.ShowStatus(QString());
}

void fail(const AddinContext& context, const QString& cause)
{
    WriteLog(QStringLiteral("程序执行错误，原因：") + cause, 8, QStringLiteral("错误："));
    context.ShowStatus(QString());
}

}  // namespace

void RunMenuAddin(const AddinContext& context, int functionCode, const QString& systemCode, const QString& menuName)
{
    try {
        runAddin(context, functionCode, systemCode, menuName);
    } catch (const std::exception& e) {
        fail(context, QString::fromStdString(e.what()));
    } catch (...) {
        fail(context, QStringLiteral("未知错误"));
    }
}
