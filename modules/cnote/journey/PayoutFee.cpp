/*
 * Computes, checks, reads and writes an office's payout fee, kept in cnote_payoutfee under
 * officeKey so that an office without a code maps to one '' row. Write replaces the office's row
 * inside one transaction.
 */
#include "PayoutFee.h"

#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/system/OfficeCode.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kPercent = QStringLiteral("比例");
const QString kFixed = QStringLiteral("固定");

// An office without a code is kept as '', never as null, so that it is found again.
QString officeKey(const QString& office)
{
    return office.isNull() ? QStringLiteral("") : office;
}

double cents(double amount)
{
    // Rounds to the cent: 1% of 33.33 is 0.3333, which becomes 0.33.
    return std::round(amount * 100) / 100;
}

}  // namespace

double PayoutFee::On(double amount) const
{
    const double fee = kind == Kind::Percent ? amount * value / 100 : value;
    // The fee stays between 0 and the rounded amount: a fixed 5.00 on 3.00 gives 3.00, and a
    // negative amount gives 0.
    return std::clamp(cents(fee), 0.0, std::max(0.0, cents(amount)));
}

QString PayoutFee::Refusal() const
{
    // isfinite also refuses NaN and infinity, which the comparison with 0 alone would let through.
    if (!std::isfinite(value) || value < 0)
        return QStringLiteral("手续费不能为负数。");
    if (kind == Kind::Percent && value > 100)
        return QStringLiteral("手续费比例不能超过100%。");
    return {};
}

bool PayoutFee::Read(Database& db, const QString& office, PayoutFee* fee)
{
    *fee = {};
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select feekind, feevalue from cnote_payoutfee where office=?"), {officeKey(office)}).Recordset().GetRows();
    if (!rows.isEmpty()) {
        fee->kind = rows[0].value(0).toString() == kFixed ? Kind::Fixed : Kind::Percent;
        fee->value = rows[0].value(1).toDouble();
    }
    // Success is judged by the database's error, not by whether a row was found.
    return db.LastError().IsEmpty();
}

bool PayoutFee::ReadOwn(Database& db, PayoutFee* fee)
{
    bool ok = false;
    const QString office = OfficeCode::Read(db, &ok);
    return ok && Read(db, office, fee);
}

bool PayoutFee::Write(Database& db, const QString& office, const PayoutFee& fee, ErrorInfo* error)
{
    if (const QString refusal = fee.Refusal(); !refusal.isEmpty())
        return Fail(error, refusal);
    DbTransaction transaction(db);
    // Deleting and then inserting leaves one row for the office once the transaction is committed.
    db.Execute(QStringLiteral("delete from cnote_payoutfee where office=?"), {officeKey(office)}).Run();
    db.Execute(QStringLiteral("insert into cnote_payoutfee (office, feekind, feevalue) values (?, ?, ?)"),
               {officeKey(office), fee.kind == Kind::Fixed ? kFixed : kPercent, fee.value})
        .Run();
    if (transaction.Commit())
        return true;
    return Fail(error, QStringLiteral("保存手续费失败：") + db.TakeError().Message);
}
