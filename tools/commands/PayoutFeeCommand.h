#pragma once

#include <QStringList>

// orvel-admin payout-fee: sets or shows the fee an office keeps when it pays collected goods
// money out (PayoutFee).
int runPayoutFeeCommand(const QStringList& args);
