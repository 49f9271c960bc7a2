#include "addins/AddinDiscovery.h"

#include "IExtPluginUI.h"
#include "component/ComponentLibraryInfo.h"
#include "log/Logger.h"

#include <QDir>
#include <QLibrary>

QList<AddinClass> DiscoverAddins(const QString& pluginFolder)
{
    QList<AddinClass> found;
    const QDir folder(pluginFolder);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const QString path = folder.absoluteFilePath(name);
        if (!QLibrary::isLibrary(path))
            continue;
        ComponentLibraryInfo info;
        QString error;
        if (!ComponentLibraryInfo::Read(path, &info, &error)) {
            WriteLog(QStringLiteral("LoadPlugin") + error, 8);
            continue;
        }
        for (const ComponentClassInfo& c : info.classes) {
            if (c.interfaces.contains(QLatin1String(kExtPluginInterface)))
                found.append({info.fileName, info.Identifier(c), c.name});
        }
    }
    return found;
}
