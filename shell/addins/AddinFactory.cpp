#include "addins/AddinFactory.h"

AddinFactory::AddinFactory(const QString& programFolder) : m_components(programFolder), m_registry(programFolder) {}

AddinObject AddinFactory::take(std::unique_ptr<QObject> object, const QString& name)
{
    if (!object) {
        m_error = m_components.LastError();
        return {};
    }
    IExtPluginUI* ui = qobject_cast<IExtPluginUI*>(object.get());
    if (!ui) {
        m_error = QStringLiteral("%1 不是外接程序").arg(name);
        return {};
    }
    m_error.clear();
    return {std::move(object), ui};
}

AddinObject AddinFactory::CreateByIdentifier(const QString& identifier)
{
    return take(m_components.CreateObject(identifier.trimmed()), identifier);
}

AddinObject AddinFactory::CreateFromFile(const QString& libraryFile, const QString& className)
{
    return take(m_components.CreateFromFile(libraryFile, className), className);
}

AddinObject AddinFactory::CreateAddin(const QString& libraryFile, const QString& identifier, const QString& className,
                                      bool* registered)
{
    *registered = m_registry.KeyExists(QStringLiteral("HKEY_CLASSES_ROOT\\") + identifier.trimmed());
    return *registered ? CreateByIdentifier(identifier) : CreateFromFile(libraryFile, className);
}
