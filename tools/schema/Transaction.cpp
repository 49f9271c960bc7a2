/*
 * Commits only after work succeeds; a failure text from the database, when there is one, replaces
 * what work put in *error.
 */
#include "Transaction.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"

bool RunInTransaction(Database& db, const std::function<bool(ErrorInfo* error)>& work, ErrorInfo* error)
{
    DbTransaction transaction(db);
    const bool done = transaction.IsOpen() && work(error) && transaction.Commit();
    if (!db.LastError().IsEmpty())
        error->Message = db.TakeError().Message;
    return done;
}
