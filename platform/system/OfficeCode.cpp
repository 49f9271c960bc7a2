/*
 * Reads and writes the office code and other system settings, kept as xt_accinformation rows with
 * system_code 'system'. It also keeps the note program's numbering prefix in step with the code.
 * Set validates the code and refuses once a first-upload time is recorded. It then writes the code
 * and the prefix inside the transaction it opens.
 */
#include "OfficeCode.h"

#include "DbAccess.h"
#include "platform/database/DbTransaction.h"

#include <algorithm>

namespace {

// The key is bound. Every reader trims the result, so blanks stored around a value do not count.
const QString kSelect = QStringLiteral("select item_value from xt_accinformation where system_code='system' and item_code=?");

}  // namespace

bool OfficeCode::IsValid(const QString& code)
{
    // Only the ASCII ranges pass. For example, "BJ01" passes, while "BJ-1", a full-width digit and
    // an 11-character code fail.
    return !code.isEmpty() && code.size() <= kMaxLength && std::all_of(code.begin(), code.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

QString OfficeCode::NumberPrefix(const QString& code)
{
    return code.isEmpty() ? QString() : code + QLatin1Char('-');
}

QString OfficeCode::Setting(Database& db, const QString& key, bool* ok)
{
    DbAccess access(&db);
    return access.Value(kSelect, {key}, ok).toString().trimmed();
}

QString OfficeCode::Read(Database& db, bool* ok)
{
    return Setting(db, kCodeKey, ok);
}

bool OfficeCode::WriteSetting(Database& db, const QString& key, const QString& value, ErrorInfo* error)
{
    DbTransaction transaction(db);
    DbAccess access(&db);
    if (!transaction.IsOpen())
        return Fail(error, db.TakeError().Message);
    // Delete and then insert leaves exactly one row for the key, whatever rows were there before.
    if (!access.Run(QStringLiteral("delete from xt_accinformation where system_code='system' and item_code=?"), {key})
        || !access.Run(QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) values ('system', ?, ?)"),
                       {key, value}))
        return Fail(error, access.LastError().Message);
    return transaction.Commit() || Fail(error, db.TakeError().Message);
}

bool OfficeCode::Set(Database& db, const QString& code, ErrorInfo* error)
{
    if (!IsValid(code))
        return Fail(error, QStringLiteral("网点代码只能由1到%1个字母或数字组成：%2").arg(QString::number(kMaxLength), code));
    DbTransaction transaction(db);
    if (!transaction.IsOpen())
        return Fail(error, db.TakeError().Message);
    DbAccess access(&db);
    bool ok = false;
    // The first-upload time is read inside the same transaction as the writes that follow.
    const QString uploaded = access.Value(kSelect, {kFirstUploadKey}, &ok).toString().trimmed();
    if (!ok)
        return Fail(error, access.LastError().Message);
    if (!uploaded.isEmpty())
        return Fail(error, QStringLiteral("本网点已于 %1 上传过单据，不能再更改网点代码").arg(uploaded));
    if (!WriteSetting(db, kCodeKey, code, error))
        return false;
    // The note program's prefix follows the code; for example, code "BJ" stores "BJ-".
    if (!access.Run(QStringLiteral("update xt_numbering set prefix=? where progid=?"), {NumberPrefix(code), kNoteProgram}))
        return Fail(error, access.LastError().Message);
    return transaction.Commit() || Fail(error, db.TakeError().Message);
}
