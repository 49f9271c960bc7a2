/*
 * Shared database options for admin subcommands: a configuration file or an SQLite path, never
 * both. AddOptions registers them before parsing. Resolve turns the parsed options into connection
 * settings for a named configuration element. Open resolves with "database" and opens the
 * connection, while ConfigFile and ProgramFolder report the file and folder those options point
 * at.
 */
#include "AdminDatabase.h"

#include "platform/database/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void AdminDatabase::AddOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("config"),
                      QStringLiteral("Configuration file that describes the office database (default: %1).").arg(DefaultConfigFile()),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("sqlite"), QStringLiteral("Use the embedded (SQLite) office database at PATH."),
                      QStringLiteral("PATH")});
}

QString AdminDatabase::DefaultConfigFile()
{
    // The default configuration file lies beside the running executable.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("OrvelMain.exe.Config"));
}

QString AdminDatabase::ConfigFile(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("config")) ? parser.value(QStringLiteral("config")) : DefaultConfigFile();
}

QString AdminDatabase::ProgramFolder(const QCommandLineParser& parser)
{
    // With --sqlite the folder is the executable's, not the folder of the SQLite file.
    if (parser.isSet(QStringLiteral("sqlite")))
        return QCoreApplication::applicationDirPath();
    // absolutePath gives a full folder even for a relative --config.
    return QFileInfo(ConfigFile(parser)).absolutePath();
}

bool AdminDatabase::Resolve(const QCommandLineParser& parser, ConnectionSettings* out, const QString& element, ErrorInfo* error)
{
    if (parser.isSet(QStringLiteral("sqlite"))) {
        // The conflict is checked only on the SQLite branch, and element is not used there.
        if (parser.isSet(QStringLiteral("config"))) {
            error->Message = QStringLiteral("--config and --sqlite exclude each other");
            return false;
        }
        *out = ConnectionSettings::Sqlite(parser.value(QStringLiteral("sqlite")));
        return true;
    }
    return ConnectionSettings::FromConfigFile(ConfigFile(parser), out, element, error);
}

bool AdminDatabase::Open(const QCommandLineParser& parser, Database& db, ErrorInfo* error)
{
    ConnectionSettings where;
    if (!Resolve(parser, &where, QStringLiteral("database"), error))
        return false;
    if (db.OpenConnection(where))
        return true;
    // An open failure carries the database's own message.
    error->Message = db.LastError().Message;
    return false;
}
