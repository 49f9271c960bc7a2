/*
 * Runs the statement through Database::exec. Run keeps the prepared statement for reuse, while
 * Value and Recordset use a one-off query that the recordset takes over.
 */
#include "DbCommand.h"

#include "Database.h"

bool DbCommand::Run(int* affected)
{
    QSqlQuery fresh;
    QSqlQuery* query = m_db->exec(m_sql, m_values, &fresh, true);
    if (affected)
        *affected = query ? query->numRowsAffected() : 0;
    if (query)
        query->finish();  // a kept statement holds no cursor until it runs again
    return query != nullptr;
}

QVariant DbCommand::Value()
{
    QSqlQuery query;
    if (!m_db->exec(m_sql, m_values, &query) || !query.next())
        return {};
    return query.value(0);
}

DbRecordset DbCommand::Recordset()
{
    QSqlQuery query;
    if (!m_db->exec(m_sql, m_values, &query))
        return {};
    return DbRecordset(std::move(query));
}
