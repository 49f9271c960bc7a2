/*
 * Creates components from library files, either directly or by an identifier registered in the
 * HKEY_CLASSES_ROOT store. CreateObject reads the Library and Class values of the identifier's key
 * and passes them to CreateFromFile. CreateFromFile reads the library's metadata, finds the class,
 * loads the library, and calls its DllGetClassObject entry with the class name as the metadata
 * spells it. Register writes those values for each class of a library. Each failing step leaves
 * its message in m_error, so LastError tells the caller why nullptr or false came back.
 */
#include "ComponentSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace {

const QLatin1String kLibraryValue("Library");
const QLatin1String kClassValue("Class");
const QLatin1String kTypeLibValue("TypeLib");
const QLatin1String kVersionValue("Version");

QString programFolderOr(const QString& folder)
{
    // An empty folder means the running program's folder.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

// On ELF systems a lookup through a library handle also searches the libraries it depends on;
// the entry point must be the library's own, not that of a library it links.
bool definedIn(void* symbol, const QString& libraryFile)
{
#if defined(Q_OS_UNIX)
    Dl_info info;
    // dladdr fails, or gives no file name, for an address it cannot place; that counts as not
    // defined in the library.
    if (!dladdr(symbol, &info) || !info.dli_fname)
        return false;
    // Canonical paths make a link and its target compare equal.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath()
        == QFileInfo(libraryFile).canonicalFilePath();
#else
    Q_UNUSED(symbol);
    Q_UNUSED(libraryFile);
    // On other systems the resolved symbol is taken as the library's own.
    return true;
#endif
}

QString readString(const RegistryStore& store, const QString& key, const QString& name)
{
    const std::optional<RegistryValue> value = store.Value(key, name);
    // Only string values count; a missing value or any other kind gives "", which the callers
    // treat as not set.
    return value && value->kind == RegistryValueKind::String ? value->data.toString().trimmed() : QString();
}

}  // namespace

ComponentSystem::ComponentSystem(const QString& programFolder)
    : m_programFolder(programFolderOr(programFolder)),
      m_classesRoot(RegistryRoot::ClassesRoot, m_programFolder)
{
}

bool ComponentSystem::IsRegistered(const QString& identifier) const
{
    // The identifier is trimmed, so " Db.Database " finds the same key; a blank identifier is
    // never registered.
    return !identifier.trimmed().isEmpty() && m_classesRoot.KeyExists(identifier.trimmed());
}

std::unique_ptr<QObject> ComponentSystem::CreateObject(const QString& identifier)
{
    const QString key = identifier.trimmed();
    if (!IsRegistered(key)) {
        m_error.Message = QStringLiteral("component %1 is not registered").arg(identifier);
        return nullptr;
    }
    const QString library = readString(m_classesRoot, key, kLibraryValue);
    const QString className = readString(m_classesRoot, key, kClassValue);
    if (library.isEmpty() || className.isEmpty()) {
        m_error.Message = QStringLiteral("the registration of %1 names no library or class").arg(identifier);
        return nullptr;
    }
    return CreateFromFile(library, className);
}

std::unique_ptr<QObject> ComponentSystem::CreateFromFile(const QString& libraryFile, const QString& className)
{
    ComponentLibraryInfo info;
    if (!ReadLibrary(libraryFile, &info))
        return nullptr;
    // found->name, not className, is passed on below, so the entry sees the class as the metadata
    // spells it even when the caller's case differs.
    const ComponentClassInfo* found = info.FindClass(className.trimmed());
    if (!found) {
        m_error.Message = QStringLiteral("%1 has no class %2").arg(info.fileName, className);
        return nullptr;
    }
    const ComponentFactory entry = resolveEntry(info.fileName);
    if (!entry)
        return nullptr;
    // The unique_ptr owns whatever the entry returns; nullptr means the library made no object of
    // that class.
    std::unique_ptr<QObject> object(entry(found->name.toUtf8().constData()));
    if (!object)
        m_error.Message = QStringLiteral("%1 made no object of class %2").arg(info.fileName, found->name);
    return object;
}

bool ComponentSystem::ReadLibrary(const QString& libraryFile, ComponentLibraryInfo* info)
{
    return ComponentLibraryInfo::Read(absolutePath(libraryFile), info, &m_error);
}

bool ComponentSystem::Register(const QString& libraryFile, QStringList* identifiers)
{
    ComponentLibraryInfo info;
    if (!ReadLibrary(libraryFile, &info))
        return false;
    // For a library under the program folder this stores a relative path such as "lib/x.so", which
    // absolutePath later resolves against the same folder.
    const QString stored = QDir(m_programFolder).relativeFilePath(info.fileName);
    for (const ComponentClassInfo& c : info.classes) {
        const QString id = info.Identifier(c);
        // Writing stops at the first failing value; the keys of earlier classes stay written.
        const bool written = m_classesRoot.CreateKey(id)
            && m_classesRoot.SetValue(id, QString(), RegistryValue::String(id))
            && m_classesRoot.SetValue(id, kLibraryValue, RegistryValue::String(stored))
            && m_classesRoot.SetValue(id, kClassValue, RegistryValue::String(c.name))
            && m_classesRoot.SetValue(id, kTypeLibValue, RegistryValue::String(info.typeLib))
            && m_classesRoot.SetValue(id, kVersionValue, RegistryValue::String(info.version));
        if (!written) {
            m_error.Message = QStringLiteral("cannot register %1: %2").arg(id, m_classesRoot.LastError().Message);
            return false;
        }
        // An identifier is added only after all of its values were written.
        if (identifiers)
            identifiers->append(id);
    }
    return true;
}

QString ComponentSystem::absolutePath(const QString& libraryFile) const
{
    QString path = libraryFile.trimmed();
    // Backslashes become slashes, so Windows-style registered paths resolve here.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).isAbsolute() ? path : QDir(m_programFolder).filePath(path);
}

ComponentFactory ComponentSystem::resolveEntry(const QString& libraryFile)
{
    // Destroying the local QLibrary does not unload the library, so it stays loaded after this
    // returns.
    QLibrary library(libraryFile);
    if (!library.load()) {
        m_error.Message = QStringLiteral("cannot load %1: %2").arg(libraryFile, library.errorString());
        return nullptr;
    }
    QFunctionPointer entry = library.resolve(kComponentEntryPoint);
    // definedIn rejects an entry point that comes from a library this one links rather than from
    // this file.
    if (!entry || !definedIn(reinterpret_cast<void*>(entry), libraryFile)) {
        m_error.Message = QStringLiteral("%1 does not export %2").arg(libraryFile, QLatin1String(kComponentEntryPoint));
        return nullptr;
    }
    // The pointer is cast to ComponentFactory; calling it relies on the library exporting that
    // signature.
    return reinterpret_cast<ComponentFactory>(entry);
}
