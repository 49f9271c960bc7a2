#pragma once

#include "platform/PlatformExport.h"

#include <QString>

#include <optional>

// Numbers as operator text: plain decimal notation (a point, no exponent, no group separator)
// with at most 15 significant digits, so binary noise such as 1734.1299999999999 or
// 0.1 + 0.2 = 0.30000000000000004 never shows.
class ORVEL_PLATFORM_EXPORT NumberText {
public:
    static constexpr int kSignificantDigits = 15;

    // The shortest such text: 1734.13, 0.0000001, -5, 123456789012.34. Empty for NaN or infinity.
    static QString Plain(double value);
    // Exactly decimals places, rounded half away from zero on the 15-digit value (1.005 gives 1.01).
    static QString Fixed(double value, int decimals);
    // decimals < 0: Plain, else Fixed.
    static QString Format(double value, int decimals);
    // a + b rounded to the decimal places of the more precise term, so that sums of amounts stay
    // the decimal sums: Sum(0.1, 0.2) is the double of 0.3, 1734.43 - 1734.13 gives 0.3.
    static double Sum(double a, double b);
    // A plain decimal number: optional sign, digits, at most one "." (never a locale comma or a
    // group separator, so "1,5" is no number); surrounding spaces are ignored.
    static std::optional<double> Parse(QStringView text);
};
