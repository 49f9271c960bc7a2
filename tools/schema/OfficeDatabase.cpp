/*
 * Creates a new office database. For the jet driver the SQLite file is prepared before the
 * connection opens; for other drivers the existing own tables are dropped after it opens. All
 * create statements then run in one transaction. A full create ends with the schema upgrade, so
 * that every step is recorded. Errors held by Database are moved into ErrorInfo by takeError.
 */
#include "OfficeDatabase.h"

#include "OfficeSchema.h"
#include "Transaction.h"
#include "platform/database/Database.h"
#include "platform/database/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Returns true only when db holds an error. It copies the message and clears the error so a later
// check does not report it again.
bool takeError(Database& db, ErrorInfo* error)
{
    if (db.LastError().IsEmpty())
        return false;
    error->Message = db.LastError().Message;
    db.ClearError();
    return true;
}

bool prepareSqliteFile(const QString& file, bool force, ErrorInfo* error)
{
    if (QFileInfo::exists(file)) {
        if (!force)
            return Fail(error, QStringLiteral("数据库已经存在: %1 (用 --force 覆盖)").arg(file));
        // The -wal and -shm side files are removed with the file so a leftover journal is not
        // applied to the new empty database.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
    }
    // Makes the parent folders and leaves an empty file at the path before the connection opens
    // it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile created(file);
    if (!created.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("无法创建数据库文件 %1: %2").arg(file, created.errorString()));
    return true;
}

// A server database may hold other things: only our own tables are dropped.
bool dropServerTables(Database& db, bool force, const QStringList& tables, ErrorInfo* error)
{
    // The presence of cnote marks an existing office database. Without it nothing is dropped; with
    // it and with force, each listed table is dropped in turn, stopping at the first error.
    const QVariant present = db.Execute(QStringLiteral("select count(*) from information_schema.tables where table_name='cnote'"), 1).Value();
    if (takeError(db, error))
        return false;
    if (present.toInt() == 0)
        return true;
    if (!force)
        return Fail(error, QStringLiteral("数据库中已经有办公数据表 (用 --force 覆盖)"));
    for (const QString& table : tables) {
        db.Execute(QStringLiteral("drop table if exists ") + table, 1).Run();
        if (takeError(db, error))
            return false;
    }
    return true;
}

}  // namespace

bool OfficeDatabase::Create(Database& db, const ConnectionSettings& where, bool force, const QStringList& tables, ErrorInfo* error)
{
    // An empty list means the whole schema.
    const QStringList names = tables.isEmpty() ? OfficeSchema::TableNames() : tables;
    if (where.driver == QLatin1String("jet") && !prepareSqliteFile(where.file, force, error))
        return false;
    if (!db.OpenConnection(where)) {
        takeError(db, error);
        return false;
    }
    if (where.driver != QLatin1String("jet") && !dropServerTables(db, force, names, error))
        return false;
    // Stops at the first statement whose Run fails, so the transaction receives false. When tables
    // were given, no upgrade step runs afterwards.
    const bool created = RunInTransaction(
        db,
        [&db, &names](ErrorInfo*) {
            for (const QString& statement : OfficeSchema::CreateStatements(db.Engine(), names)) {
                if (!db.Execute(statement, 1).Run())
                    return false;
            }
            return true;
        },
        error);
    // A whole new office is as current as an upgraded one: every upgrade step applied and recorded.
    return created && (!tables.isEmpty() || SchemaUpgrade::Run(db, nullptr, nullptr, error));
}
