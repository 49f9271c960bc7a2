#pragma once

#include "platform/PlatformExport.h"
#include "ErrorInfo.h"

#include <QString>

// Where the office database is, as described by <database .../> in the configuration file.
struct ORVEL_PLATFORM_EXPORT ConnectionSettings {
    QString driver;    // "jet" (embedded SQLite file), "pgsql" or "mssql" (ODBC)
    QString file;      // jet: absolute path of the SQLite file
    QString service;   // pgsql: a service of the connection service file (PGSERVICEFILE, ~/.pg_service.conf)
    QString host;      // pgsql; empty: the service's, or libpq's default
    int port = 5432;   // pgsql; 0: the service's
    QString name;      // pgsql: database name; empty: the service's
    QString user;      // pgsql
    QString password;  // pgsql; empty: libpq looks in the password file (PGPASSFILE, ~/.pgpass)
    QString odbc;      // mssql: ODBC connection string

    // Reads /configuration/<element> of configFile ("database": the office, "central": the central
    // server); a relative "file" is taken from the folder of the configuration file (the program
    // folder). A pgsql element with service="..." needs nothing else; attributes it has besides
    // override the service's. Returns false with a message in *error.
    static bool FromConfigFile(const QString& configFile, ConnectionSettings* out, const QString& element,
                               ErrorInfo* error);
    // Whether the configuration file names a password (a "password" attribute, or "pwd=" in an
    // ODBC string) for the office or the central server.
    static bool NamesPassword(const QString& configFile);
    static ConnectionSettings Sqlite(const QString& file);
};
