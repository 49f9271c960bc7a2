/*
 * Keeps prepared statements in a most-recently-used list: Find moves a hit to the front, Add
 * inserts at the front and trims the back to kCapacity.
 */
#include "StatementCache.h"

#include <algorithm>

StatementCache::Entry* StatementCache::Find(const QString& sql)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&sql](const Entry& e) { return e.sql == sql; });
    if (found == m_entries.end())
        return nullptr;
    // splice relinks the node without copying it, so a returned entry pointer stays valid until
    // that entry is evicted or removed.
    m_entries.splice(m_entries.begin(), m_entries, found);
    return &m_entries.front();
}

StatementCache::Entry* StatementCache::Add(Entry entry)
{
    m_entries.push_front(std::move(entry));
    while (m_entries.size() > kCapacity)
        m_entries.pop_back();
    return &m_entries.front();
}

void StatementCache::Remove(const QString& sql)
{
    m_entries.remove_if([&sql](const Entry& e) { return e.sql == sql; });
}
