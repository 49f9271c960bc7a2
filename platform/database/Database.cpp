/*
 * Keeps one named QSqlDatabase connection per Database and picks the Qt driver, SQLite, PostgreSQL
 * or ODBC, from the settings. Every statement goes through exec: it translates the text with
 * SqlDialect, checks the placeholder count, prepares, binds and runs it, and may keep the prepared
 * query in StatementCache. Failures are recorded by fail in m_error and reported as false or
 * nullptr. m_inTransaction tracks an open transaction, and Close rolls it back. DbCommand, a
 * friend, is the caller of exec.
 */
#include "Database.h"

#include "NetworkFileSystem.h"
#include "StatementCache.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Qt registers connections by name, so each Database needs its own. The counter is atomic because
// Databases are also created in pool threads. The first name is "orvel-db-1".
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("orvel-db-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// A wait for another station's lock that ran out, or a deadlock the engine broke.
bool lockWaitEnded(const QSqlError& error, SqlEngine engine)
{
    const QString code = error.nativeErrorCode();
    switch (engine) {
    case SqlEngine::Postgres: return code == QLatin1String("55P03") || code == QLatin1String("40P01");
    case SqlEngine::SqlServer: return code == QLatin1String("1222") || code == QLatin1String("1205");
    default: return code == QLatin1String("5") || code == QLatin1String("6");
    }
}

// Joins the driver text and the database text without repeating one inside the other. "Unable to
// execute" and "timeout" give "Unable to execute: timeout". An ended lock wait is wrapped in a
// user message that names LockWaitSeconds.
QString sqlErrorText(const QSqlError& error, SqlEngine engine = SqlEngine::Sqlite)
{
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (!driver.isEmpty() && !text.contains(driver))
        text = text.isEmpty() ? driver : driver + QStringLiteral(": ") + text;
    if (!lockWaitEnded(error, engine))
        return text;
    return QStringLiteral("其他工作站正在修改同一数据，等待%1秒后已放弃，本次操作没有写入任何内容，请稍后重试。（%2）")
        .arg(Database::LockWaitSeconds)
        .arg(text);
}

}  // namespace

Database::Database()
    : m_connectionName(nextConnectionName()), m_statements(std::make_unique<StatementCache>()), m_fileSystemProbe(NetworkFileSystem::Of)
{
}

Database::~Database()
{
    Close();
}

// The readSettings flag is ignored.
bool Database::Open(const QString& configFileName, bool /*readSettings*/)
{
    ConnectionSettings settings;
    ErrorInfo error;
    if (!ConnectionSettings::FromConfigFile(configFileName, &settings, QStringLiteral("database"), &error)) {
        Close();
        fail(error.Message);
        return false;
    }
    return OpenConnection(settings);
}

