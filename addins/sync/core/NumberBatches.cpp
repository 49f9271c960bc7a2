/*
 * Runs statements over long lists of waybill numbers or keys, 500 per statement, each statement
 * with an in-list of bound placeholders. Find, Rows, Run and Delete all build their clause with
 * inList, which appends the batch's values and returns the placeholders. Callers supply text that
 * ends with the compared column. Each function stops at the first failing batch with the
 * database's message in *error, and an empty list runs nothing and succeeds.
 */
#include "NumberBatches.h"

#include "TableRows.h"

#include "platform/database/Database.h"

namespace {

// Limits the placeholders per statement; 1200 numbers give batches of 500, 500 and 200.
constexpr int kBatch = 500;

// " in (?,?,...)" for one batch and its values.
template <typename Keys>
QString inList(const Keys& keys, int start, QVariantList* values)
{
    // mid stops at the end of the list, so the last batch may be shorter.
    const Keys batch = keys.mid(start, kBatch);
    for (const auto& key : batch)
        values->append(key);
    return QStringLiteral(" in (") + QStringList(batch.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
}

QVariantList variants(const QStringList& numbers)
{
    QVariantList keys;
    for (const QString& number : numbers)
        keys << number;
    return keys;
}

}  // namespace

bool NumberBatches::Find(Database& db, const QString& table, const QString& column, const QStringList& numbers,
                         QHash<QString, QVariant>* out, ErrorInfo* error)
{
    for (int start = 0; start < numbers.size(); start += kBatch) {
        QVariantList values;
        const QString in = inList(numbers, start, &values);
        TableRows rows;
        if (!TableRows::Read(db, QStringLiteral("select cnoteNumber, %1 from %2 where cnoteNumber%3").arg(column, table, in), values,
                             &rows, error))
            return false;
        for (const QVariantList& row : rows.rows) {
            // Only the first row found for a number is kept, so a duplicate number does not
            // overwrite it.
            if (!out->contains(row.value(0).toString()))
                out->insert(row.value(0).toString(), row.value(1));
        }
    }
    return true;
}

bool NumberBatches::Delete(Database& db, const QString& table, const QStringList& numbers, ErrorInfo* error)
{
    // The numbers become variants so that Delete shares Run's batching.
    return Run(db, QStringLiteral("delete from ") + table + QStringLiteral(" where cnoteNumber"), variants(numbers), error);
}

bool NumberBatches::Run(Database& db, const QString& statement, const QVariantList& keys, ErrorInfo* error)
{
    for (int start = 0; start < keys.size(); start += kBatch) {
        QVariantList values;
        const QString in = inList(keys, start, &values);
        if (!db.Execute(statement + in, values).Run()) {
            error->Message = db.TakeError().Message;
            return false;
        }
    }
    return true;
}

bool NumberBatches::Rows(Database& db, const QString& select, const QStringList& numbers, const QString& tail, TableRows* out,
                         ErrorInfo* error)
{
    return Rows(db, select, variants(numbers), tail, out, error);
}

bool NumberBatches::Rows(Database& db, const QString& select, const QVariantList& keys, const QString& tail, TableRows* out, ErrorInfo* error)
{
    // Earlier rows are cleared first. The fields come from the batches, so with no keys they keep
    // their former value.
    out->rows.clear();
    for (int start = 0; start < keys.size(); start += kBatch) {
        QVariantList values;
        const QString in = inList(keys, start, &values);
        TableRows batch;
        if (!TableRows::Read(db, select + in + tail, values, &batch, error))
            return false;
        out->fields = batch.fields;
        // Batches are appended in key order, so any order set by tail holds only within a batch.
        out->rows += batch.rows;
    }
    return true;
}
