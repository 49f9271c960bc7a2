#pragma once

#include <QList>
#include <QString>

// One add-in class found in a library of the add-in folder.
struct AddinClass {
    QString path;        // full path of the library file
    QString identifier;  // type-library name + "." + class name
    QString className;
};

// The classes implementing the add-in contract in the libraries of pluginFolder, read from the
// libraries' metadata without running their code, in file-name order. A library whose metadata
// cannot be read is written to the run log ("LoadPlugin" + reason, kind 8) and skipped.
QList<AddinClass> DiscoverAddins(const QString& pluginFolder);
