#pragma once

#include <QObject>

#include <cstring>
#include <span>

// One class of a component library: its name in the library's metadata and how to make one.
struct ComponentClass {
    const char* name;
    QObject* (*create)();
};

template <typename T>
QObject* MakeComponent()
{
    return new T;
}

// The body of a library's DllGetClassObject: a new object of the named class, nullptr when the
// table has no such class (or no name is given).
inline QObject* CreateComponentClass(std::span<const ComponentClass> classes, const char* className)
{
    if (!className)
        return nullptr;
    for (const ComponentClass& c : classes) {
        if (std::strcmp(c.name, className) == 0)
            return c.create();
    }
    return nullptr;
}
