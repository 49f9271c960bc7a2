#pragma once

#include "platform/PlatformExport.h"

#include <QDate>
#include <QString>
#include <optional>

// Text rules of the entry box: plain numbers and ISO dates.
class ORVEL_PLATFORM_EXPORT BoxFormat {
public:
    // A plain decimal number: optional sign, digits, at most one "." (never a locale comma or a
    // group separator); surrounding spaces are ignored. Nothing for any other text.
    static std::optional<double> ParseNumber(const QString& text);
    // NumberText::Format: at most 15 significant digits; decimals < 0 writes as many as needed.
    static QString FormatNumber(double value, int decimals = -1);

    // yyyy-m-d with "-", "/" or "." between the parts, or yyyymmdd; the date must exist.
    static std::optional<QDate> ParseDate(const QString& text);
    static QString FormatDate(const QDate& date);
};
