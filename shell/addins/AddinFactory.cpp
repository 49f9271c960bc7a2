/*
 * Creates add-ins through ComponentSystem. In CreateAddin, clsRegistryAccess decides whether to go
 * by registered identifier or by file. Every creation passes through take.
 */
#include "AddinFactory.h"

AddinFactory::AddinFactory(const QString& programFolder) : m_components(programFolder), m_registry(programFolder) {}

namespace {

QString noAddin(const QString& name)
{
    return QStringLiteral("%1 不是外接程序").arg(name);
}

}  // namespace

AddinObject AddinFactory::take(AddinObject addin)
{
    // Success clears the previous error; a failure copies the component system's reason.
    m_error = addin ? ErrorInfo() : m_components.LastError();
    return addin;
}

AddinObject AddinFactory::CreateByIdentifier(const QString& identifier)
{
    return take(m_components.CreateAs<IExtPluginUI>(identifier.trimmed(), noAddin(identifier)));
}

AddinObject AddinFactory::CreateFromFile(const QString& libraryFile, const QString& className)
{
    return take(m_components.CreateFromFileAs<IExtPluginUI>(libraryFile, className, noAddin(className)));
}

AddinObject AddinFactory::CreateAddin(const QString& libraryFile, const QString& identifier, const QString& className,
                                      bool* registered)
{
    *registered = m_registry.KeyExists(QStringLiteral("HKEY_CLASSES_ROOT\\") + identifier.trimmed());
    return *registered ? CreateByIdentifier(identifier) : CreateFromFile(libraryFile, className);
}
