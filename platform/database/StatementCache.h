#pragma once

#include <QSqlQuery>
#include <QString>

#include <list>

// Prepared statements of one connection kept by their text, the most recently used first, so
// that a statement run many times with other values is translated and prepared once.
class StatementCache {
public:
    struct Entry {
        QString sql;  // as the caller wrote it
        int placeholders = 0;
        QSqlQuery query;  // prepared
    };

    // The prepared statement of sql, moved to the front; nullptr when it is not kept.
    Entry* Find(const QString& sql);
    // Keeps a prepared statement in front, dropping the least recently used beyond the capacity.
    Entry* Add(Entry entry);
    // Drops the statement of sql, for instance after it failed.
    void Remove(const QString& sql);
    void Clear() { m_entries.clear(); }

private:
    static constexpr std::size_t kCapacity = 16;
    std::list<Entry> m_entries;
};
