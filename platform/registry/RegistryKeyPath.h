#pragma once

#include "RegistryStore.h"

#include <QString>

// A key path written as text: a root name, full ("HKEY_CURRENT_USER") or abbreviated ("HKCU"),
// in any case, then "\" and the sub-key. A path without "\" is the root alone.
struct RegistryKeyPath {
    bool valid = false;
    RegistryRoot root = RegistryRoot::CurrentUser;
    QString subKey;

    // valid is false for an unknown root and for a sub-key with an empty, "." or ".." name
    // (one trailing "\" is dropped).
    static RegistryKeyPath Parse(const QString& path);
    static QString FullRootName(RegistryRoot root) { return RegistryStore::RootName(root); }

    // Full root name, then "\" and the sub-key when there is one.
    QString FullPath() const;
    RegistryKeyPath Child(const QString& name) const;
};
