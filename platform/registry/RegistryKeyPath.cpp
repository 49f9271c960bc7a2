/*
 * Turns a text key path into a root and a sub-key, checked against a table of root names, and
 * builds child paths and full names from a parsed path. Parse looks up the text before the first
 * "\" in kRoots; only a match there can set valid, and then only when soundSubKey accepts the
 * rest.
 */
#include "RegistryKeyPath.h"

namespace {

struct RootName {
    const char* full;
    const char* abbreviation;
    RegistryRoot root;
};

const RootName kRoots[] = {
    {"HKEY_CURRENT_USER", "HKCU", RegistryRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", "HKLM", RegistryRoot::LocalMachine},
    {"HKEY_CLASSES_ROOT", "HKCR", RegistryRoot::ClassesRoot},
    {"HKEY_USERS", "HKUS", RegistryRoot::Users},
    {"HKEY_PERFORMANCE_DATA", "HKPD", RegistryRoot::PerformanceData},
    {"HKEY_DYN_DATA", "HKDD", RegistryRoot::DynData},
    {"HKEY_CURRENT_CONFIG", "HKCC", RegistryRoot::CurrentConfig},
};

// An empty sub-key is the root itself and passes; otherwise each "\"-separated name must be
// non-empty and not "." or "..", so a doubled "\" or a ".." step fails.
bool soundSubKey(const QString& subKey)
{
    if (subKey.isEmpty())
        return true;
    for (const QString& name : subKey.split(QLatin1Char('\\'))) {
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return false;
    }
    return true;
}

}  // namespace

RegistryKeyPath RegistryKeyPath::Parse(const QString& path)
{
    const QString text = path.trimmed();
    const qsizetype slash = text.indexOf(QLatin1Char('\\'));
    const QString rootText = slash < 0 ? text : text.left(slash);
    RegistryKeyPath result;
    result.subKey = slash < 0 ? QString() : text.mid(slash + 1);
    if (result.subKey.endsWith(QLatin1Char('\\')))
        result.subKey.chop(1);
    for (const RootName& r : kRoots) {
        if (rootText.compare(QLatin1String(r.full), Qt::CaseInsensitive) == 0
            || rootText.compare(QLatin1String(r.abbreviation), Qt::CaseInsensitive) == 0) {
            result.root = r.root;
            result.valid = soundSubKey(result.subKey);
            return result;
        }
    }
    return result;
}

QString RegistryKeyPath::FullPath() const
{
    return subKey.isEmpty() ? FullRootName(root) : FullRootName(root) + QLatin1Char('\\') + subKey;
}

RegistryKeyPath RegistryKeyPath::Child(const QString& name) const
{
    RegistryKeyPath child = *this;
    child.subKey = subKey.isEmpty() ? name : subKey + QLatin1Char('\\') + name;
    return child;
}
