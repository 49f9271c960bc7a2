/*
 * Runs the start-up add-ins of one stage from the configuration. Each plugin entry must be marked
 * active and have a style equal to the stage. It is then created through the component system and
 * taken through runOne: context, Start, Run, Finish. The first creation failure or thrown
 * exception stops the stage, and the error is logged without stopping start-up.
 */
#include "StartupAddins.h"

#include "platform/component/ComponentSystem.h"
#include "platform/xml/XmlDoc.h"
#include "shell/common/bCommon.h"
#include "shell/log/Logger.h"

#include <exception>

namespace {

const QString kPlugins = QStringLiteral("/configuration/system/plugins/plugin");

void runOne(IStartupAddin& addin, const StartupAddinContext& context, const QString& userName)
{
    // The context is copied into the add-in before Start, so Start and Run both see it.
    addin.Context() = context;
    addin.Start();
    QString text;
    addin.Run(text);
    const ErrorInfo error = addin.Error();
    // A reported error is logged, and the loop goes on with the next plugin.
    if (!error.Message.isEmpty())
        WriteLog(error.Message + QStringLiteral("\n\n程序继续运行！"), LogKind::Rejected);
    else if (!userName.isEmpty())
        WriteActionLog(QStringLiteral("运行插件[") + addin.Name() + QLatin1Char(']'), 0);
    // Finish is called whether or not Run reported an error.
    addin.Finish();
}

}  // namespace

void RunStartupAddins(int stage, const XmlDoc& config, ComponentSystem& components,
                      const StartupAddinContext& context, const QString& userName)
{
    ErrorInfo error;
    // What an add-in throws ends the stage like a failure.
    try {
        const int count = config.Count(kPlugins);
        for (int i = 0; i < count; ++i) {
            const QString plugin = QStringLiteral("%1[%2]").arg(kPlugins).arg(i);
            if (config.Attribute(plugin, QStringLiteral("active")).toString() != QStringLiteral("加载"))
                continue;
            // The style text is read as a number, so "100" and "100abc" both match stage 100.
            if (bCommon::NumericValue(config.Value(plugin + QStringLiteral("/style")).toString()) != stage)
                continue;
            const QString identifier = config.Value(plugin + QStringLiteral("/classname")).toString().trimmed();
            const TypedObject<IStartupAddin> addin =
                components.CreateAs<IStartupAddin>(identifier, QStringLiteral("%1 不是启动插件").arg(identifier));
            // A plugin that cannot be created stops the stage, and later plugins of this stage do
            // not run.
            if (!addin) {
                error = components.LastError();
                break;
            }
            runOne(*addin.typed, context, userName);
        }
    } catch (const std::exception& e) {
        error.Message = QString::fromStdString(e.what());
    } catch (...) {
        error.Message = QStringLiteral("未知错误");
    }
    if (!error.IsEmpty())
        WriteLog(QStringLiteral("插件运行时发生错误，原因：") + error.Message + QStringLiteral("\n\n主程序继续运行!"), LogKind::Rejected,
                 QStringLiteral("错误："));
}
