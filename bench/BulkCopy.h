#pragma once

#include "platform/database/Database.h"
#include "platform/database/ErrorInfo.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// The yardstick of the exchange benchmarks: every row of select from source into table of
// target, one prepared insert per row. False with *error at the first failing statement.
inline bool BulkCopy(Database& source, const QString& select, Database& target, const QString& table, ErrorInfo* error)
{
    QSqlQuery read(QSqlDatabase::database(source.ConnectionName(), false));
    read.setForwardOnly(true);
    if (!read.exec(select))
        return Fail(error, read.lastError().text());
    const QSqlRecord record = read.record();
    QStringList columns, marks;
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i);
        marks << QStringLiteral("?");
    }
    QSqlQuery write(QSqlDatabase::database(target.ConnectionName(), false));
    write.prepare(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(','), marks.join(',')));
    while (read.next()) {
        for (int i = 0; i < record.count(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec())
            return Fail(error, write.lastError().text());
    }
    return true;
}
