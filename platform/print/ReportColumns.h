#pragma once

#include "platform/PlatformExport.h"

#include <QList>

#include <utility>

class QFont;
struct ReportSheet;

// Column widths of a printed report, in the units of the fonts' pixel size: every heading and every
// word without spaces (waybill numbers, amounts, telephones) whole, other texts (names, addresses)
// up to a width of kWrapAt characters and wrapped beyond it. The text is never narrowed.
namespace ReportColumns {

constexpr int kWrapAt = 7;
constexpr double kPad = 6;  // between a cell's border and its text, on each side

ORVEL_PLATFORM_EXPORT QList<double> Widths(const ReportSheet& sheet, const QFont& plain, const QFont& bold);
// Consecutive column ranges [first, last] whose widths fit in width, in order; a column wider than
// width gets a range of its own.
ORVEL_PLATFORM_EXPORT QList<std::pair<int, int>> Bands(const QList<double>& widths, double width);

}  // namespace ReportColumns
