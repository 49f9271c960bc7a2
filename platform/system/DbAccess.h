#pragma once

#include "platform/database/Database.h"
#include "platform/database/ErrorInfo.h"

#include <QString>
#include <QVariant>

// Statements of the system objects on a database they share with their callers. A statement
// that fails reports its message here; the failure is cleared from the database again unless
// the database already held a caller's error, which is never hidden.
class DbAccess {
public:
    explicit DbAccess(Database* db) : m_db(db) {}

    // Statements with "?" placeholders take their values bound, in order.
    bool Run(const QString& sql, const QVariantList& values = {}, int* affected = nullptr);
    // First column of the first row; null when there is none. *ok is false when it failed.
    QVariant Value(const QString& sql, const QVariantList& values = {}, bool* ok = nullptr);
    DbRecordset Rows(const QString& sql, const QVariantList& values = {}, bool* ok = nullptr);

    // The message of the last failed statement; empty when the last statement succeeded.
    const ErrorInfo& LastError() const { return m_error; }

private:
    template <typename Call>
    bool guarded(Call call);

    Database* m_db;
    ErrorInfo m_error;
};
