#pragma once

#include "ConnectionSettings.h"
#include "DbCommand.h"
#include "ErrorInfo.h"
#include "SqlDialect.h"
#include "platform/PlatformExport.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <memory>

class QSqlQuery;
class StatementCache;

// Item returned by Database::Properties.
struct DbProperty {
    QVariant Value;
};

// The office database. Statement failures are never thrown: they leave their text in LastError,
// which stays set until ClearError, so a failure cannot be hidden by a later success.
// A component: created by the identifier "zuZiduDarereDadoda.Database".
class ORVEL_PLATFORM_EXPORT Database : public QObject {
    Q_OBJECT

public:
    // Seconds a statement waits on another connection's lock before it fails.
    static constexpr int LockWaitSeconds = 5;

    Database();
    ~Database() override;

    // Opens the connection that /configuration/database of the configuration file describes.
    // An SQLite file on a network file system is refused (NetworkFileSystem).
    bool Open(const QString& configFileName, bool readSettings = true);
    bool OpenConnection(const ConnectionSettings& settings);
    void Close();
    bool IsOpen() const;

    // A statement with "?" placeholders outside quoted text, one per value, in order. The values
    // are bound, never written into the text: any value is stored and compared as it is.
    DbCommand Execute(const QString& sql, const QVariantList& values);
    DbCommand Execute(const QString& sql) { return Execute(sql, QVariantList{}); }
    // kind 1 = plain SQL text, the only kind there is. A template, so that a braced list of one
    // value such as {id} always means values and never a kind.
    template <std::same_as<int> Kind>
    DbCommand Execute(const QString& sql, Kind /*kind*/)
    {
        return Execute(sql, QVariantList{});
    }

    const ErrorInfo& LastError() const { return m_error; }
    void ClearError() { m_error = {}; }
    // The last failure, cleared.
    ErrorInfo TakeError();

    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }

    // "getdate()" -> the current date and time expression of the open engine.
    QString SqlFunction(const QString& name) const;
    // "driver" -> "jet", "pgsql" or "mssql".
    DbProperty Properties(const QString& name) const;

    // A text value as a literal, quotes doubled, so that it is stored as typed and can never end
    // or extend the statement it is concatenated into.
    QString Quote(const QString& value) const;
    // A date literal in the syntax of the driver: #yyyy-mm-dd# for "jet", quoted otherwise.
    QString DateLiteral(const QDate& date) const;
    // A date to bind: the stored yyyy-mm-dd text on SQLite, a date elsewhere; null when invalid.
    QVariant DateValue(const QDate& date) const;

    SqlEngine Engine() const { return m_engine; }
    // Replaces the check that names the network file system an SQLite file lies on (tests).
    void SetFileSystemProbe(std::function<QString(const QString&)> probe) { m_fileSystemProbe = std::move(probe); }
    QString ConnectionName() const { return m_connectionName; }
    // What the open connection was opened with: another connection to the same database, in
    // another thread, opens with it.
    const ConnectionSettings& Settings() const { return m_settings; }

private:
    friend class DbCommand;
    // Translates, prepares and runs a statement in *fresh; the query that ran, or nullptr with
    // LastError set. keep: a statement with values stays prepared for the next run of the same
    // text, and the query returned is the kept one (read nothing from it after the next run).
    QSqlQuery* exec(const QString& sql, const QVariantList& values, QSqlQuery* fresh, bool keep = false);
    void fail(const QString& message, const QString& statement = {});
    // Sets the lock wait limit of a server connection.
    bool limitLockWait();

    QString m_connectionName;
    QSqlDatabase m_connection;  // valid while open
    QString m_driver;
    ConnectionSettings m_settings;
    SqlEngine m_engine = SqlEngine::Sqlite;
    ErrorInfo m_error;
    bool m_inTransaction = false;
    std::unique_ptr<StatementCache> m_statements;
    std::function<QString(const QString&)> m_fileSystemProbe;
};
