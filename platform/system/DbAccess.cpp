/*
 * Each statement runs through guarded, which compares the database's error before and after the
 * call to decide whether the statement failed.
 */
#include "DbAccess.h"

template <typename Call>
bool DbAccess::guarded(Call call)
{
    const ErrorInfo before = m_db->LastError();
    const bool ran = call();
    const ErrorInfo& after = m_db->LastError();
    // Value and Rows always return true from their call, so for them only a changed error message
    // or statement marks a failure.
    const bool failed = !ran || after.Message != before.Message || after.Statement != before.Statement;
    m_error.Message = failed ? after.Message : QString();
    if (failed && m_error.IsEmpty())
        m_error.Message = QStringLiteral("数据库操作失败");
    // The message was copied into m_error above because after refers to the database's error,
    // which ClearError resets.
    if (failed && before.IsEmpty())
        m_db->ClearError();
    return !failed;
}

bool DbAccess::Run(const QString& sql, const QVariantList& values, int* affected)
{
    return guarded([&] { return m_db->Execute(sql, values).Run(affected); });
}

QVariant DbAccess::Value(const QString& sql, const QVariantList& values, bool* ok)
{
    QVariant value;
    const bool done = guarded([&] {
        value = m_db->Execute(sql, values).Value();
        return true;
    });
    if (ok)
        *ok = done;
    return value;
}

DbRecordset DbAccess::Rows(const QString& sql, const QVariantList& values, bool* ok)
{
    DbRecordset rows;
    const bool done = guarded([&] {
        rows = m_db->Execute(sql, values).Recordset();
        return true;
    });
    if (ok)
        *ok = done;
    return rows;
}