bool Database::OpenConnection(const ConnectionSettings& settings)
{
    // Closing first means a reopen drops the earlier connection and its kept statements, and a
    // failed open leaves the object closed.
    Close();
    QSqlDatabase db;
    if (settings.driver == QLatin1String("jet")) {
        if (!QFileInfo(settings.file).isFile()) {
            fail(QStringLiteral("数据库文件不存在: %1").arg(settings.file));
            return false;
        }
        // The probe returns the name of the network file system, or an empty string for a local
        // disk.
        const QString network = m_fileSystemProbe(settings.file);
        if (!network.isEmpty()) {
            fail(QStringLiteral("办公数据库文件 %1 位于网络文件系统（%2）上，不能打开：SQLite 数据库只能放在本机磁盘上。"
                                "多个工作站共用一个办公数据库时，请使用 PostgreSQL 或 SQL Server。")
                     .arg(settings.file, network));
            return false;
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(settings.file);
        // The busy timeout is in milliseconds: 5 × 1000 = 5000.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(LockWaitSeconds * 1000));
        m_engine = SqlEngine::Sqlite;
    } else if (settings.driver == QLatin1String("pgsql")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        // Empty parts are left to libpq: the service named, the password file, its defaults.
        db.setHostName(settings.host);
        // Port 0 becomes -1, so Qt passes no port and libpq takes the service's port or its
        // default.
        db.setPort(settings.port > 0 ? settings.port : -1);
        db.setDatabaseName(settings.name);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=5")
                             + (settings.service.isEmpty() ? QString() : QStringLiteral(";service=") + settings.service));
        m_engine = SqlEngine::Postgres;
    } else if (settings.driver == QLatin1String("mssql")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
        db.setDatabaseName(settings.odbc);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5"));
        m_engine = SqlEngine::SqlServer;
    } else {
        fail(QStringLiteral("未知的数据库驱动 \"%1\"").arg(settings.driver));
        return false;
    }
    // isValid is false when the Qt driver plugin cannot be loaded. The handle is reset before
    // removeDatabase so that no copy of the connection is still alive.
    if (!db.isValid()) {
        fail(QStringLiteral("数据库驱动不可用: %1").arg(db.driverName()));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        return false;
    }
    // Numeric columns are returned as double.
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open()) {
        fail(QStringLiteral("无法打开数据库: %1").arg(sqlErrorText(db.lastError())));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        return false;
    }
    // These are set before limitLockWait, which runs on m_connection; on failure, Close clears
    // them again.
    m_driver = settings.driver;
    m_settings = settings;
    m_connection = db;
    // A station waits on another's lock a few seconds at most, then its statement fails and
    // its transaction is rolled back, instead of freezing the screen.
    if (!limitLockWait()) {
        Close();
        return false;
    }
    if (m_engine == SqlEngine::Sqlite) {
        // Write-ahead log with full syncs: a committed note survives a crash or a power cut.
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("pragma foreign_keys = on"));
        pragma.exec(QStringLiteral("pragma journal_mode = wal"));
        pragma.exec(QStringLiteral("pragma synchronous = full"));
        // A page cache of 64 MB: report queries over a year of notes otherwise spend much of their
        // time re-reading pages from the file.
        pragma.exec(QStringLiteral("pragma cache_size = -65536"));
    }
    return true;
}

bool Database::limitLockWait()
{
    QString statement;
    // PostgreSQL takes seconds ('5s'), while SQL Server takes milliseconds (5000).
    if (m_engine == SqlEngine::Postgres)
        statement = QStringLiteral("set lock_timeout = '%1s'").arg(LockWaitSeconds);
    else if (m_engine == SqlEngine::SqlServer)
        statement = QStringLiteral("set lock_timeout %1").arg(LockWaitSeconds * 1000);
    else
        return true;  // SQLite waits through its busy timeout
    QSqlQuery query(m_connection);
    if (query.exec(statement))
        return true;
    fail(sqlErrorText(query.lastError(), m_engine), statement);
    return false;
}

void Database::Close()
{
    m_statements->Clear();  // while the connection they were prepared on is open
    // With no registered connection there is nothing to close, so Close can be called again and
    // again.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    if (m_inTransaction)
        m_connection.rollback();
    m_connection.close();
    // The handle is dropped before removeDatabase so that no copy of the connection is still
    // alive.
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_inTransaction = false;
    m_driver.clear();
    m_settings = {};
}

bool Database::IsOpen() const
{
    return m_connection.isOpen();
}

DbCommand Database::Execute(const QString& sql, const QVariantList& values)
{
    return DbCommand(this, sql, values);
}

