/*
 * Resolves the add-in program folder, falling back to the executable's folder when no AppPath is
 * known.
 */
#include "AddinContext.h"

#include "platform/system/AppSystem.h"

#include <QCoreApplication>

QString AddinContext::ProgramFolder() const
{
    const QString path = system ? system->AppInfo().AppPath : QString();
    return path.isEmpty() ? QCoreApplication::applicationDirPath() : path;
}
