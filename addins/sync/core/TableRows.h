#pragma once

#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// All rows of one select, read at once, with the field names in column order.
struct TableRows {
    QStringList fields;
    QList<QVariantList> rows;

    // Index of a field, found without regard to letter case; -1 when absent.
    int Index(const QString& name) const;
    // Runs the statement; false with the database's failure text in *error.
    static bool Read(Database& db, const QString& sql, const QVariantList& values, TableRows* out, ErrorInfo* error);
};
