/*
 * Scans the add-in folder's libraries through their metadata, logging and skipping unreadable
 * ones, and keeps the classes that list the add-in interface.
 */
#include "AddinDiscovery.h"

#include "platform/component/ComponentLibraryInfo.h"
#include "platform/contracts/IExtPluginUI.h"
#include "shell/log/Logger.h"


QList<AddinClass> DiscoverAddins(const QString& pluginFolder)
{
    QList<AddinClass> found;
    for (const QString& path : ComponentLibraryInfo::LibraryFiles(pluginFolder)) {
        ComponentLibraryInfo info;
        ErrorInfo error;
        if (!ComponentLibraryInfo::Read(path, &info, &error)) {
            WriteLog(QStringLiteral("LoadPlugin") + error.Message, LogKind::Failure);
            continue;
        }
        for (const ComponentClassInfo& c : info.classes) {
            // A library may contribute several classes; those not implementing the contract are
            // left out.
            if (c.interfaces.contains(QLatin1String(kExtPluginInterface)))
                found.append({info.fileName, info.Identifier(c), c.name});
        }
    }
    return found;
}
