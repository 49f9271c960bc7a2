#include "HostContext.h"

#include "platform/hosts/EmbeddedHost.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"

#include <exception>
#include <stdexcept>

bool LoadHost(const HostContext& context, const QString& type, QWidget* parent, const QString& name, int program,
              const HostStart& start, const std::function<void(EmbeddedHost*)>& adopt,
              const std::function<bool(EmbeddedHost*)>& ready)
{
    try {
        EmbeddedHost* host = context.createHost ? context.createHost(type) : nullptr;
        if (!host || !parent)
            throw std::runtime_error(QStringLiteral("无法创建 %1").arg(type).toStdString());
        host->setParent(parent);
        host->setObjectName(name);
        adopt(host);
        if (!host->Py_Init(context.system, context.config, program, start)) {
            WriteLog(QStringLiteral("初始化控件Init()时出错<%1>").arg(program), LogKind::Progress);
            return false;
        }
        return ready(host);
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("加载动态控件时出错:") + QString::fromStdString(e.what()), LogKind::Failure);
        return false;
    }
}
