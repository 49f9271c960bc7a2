#pragma once

#include "platform/database/ConnectionSettings.h"
#include "platform/database/ErrorInfo.h"

#include <QCommandLineParser>

class Database;

// The database options every subcommand that needs a database shares:
// --config FILE (default: the configuration file of the program folder) or --sqlite PATH.
namespace AdminDatabase {

void AddOptions(QCommandLineParser& parser);
// Where the options point; element names the configuration file's connection ("database": the
// office, "central": the central server). False with a message in *error.
bool Resolve(const QCommandLineParser& parser, ConnectionSettings* out, const QString& element,
             ErrorInfo* error);
// The configuration file the options name.
QString ConfigFile(const QCommandLineParser& parser);
QString DefaultConfigFile();
// The program folder of the office: that of the configuration file, or orvel-admin's own with --sqlite.
QString ProgramFolder(const QCommandLineParser& parser);
// Resolves the options and opens db on them; false with a message in *error.
bool Open(const QCommandLineParser& parser, Database& db, ErrorInfo* error);

}  // namespace AdminDatabase
