/*
 * Reads and checks the JSON metadata of a component library without loading its code. Read
 * resolves the file and gets the plugin metadata through QPluginLoader. It checks the IID, then
 * hands the "MetaData" object to FromJson. FromJson checks TypeLib and Version, reads each class
 * entry through readClass, and rejects duplicate class names. Every failure returns through Fail
 * with a message naming the file or the JSON location. LibraryFiles only lists candidate files by
 * name; Read decides which of them are component libraries.
 */
#include "ComponentLibraryInfo.h"

#include "ComponentEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLibrary>
#include <QPluginLoader>

namespace {

const QLatin1String kIid("IID");
const QLatin1String kMetaData("MetaData");
const QLatin1String kTypeLib("TypeLib");
const QLatin1String kVersion("Version");
const QLatin1String kClasses("Classes");
const QLatin1String kName("Name");
const QLatin1String kInterfaces("Interfaces");

// The name must work as one part of a dotted identifier: not empty, no dot or backslash, and no
// blanks at either end; "Data base" passes, " Db" does not.
bool isIdentifierPart(const QString& text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('\\'))
        && text.trimmed() == text;
}

bool readClass(const QJsonValue& value, int index, ComponentClassInfo* out, ErrorInfo* error)
{
    // where names the entry in messages, for example "Classes"[2].
    const QString where = QStringLiteral("\"%1\"[%2]").arg(kClasses).arg(index);
    if (!value.isObject())
        return Fail(error, QStringLiteral("%1 is not an object").arg(where));
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(kName);
    if (!name.isString() || !isIdentifierPart(name.toString()))
        return Fail(error, QStringLiteral("%1: \"%2\" must be a name without dots").arg(where, kName));
    out->name = name.toString();
    const QJsonValue interfaces = object.value(kInterfaces);
    // Interfaces may be left out, and then the class has none.
    if (interfaces.isUndefined())
        return true;
    if (!interfaces.isArray())
        return Fail(error, QStringLiteral("%1: \"%2\" must be an array of texts").arg(where, kInterfaces));
    // Any entry that is not text, or is empty, fails the whole class.
    for (const QJsonValue& i : interfaces.toArray()) {
        if (!i.isString() || i.toString().isEmpty())
            return Fail(error, QStringLiteral("%1: \"%2\" must be an array of texts").arg(where, kInterfaces));
        out->interfaces.append(i.toString());
    }
    return true;
}

}  // namespace

bool ComponentLibraryInfo::Read(const QString& file, ComponentLibraryInfo* info, ErrorInfo* error)
{
    // QPluginLoader looks a relative name up in the library paths, not in the working folder.
    const QString fileName = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(fileName).isFile())
        return Fail(error, QStringLiteral("%1: no such file").arg(fileName));
    QPluginLoader loader(fileName);
    // metaData reads the metadata without loading the library; an empty object means none could be
    // read, and errorString says why.
    const QJsonObject plugin = loader.metaData();
    if (plugin.isEmpty()) {
        return Fail(error, QStringLiteral("%1: no component metadata (%2)").arg(fileName, loader.errorString()));
    }
    if (plugin.value(kIid).toString() != QLatin1String(kComponentIid)) {
        return Fail(error, QStringLiteral("%1: plugin IID \"%2\" is not \"%3\"")
                               .arg(fileName, plugin.value(kIid).toString(), QLatin1String(kComponentIid)));
    }
    // The reason is collected separately so that its message can be prefixed with the file name.
    ErrorInfo reason;
    if (!FromJson(plugin.value(kMetaData).toObject(), info, &reason))
        return Fail(error, QStringLiteral("%1: %2").arg(fileName, reason.Message));
    // fileName is set only after FromJson succeeded, because FromJson replaces *info as a whole.
    info->fileName = fileName;
    return true;
}

bool ComponentLibraryInfo::FromJson(const QJsonObject& metaData, ComponentLibraryInfo* info, ErrorInfo* error)
{
    // Building into a local leaves *info untouched on any failure.
    ComponentLibraryInfo read;
    const QJsonValue typeLib = metaData.value(kTypeLib);
    if (!typeLib.isString() || !isIdentifierPart(typeLib.toString()))
        return Fail(error, QStringLiteral("\"%1\" must be a name without dots").arg(kTypeLib));
    read.typeLib = typeLib.toString();
    const QJsonValue version = metaData.value(kVersion);
    if (!version.isString())
        return Fail(error, QStringLiteral("\"%1\" must be a text").arg(kVersion));
    read.version = version.toString();
    const QJsonValue classes = metaData.value(kClasses);
    if (!classes.isArray())
        return Fail(error, QStringLiteral("\"%1\" must be an array").arg(kClasses));
    const QJsonArray array = classes.toArray();
    for (int i = 0; i < array.size(); ++i) {
        ComponentClassInfo c;
        if (!readClass(array.at(i), i, &c, error))
            return false;
        // FindClass compares without regard to case, so "Db" and "DB" count as the same class.
        if (read.FindClass(c.name))
            return Fail(error, QStringLiteral("class \"%1\" is listed twice").arg(c.name));
        read.classes.append(c);
    }
    *info = read;
    return true;
}

const ComponentClassInfo* ComponentLibraryInfo::FindClass(const QString& className) const
{
    for (const ComponentClassInfo& c : classes) {
        // The pointer points into classes and stays valid only while that list is unchanged.
        if (c.name.compare(className, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QStringList ComponentLibraryInfo::LibraryFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // Only files directly in the folder are listed, sorted by name; QLibrary::isLibrary judges by
    // the file name alone.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        const QString path = dir.absoluteFilePath(name);
        if (QLibrary::isLibrary(path))
            files.append(path);
    }
    return files;
}
