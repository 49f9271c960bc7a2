#pragma once

#include <QCoreApplication>

#include <memory>

// One T for the whole run, made on first use and destroyed while the application and Qt's
// database connections still exist: a plain static would outlive them and crash at exit.
template <class T>
T& SharedUntilExit()
{
    static std::unique_ptr<T> instance;
    if (!instance) {
        instance = std::make_unique<T>();
        qAddPostRoutine([] { instance.reset(); });
    }
    return *instance;
}
