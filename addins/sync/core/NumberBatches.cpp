#include "NumberBatches.h"

#include "TableRows.h"

#include "platform/database/Database.h"

namespace {

constexpr int kBatch = 500;

// " in (?,?,...)" for one batch and its values.
QString inList(const QStringList& numbers, int start, QVariantList* values)
{
    const QStringList batch = numbers.mid(start, kBatch);
    for (const QString& number : batch)
        values->append(number);
    return QStringLiteral(" in (") + QStringList(batch.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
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
            if (!out->contains(row.value(0).toString()))
                out->insert(row.value(0).toString(), row.value(1));
        }
    }
    return true;
}

bool NumberBatches::Delete(Database& db, const QString& table, const QStringList& numbers, ErrorInfo* error)
{
    for (int start = 0; start < numbers.size(); start += kBatch) {
        QVariantList values;
        const QString in = inList(numbers, start, &values);
        if (!db.Execute(QStringLiteral("delete from %1 where cnoteNumber%2").arg(table, in), values).Run()) {
            error->Message = db.TakeError().Message;
            return false;
        }
    }
    return true;
}

bool NumberBatches::Rows(Database& db, const QString& select, const QStringList& numbers, const QString& tail, TableRows* out,
                         ErrorInfo* error)
{
    out->rows.clear();
    for (int start = 0; start < numbers.size(); start += kBatch) {
        QVariantList values;
        const QString in = inList(numbers, start, &values);
        TableRows batch;
        if (!TableRows::Read(db, select + in + tail, values, &batch, error))
            return false;
        out->fields = batch.fields;
        out->rows += batch.rows;
    }
    return true;
}
