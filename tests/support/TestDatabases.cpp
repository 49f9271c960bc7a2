/*
 * Provides throwaway databases for tests. Each TestDatabase owns a temporary folder and either an
 * empty SQLite file inside it or a newly created PostgreSQL database in the cluster named by
 * ORVEL_PG_INFO, and it opens m_db on that database. The destructor closes the connection and
 * drops the PostgreSQL database. writeConfig describes the same database in a configuration file
 * in the folder.
 */
#include "TestDatabases.h"

#include "tests/pg/ClusterInfo.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

const char* EngineName(TestEngine engine)
{
    // Any engine other than Sqlite is reported as "postgres".
    return engine == TestEngine::Sqlite ? "sqlite" : "postgres";
}

ConnectionSettings PostgresServer()
{
    const QString infoFile = qEnvironmentVariable("ORVEL_PG_INFO");
    const QStringList fields = ClusterInfoFields(infoFile);
    // The failure is non-fatal: the settings built from the empty field list are still returned,
    // so later connection attempts fail on their own.
    if (fields.isEmpty())
        ADD_FAILURE() << "PostgreSQL test cluster is not running (" << infoFile.toStdString()
                      << "): run the tests through ctest";
    return ClusterServer(fields);
}

TestDatabase::TestDatabase(TestEngine engine) : m_engine(engine)
{
    if (engine == TestEngine::Sqlite) {
        const QString path = m_dir.filePath(QStringLiteral("office.db"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.close();
        m_settings = ConnectionSettings::Sqlite(path);
    } else {
        static QAtomicInt counter;
        const ConnectionSettings server = PostgresServer();
        // The pid keeps names apart across parallel test processes, and the atomic counter keeps
        // them apart within one process; pid 4321 gives "t4321_0", then "t4321_1".
        m_pgName = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
        Database admin;
        if (!admin.OpenConnection(server))
            ADD_FAILURE() << admin.LastError().Message.toStdString();
        admin.Execute(QStringLiteral("create database ") + m_pgName, 1).Run();
        EXPECT_TRUE(admin.LastError().IsEmpty()) << admin.LastError().Message.toStdString();
        // These are the server's settings with only the database name swapped for the new one.
        m_settings = server;
        m_settings.name = m_pgName;
    }
    if (!m_db.OpenConnection(m_settings))
        ADD_FAILURE() << "cannot open test database: " << m_db.LastError().Message.toStdString();
}

TestDatabase::~TestDatabase()
{
    // The connection is closed first because PostgreSQL refuses to drop a database that still has
    // connections.
    m_db.Close();
    if (m_engine == TestEngine::Postgres && !m_pgName.isEmpty()) {
        Database admin;
        if (admin.OpenConnection(PostgresServer()))
            admin.Execute(QStringLiteral("drop database if exists ") + m_pgName, 1).Run();
    }
}

QString TestDatabase::writeConfig() const
{
    const QString path = m_dir.filePath(QStringLiteral("OrvelMain.exe.Config"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration>\n";
    if (m_engine == TestEngine::Sqlite)
        out << "  <database driver=\"jet\" file=\"office.db\"/>\n";
    else
        out << QStringLiteral("  <database driver=\"pgsql\" host=\"%1\" port=\"%2\" name=\"%3\" user=\"%4\"/>\n")
                   .arg(m_settings.host).arg(m_settings.port).arg(m_settings.name, m_settings.user);
    out << "</configuration>\n";
    return path;
}
