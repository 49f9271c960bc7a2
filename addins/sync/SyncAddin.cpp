/*
 * An add-in base that, when run, opens its subclass's dialog with the system object. It names
 * itself by the trimmed "Caption" parameter, or by the name it was built with when that is blank.
 */
#include "SyncAddin.h"

#include "SyncDialog.h"

#include "platform/system/AppSystem.h"

SyncAddin::SyncAddin(QString defaultName)
    : ExtPluginBase(defaultName, defaultName, QStringLiteral("Morvik软件")), m_defaultName(std::move(defaultName))
{
}

bool SyncAddin::Init(AppSystem* pcSystem)
{
    ExtPluginBase::Init(pcSystem);
    if (pcSystem && pcSystem->Database())
        pcSystem->Database()->ClearError();
    return true;
}

bool SyncAddin::Action(QString&)
{
    if (System())
        MakeDialog()->Py_Init(System());
    return true;
}

QString SyncAddin::Description() const
{
    const QString caption = Parameters().Item(QStringLiteral("Caption")).Value.toString().trimmed();
    return caption.isEmpty() ? m_defaultName : caption;
}
