#pragma once

#include "platform/database/ErrorInfo.h"

#include <QString>

// The standard report layouts of a new office, in the "selfbb" folder of the program folder:
// RPT<program>.txt, which the report host copies for an operator who has no layout of his own.
namespace StandardLayouts {

// The three reports sorted and grouped by 到站, with totals of 件数, 重量, 体积 (where shown)
// and the money columns; the lists of collected goods money and of receipts grouped by 托运人,
// with totals of the amounts and of the notes; every shown column as wide as its content (a waybill number whole,
// names of 6 to 8 characters, a year's totals). False with a message in *error when a file cannot be written.
bool Write(const QString& programFolder, ErrorInfo* error);

}  // namespace StandardLayouts
