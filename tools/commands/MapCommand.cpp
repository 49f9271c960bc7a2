/*
 * Copies the navigation map document of one menu code between the database and a file. After the
 * three positionals are checked, export reads the map through MapDocuments::Read and writes its
 * document bytes to FILE. Import reads FILE and stores it with MapDocuments::Write, packed when
 * --compress is given.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"
#include "platform/database/Database.h"
#include "tools/schema/MapDocuments.h"

#include <QFile>
#include <QFileInfo>

int runMapCommand(const QStringList& args)
{
    const QString command = QStringLiteral("map");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Exchanges the navigation map document of a menu code with a file:\n"
        "  map export CODE FILE               writes the stored document (unpacked) to FILE\n"
        "  map import CODE FILE [--compress]  stores FILE as the code's document, under FILE's name"));
    AdminDatabase::AddOptions(parser);
    parser.addOption({QStringLiteral("compress"), QStringLiteral("Store the document packed in a compression container.")});
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("export or import"));
    parser.addPositionalArgument(QStringLiteral("code"), QStringLiteral("Menu code"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Document file"));
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    const QString action = positional.value(0);
    const bool exporting = action == QLatin1String("export");
    // Needs exactly action, code and file. --compress applies only to import, so "map export CODE
    // FILE --compress" exits with 2.
    if (positional.size() != 3 || (!exporting && action != QLatin1String("import")) || (exporting && parser.isSet(QStringLiteral("compress")))) {
        Console::Err() << "orvel-admin map: usage: map export CODE FILE | map import CODE FILE [--compress] (see --help)" << Qt::endl;
        return 2;
    }

    ErrorInfo error;
    Database db;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(command, error);
    const QString code = positional.at(1);
    QFile file(positional.at(2));
    MapDocuments::Map map;
    if (exporting) {
        if (!MapDocuments::Read(db, code, &map, &error))
            return Console::Fail(command, error);
        // A short write counts as a failure, found by comparing the bytes written with the
        // document size.
        if (!file.open(QIODevice::WriteOnly) || file.write(map.document) != map.document.size())
            return Console::Fail(command, QStringLiteral("cannot write %1").arg(file.fileName()));
        // Prints the stored document name, which can differ from the FILE given.
        Console::Out() << map.fileName << ": " << map.document.size() << " bytes" << Qt::endl;
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly))
        return Console::Fail(command, QStringLiteral("cannot read %1").arg(file.fileName()));
    // Only the name without its folder is stored, so "maps/north.xml" is stored as "north.xml".
    map.fileName = QFileInfo(file.fileName()).fileName();
    map.document = file.readAll();
    if (!MapDocuments::Write(db, code, map, parser.isSet(QStringLiteral("compress")), &error))
        return Console::Fail(command, error);
    Console::Out() << map.fileName << ": " << map.document.size() << " bytes stored for " << code << Qt::endl;
    return 0;
}
