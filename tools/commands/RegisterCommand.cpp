/*
 * Registers the components of a program folder. It resolves the folder, collects the libraries in
 * it and in its Plugin subfolder that carry plugin metadata, and passes each one to
 * ComponentSystem::Register. Every identifier registered is printed.
 */
#include "RegisterCommand.h"

#include "Console.h"
#include "platform/component/ComponentLibraryInfo.h"
#include "platform/component/ComponentSystem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

// Libraries of the folder that carry plugin metadata; other libraries are no components.
QStringList componentLibraries(const QString& folder)
{
    QStringList files;
    for (const QString& path : ComponentLibraryInfo::LibraryFiles(folder)) {
        // A library without plugin metadata is left out, so ordinary shared libraries in the
        // folder are never registered.
        if (!QPluginLoader(path).metaData().isEmpty())
            files.append(path);
    }
    return files;
}

}  // namespace

int runRegisterCommand(const QStringList& args)
{
    const QString command = QStringLiteral("register");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Registers the component libraries of a program folder and of its Plugin folder under HKEY_CLASSES_ROOT."));
    parser.addOption({QStringLiteral("dir"), QStringLiteral("The program folder (default: the folder of orvel-admin)."),
                      QStringLiteral("FOLDER")});
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    // Made absolute so that a relative --dir is resolved against the current folder before it is
    // checked and used.
    const QString folder = QFileInfo(parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir"))
                                                                          : QCoreApplication::applicationDirPath())
                               .absoluteFilePath();
    if (!QFileInfo(folder).isDir())
        return Console::Fail(command, QStringLiteral("no such folder: %1").arg(folder));

    ComponentSystem components(folder);
    // Reset because Parse may have written to exitCode; from here it holds 0 or the code of the
    // latest failed registration.
    exitCode = 0;
    // The add-ins folder is part of the installation too.
    const QStringList libraries = componentLibraries(folder) + componentLibraries(folder + QStringLiteral("/Plugin"));
    for (const QString& library : libraries) {
        QStringList identifiers;
        if (!components.Register(library, &identifiers)) {
            // A failure is reported and the loop goes on, so one bad library does not stop the
            // rest; the command still returns the failure code at the end.
            exitCode = Console::Fail(command, components.LastError());
            continue;
        }
        for (const QString& id : identifiers)
            Console::Out() << "registered " << id << " (" << QFileInfo(library).fileName() << ")\n";
    }
    Console::Out().flush();
    return exitCode;
}
