/*
 * Holds LoadHost, which turns a missing host, a missing parent or a std::exception thrown by the
 * host into a logged failure.
 */
#include "HostContext.h"

#include "platform/hosts/EmbeddedHost.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"

#include <exception>

bool LoadHost(const HostContext& context, const QString& type, QWidget* parent, const QString& name, int program,
              const HostStart& start, const std::function<void(EmbeddedHost*)>& adopt,
              const std::function<bool(EmbeddedHost*)>& ready)
{
    const auto failed = [](const QString& reason) {
        WriteLog(QStringLiteral("加载动态控件时出错:") + reason, LogKind::Failure);
        return false;
    };
    // The host runs a business component: what it throws ends the load like a failure.
    try {
        // A context without createHost is treated like a host that could not be created.
        EmbeddedHost* host = context.createHost ? context.createHost(type) : nullptr;
        if (!host || !parent)
            return failed(QStringLiteral("无法创建 %1").arg(type));
        host->setParent(parent);
        host->setObjectName(name);
        adopt(host);
        if (!host->Py_Init(context.system, context.config, program, start)) {
            // A refused Py_Init is logged as progress, not as a failure, with the program number.
            // The host stays a child of parent.
            WriteLog(QStringLiteral("初始化控件Init()时出错<%1>").arg(program), LogKind::Progress);
            return false;
        }
        return ready(host);
    } catch (const std::exception& e) {
        return failed(QString::fromStdString(e.what()));
    }
}
