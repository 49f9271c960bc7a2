/*
 * Runs one reading statement in a worker of Qt's global thread pool and hands its first row back
 * to the thread that called Start. Start drops any earlier run, then links a shared QPromise to a
 * QFutureWatcher owned by m_watcher and queues a task that opens its own Database with firstRow.
 * The watcher is the only shared state. Destroying it, through Cancel, Wait, another Start or the
 * destructor, removes the finished handler, so done is not called.
 */
#include "BackgroundQuery.h"

#include "Database.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThreadPool>

namespace {

// Opens a separate connection, because a Qt SQL connection may only be used from the thread that
// created it. An open failure, a statement error and a statement with no rows all give an empty
// list, so the caller cannot tell them apart.
QVariantList firstRow(const ConnectionSettings& settings, const QString& sql, const QVariantList& values)
{
    Database db;
    if (!db.OpenConnection(settings))
        return {};
    DbRecordset rs = db.Execute(sql, values).Recordset();
    if (!db.LastError().IsEmpty() || rs.Eof())
        return {};
    QVariantList row;
    for (int i = 0; i < rs.FieldCount(); ++i)
        row << rs.Field(i);
    return row;
}

// Statements still running when the application ends finish before Qt's SQL drivers go.
void waitAtExit()
{
    QThreadPool::globalInstance()->waitForDone();
}

}  // namespace

BackgroundQuery::BackgroundQuery()
{
    // A function-local static is initialised once, so the exit routine is registered only once,
    // however many BackgroundQuery objects exist.
    static const bool registered = (qAddPostRoutine(waitAtExit), true);
    Q_UNUSED(registered);
}

BackgroundQuery::~BackgroundQuery() = default;

bool BackgroundQuery::Possible(const Database& db)
{
    return db.IsOpen() && !db.InTransaction();
}

void BackgroundQuery::Start(const ConnectionSettings& settings, const QString& sql, const QVariantList& values,
                            std::function<void(const QVariantList&)> done)
{
    Cancel();
    // Shared because the pool task holds its own copy, which keeps the promise alive until the
    // task finishes, even after the watcher is gone.
    auto promise = std::make_shared<QPromise<QVariantList>>();
    m_watcher = std::make_unique<QFutureWatcher<QVariantList>>();
    // The watcher is the context object, so deleting it removes this connection. Capturing this is
    // sound for as long as the watcher lives.
    QObject::connect(m_watcher.get(), &QFutureWatcherBase::finished, m_watcher.get(), [this, done = std::move(done)] {
        // The watcher goes first: done may start another statement or cancel.
        QFutureWatcher<QVariantList>* finished = m_watcher.release();
        finished->deleteLater();
        done(finished->future().resultCount() > 0 ? finished->result() : QVariantList{});
    });
    m_watcher->setFuture(promise->future());
    promise->start();
    // The task captures settings, sql and values by value, so it keeps its own copies even after
    // the caller's arguments are gone.
    QThreadPool::globalInstance()->start([promise, settings, sql, values] {
        promise->addResult(firstRow(settings, sql, values));
        promise->finish();
    });
}

QVariantList BackgroundQuery::Wait()
{
    if (!m_watcher)
        return {};
    QFuture<QVariantList> future = m_watcher->future();
    // The watcher is reset before the wait, so done never fires. The future still holds the
    // result.
    m_watcher.reset();
    future.waitForFinished();
    return future.resultCount() > 0 ? future.result() : QVariantList{};
}

void BackgroundQuery::Cancel()
{
    m_watcher.reset();
}
