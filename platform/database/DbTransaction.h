#pragma once

#include "platform/PlatformExport.h"

class Database;

// One transaction for a scope: begun by the constructor and rolled back by the destructor
// unless Commit succeeded. Inside a transaction that is already open the guard joins it: the
// owner of the outer transaction decides, so Commit and the destructor leave it open.
class ORVEL_PLATFORM_EXPORT DbTransaction {
public:
    explicit DbTransaction(Database& db);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // False when the transaction could not begin; the database's LastError tells why.
    bool IsOpen() const { return m_open; }
    // Commits a transaction of its own. False when nothing is open, the database holds a
    // failure of this transaction, or the commit failed; it is then rolled back.
    bool Commit();
    // Rolls a transaction of its own back now, so that statements after it run outside it.
    void Rollback();

private:
    Database& m_db;
    bool m_own = false;
    bool m_open = false;
};
