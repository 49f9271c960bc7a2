/*
 * m_own records whether this guard began the transaction, and only then do Rollback and Commit
 * reach the database; a joined outer transaction counts as open.
 */
#include "DbTransaction.h"

#include "Database.h"

DbTransaction::DbTransaction(Database& db) : m_db(db)
{
    if (m_db.InTransaction()) {
        m_open = true;
        return;
    }
    m_own = m_db.BeginTrans();
    m_open = m_own;
}

DbTransaction::~DbTransaction()
{
    Rollback();
}

void DbTransaction::Rollback()
{
    if (m_own && m_open)
        m_db.RollbackTrans();
    m_open = false;
}

bool DbTransaction::Commit()
{
    if (!m_open || !m_db.LastError().IsEmpty())
        return false;
    if (!m_own)
        return true;
    m_open = false;
    return m_db.CommitTrans();
}
