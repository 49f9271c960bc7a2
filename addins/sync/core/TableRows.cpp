/*
 * Reads a whole select result into memory with its field names, and finds fields by name ignoring
 * letter case.
 */
#include "TableRows.h"

#include "platform/database/Database.h"

int TableRows::Index(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TableRows::Read(Database& db, const QString& sql, const QVariantList& values, TableRows* out, ErrorInfo* error)
{
    DbRecordset records = db.Execute(sql, values).Recordset();
    // Failure is read from the database's last error; out is left untouched then.
    if (!db.LastError().IsEmpty()) {
        error->Message = db.TakeError().Message;
        return false;
    }
    out->fields.clear();
    for (int i = 0; i < records.FieldCount(); ++i)
        out->fields << records.FieldName(i);
    out->rows = records.GetRows();
    records.Close();
    return true;
}