QSqlQuery* Database::exec(const QString& sql, const QVariantList& values, QSqlQuery* fresh, bool keep)
{
    if (!IsOpen()) {
        fail(QStringLiteral("数据库没有打开"), sql);
        return nullptr;
    }
    // Only statements with values are kept. The cache is keyed by the untranslated text, and a
    // cached entry skips translation and reuses its stored placeholder count.
    keep = keep && !values.isEmpty();
    StatementCache::Entry* kept = keep ? m_statements->Find(sql) : nullptr;
    int placeholders = kept ? kept->placeholders : 0;
    QString translated;
    if (!kept) {
        ErrorInfo error;
        translated = SqlDialect::Translate(sql, m_engine, &placeholders, &error);
        if (!error.IsEmpty()) {
            fail(error.Message, sql);
            return nullptr;
        }
    }
    // For example, "a = ? and b = ?" with one value gives 2 against 1, and nothing runs.
    if (placeholders != values.size()) {
        fail(QStringLiteral("语句有 %1 个参数，却给了 %2 个值").arg(QString::number(placeholders), QString::number(values.size())), sql);
        return nullptr;
    }
    QSqlQuery* query = kept ? &kept->query : fresh;
    if (!kept) {
        *fresh = QSqlQuery(m_connection);
        fresh->setForwardOnly(true);
        // A statement without values runs directly, with no prepare, and is never cached.
        if (values.isEmpty()) {
            if (fresh->exec(translated))
                return fresh;
            fail(sqlErrorText(fresh->lastError(), m_engine), sql);
            return nullptr;
        }
        if (!fresh->prepare(translated)) {
            fail(sqlErrorText(fresh->lastError(), m_engine), sql);
            return nullptr;
        }
        // The prepared query moves into the cache. The pointer returned refers to that entry and
        // is reused by the next run of the same text.
        if (keep)
            query = &m_statements->Add({sql, placeholders, std::move(*fresh)})->query;
    }
    // Values are bound by position, in the order of the "?" placeholders.
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), values.at(i));
    if (!query->exec()) {
        fail(sqlErrorText(query->lastError(), m_engine), sql);
        return nullptr;
    }
    return query;
}

ErrorInfo Database::TakeError()
{
    ErrorInfo taken = m_error;
    m_error = {};
    return taken;
}

void Database::fail(const QString& message, const QString& statement)
{
    m_error.Message = message;
    m_error.Statement = statement;
}

bool Database::BeginTrans()
{
    if (!IsOpen()) {
        fail(QStringLiteral("数据库没有打开"));
        return false;
    }
    if (m_inTransaction) {
        fail(QStringLiteral("事务已经开始"));
        return false;
    }
    // m_inTransaction is set only after the engine accepts the begin.
    if (!m_connection.transaction()) {
        fail(sqlErrorText(m_connection.lastError(), m_engine));
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool Database::CommitTrans()
{
    if (!m_inTransaction) {
        fail(QStringLiteral("没有打开的事务"));
        return false;
    }
    if (!m_connection.commit()) {
        fail(sqlErrorText(m_connection.lastError(), m_engine));
        // The engine may have ended the transaction anyway; a failed commit is rolled back.
        m_connection.rollback();
        m_inTransaction = false;
        return false;
    }
    m_inTransaction = false;
    return true;
}

bool Database::RollbackTrans()
{
    if (!m_inTransaction)
        return false;
    // The flag is cleared before the rollback, so even a failed rollback leaves the object outside
    // a transaction.
    m_inTransaction = false;
    if (!m_connection.rollback()) {
        fail(sqlErrorText(m_connection.lastError(), m_engine));
        return false;
    }
    return true;
}

QString Database::SqlFunction(const QString& name) const
{
    // Only getdate() is mapped, ignoring case and surrounding spaces. Any other name is returned
    // unchanged.
    if (name.trimmed().compare(QLatin1String("getdate()"), Qt::CaseInsensitive) == 0)
        return SqlDialect::CurrentDateTime(m_engine);
    return name;
}

DbProperty Database::Properties(const QString& name) const
{
    if (name.compare(QLatin1String("driver"), Qt::CaseInsensitive) == 0)
        return {m_driver};
    return {};
}

QString Database::Quote(const QString& value) const
{
    QString text = value;
    text.remove(QChar(0));
    // For example, O'Brien becomes 'O''Brien', or N'O''Brien' on SQL Server. NUL characters are
    // dropped.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    // SQL Server keeps Chinese text only in N'' literals.
    return (m_engine == SqlEngine::SqlServer ? QStringLiteral("N'") : QStringLiteral("'")) + text + QLatin1Char('\'');
}

QString Database::DateLiteral(const QDate& date) const
{
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    // This tests m_driver rather than m_engine, so a closed Database, whose m_driver is empty,
    // uses the quoted form.
    return m_driver == QLatin1String("jet") ? QLatin1Char('#') + text + QLatin1Char('#')
                                             : QLatin1Char('\'') + text + QLatin1Char('\'');
}

QVariant Database::DateValue(const QDate& date) const
{
    if (!date.isValid())
        return {};
    // SQLite stores dates as yyyy-MM-dd text, so the bound value must match that text to compare
    // equal.
    if (m_engine == SqlEngine::Sqlite)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return date;
}
