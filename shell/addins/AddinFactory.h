#pragma once

#include "platform/component/ComponentSystem.h"
#include "platform/contracts/IExtPluginUI.h"
#include "platform/database/ErrorInfo.h"
#include "platform/registry/clsRegistryAccess.h"

// An add-in object: the object the library made and its add-in contract.
using AddinObject = TypedObject<IExtPluginUI>;

// Creates add-ins by programmatic identifier or straight from their library file.
// A failure answers an empty AddinObject and leaves its reason in LastError.
class AddinFactory {
public:
    explicit AddinFactory(const QString& programFolder);

    AddinObject CreateByIdentifier(const QString& identifier);
    // The class of the library file (name compared without regard to case), without registration.
    AddinObject CreateFromFile(const QString& libraryFile, const QString& className);
    // By identifier when HKEY_CLASSES_ROOT\<identifier> exists (*registered true), otherwise
    // from the file (*registered false).
    AddinObject CreateAddin(const QString& libraryFile, const QString& identifier, const QString& className,
                            bool* registered);

    const ErrorInfo& LastError() const { return m_error; }

private:
    AddinObject take(AddinObject addin);

    ComponentSystem m_components;
    clsRegistryAccess m_registry;
    ErrorInfo m_error;
};
