#pragma once

#include "platform/database/ErrorInfo.h"

#include <QString>

class Database;

// The fee an office keeps when it pays collected goods money out to the shipper: a percentage of
// the amount or a fixed amount per note, never below 0 and never above the amount. Set per office
// (the office code, empty for an office without one) in cnote_payoutfee; no row means no fee.
struct PayoutFee {
    enum class Kind { Percent, Fixed };

    Kind kind = Kind::Percent;
    double value = 0;

    // The fee on an amount, to the cent.
    double On(double amount) const;

    // Why the fee may not be set; empty when it may.
    QString Refusal() const;

    // The fee of the office; false with the failure in the database's LastError.
    static bool Read(Database& db, const QString& office, PayoutFee* fee);
    // The fee of this office (its own code); false as Read.
    static bool ReadOwn(Database& db, PayoutFee* fee);
    // Writes the fee of the office in the caller's transaction (or its own); false with the
    // refusal or the failure in *error.
    static bool Write(Database& db, const QString& office, const PayoutFee& fee, ErrorInfo* error);
};
