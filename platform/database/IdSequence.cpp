#include "IdSequence.h"

#include "Database.h"

#include <algorithm>

namespace {

// The sequence nextval would find by this name. Asked at every new id: the catalogue directly,
// the information_schema view costs more than the rest of the id.
bool hasSequence(Database& db, const QString& name)
{
    return db.Engine() == SqlEngine::Postgres
           && db.Execute(QStringLiteral("select count(*) from pg_class where oid=to_regclass(?) and relkind='S'"), {name}).Value().toInt() > 0;
}

qint64 largest(Database& db, const QString& table, const QString& column)
{
    return db.Execute(QStringLiteral("select max(%1) from %2").arg(column, table)).Value().toLongLong();
}

}  // namespace

QString IdSequence::Name(const QString& table)
{
    return table.toLower() + QStringLiteral("_ids");
}

bool IdSequence::Take(Database& db, const QString& table, const QString& column, int count, QList<qint64>* ids)
{
    ids->clear();
    const QString sequence = Name(table);
    const bool shared = hasSequence(db, sequence);
    const qint64 last = largest(db, table, column);
    if (!db.LastError().IsEmpty())
        return false;
    if (!shared) {
        for (int i = 1; i <= count; ++i)
            ids->append(last + i);
        return true;
    }
    // One pass normally; a second after moving the sequence past ids written without it.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<QVariantList> rows =
            db.Execute(QStringLiteral("select nextval('%1') from generate_series(1, ?)").arg(sequence), {count}).Recordset().GetRows();
        if (!db.LastError().IsEmpty())
            return false;
        for (const QVariantList& row : rows)
            ids->append(row.value(0).toLongLong());
        std::sort(ids->begin(), ids->end());
        if (ids->isEmpty() || ids->first() > last || pass == 1)
            return true;
        ids->clear();
        db.Execute(QStringLiteral("select setval('%1', ?)").arg(sequence), {last}).Value();
        if (!db.LastError().IsEmpty())
            return false;
    }
    return true;
}
