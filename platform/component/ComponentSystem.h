#pragma once

#include "ComponentEntry.h"
#include "ComponentLibraryInfo.h"
#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"
#include "platform/registry/RegistryStore.h"

#include <QObject>
#include <QString>

#include <memory>

// A created component as the interface T its caller needs; empty when it could not be made.
template <typename T>
struct TypedObject {
    std::unique_ptr<QObject> object;  // owns the component
    T* typed = nullptr;               // the component as T

    explicit operator bool() const { return typed != nullptr; }
    T* operator->() const { return typed; }
};

// Creates components by programmatic identifier ("TypeLib.Class") or from a library file.
//
// A registered identifier is the key HKEY_CLASSES_ROOT\<identifier> with the string values
// "Library" (the library file, relative to the program folder or absolute) and "Class"; its
// default value is the identifier, "TypeLib" and "Version" come from the library's metadata.
// Libraries are loaded once and stay loaded, since the objects they made may live on.
// Every failure leaves its own text in LastError.
class ORVEL_PLATFORM_EXPORT ComponentSystem {
public:
    // programFolder: where registered library paths start (default: the running program's folder);
    // the HKEY_CLASSES_ROOT store is the standard one for that folder.
    explicit ComponentSystem(const QString& programFolder = {});

    bool IsRegistered(const QString& identifier) const;
    std::unique_ptr<QObject> CreateObject(const QString& identifier);
    // Creates the class (name compared without regard to case) through the library's
    // DllGetClassObject; the library needs no registration.
    std::unique_ptr<QObject> CreateFromFile(const QString& libraryFile, const QString& className);
    // The same as a T. A component that is no T is dropped and leaves wrongType in LastError.
    template <typename T>
    TypedObject<T> CreateAs(const QString& identifier, const QString& wrongType)
    {
        return typed<T>(CreateObject(identifier), wrongType);
    }
    template <typename T>
    TypedObject<T> CreateFromFileAs(const QString& libraryFile, const QString& className, const QString& wrongType)
    {
        return typed<T>(CreateFromFile(libraryFile, className), wrongType);
    }
    // Lists the classes and interfaces of a library file without running its code.
    bool ReadLibrary(const QString& libraryFile, ComponentLibraryInfo* info);
    // Writes the keys of every class of the library file; returns the identifiers written.
    bool Register(const QString& libraryFile, QStringList* identifiers = nullptr);

    QString ProgramFolder() const { return m_programFolder; }
    const ErrorInfo& LastError() const { return m_error; }

private:
    template <typename T>
    TypedObject<T> typed(std::unique_ptr<QObject> object, const QString& wrongType)
    {
        TypedObject<T> result;
        if (!object)
            return result;
        result.typed = qobject_cast<T*>(object.get());
        if (result.typed)
            result.object = std::move(object);
        else
            m_error.Message = wrongType;
        return result;
    }
    QString absolutePath(const QString& libraryFile) const;
    ComponentFactory resolveEntry(const QString& libraryFile);

    QString m_programFolder;
    RegistryStore m_classesRoot;
    ErrorInfo m_error;
};
