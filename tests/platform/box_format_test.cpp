/*
 * Checks BoxFormat's conversions against fixed tables: numbers parse only in plain decimal form
 * and format with a point under any default locale, and dates parse only when the year-month-day
 * exists.
 */
#include "platform/controls/BoxFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(BoxFormat, ParsesOnlyPlainNumbers)
{
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {"12.5", 12.5}, {" -3 ", -3.0}, {"+7", 7.0}, {"0.25", 0.25}, {".5", 0.5}, {"12.", 12.0},
        {"1,5", std::nullopt}, {"1,234.5", std::nullopt}, {"abc", std::nullopt},
        {"12abc", std::nullopt}, {"", std::nullopt}, {"1.2.3", std::nullopt}, {"-", std::nullopt},
        {"1e5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxFormat::ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(BoxFormat, FormatsWithAPlainPointWhateverTheLocale)
{
    // A German default locale uses a decimal comma, so any locale-dependent formatting would fail
    // here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct { double value; int decimals; const char* text; } cases[] = {
        {1234567.5, -1, "1234567.5"}, {12.5, 2, "12.50"}, {0.1 + 0.2, 2, "0.30"},
        {-0.0, -1, "0"}, {3, -1, "3"}, {1e12, -1, "1000000000000"}, {2.675, 0, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxFormat::FormatNumber(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
    // Resets the locale for later tests; a failed EXPECT does not return early, so this line still
    // runs.
    QLocale::setDefault(QLocale::c());
}

TEST(BoxFormat, ParsesDatesThatExist)
{
    // The year comes first with four digits; 2023-02-29 fails because 2023 is not a leap year.
    const struct { const char* text; QDate date; } cases[] = {
        {"2024-03-05", QDate(2024, 3, 5)}, {"2024-3-5", QDate(2024, 3, 5)},
        {"2024/12/31", QDate(2024, 12, 31)}, {"2024.1.2", QDate(2024, 1, 2)},
        {"20240229", QDate(2024, 2, 29)}, {" 2024-02-29 ", QDate(2024, 2, 29)},
        {"2023-02-29", QDate()}, {"2024-13-01", QDate()}, {"24-3-5", QDate()},
        {"05.03.2024", QDate()}, {"", QDate()}, {"abc", QDate()},
    };
    // value_or turns a rejection into an invalid QDate, so it can be compared with QDate().
    for (const auto& c : cases)
        EXPECT_EQ(BoxFormat::ParseDate(QString::fromUtf8(c.text)).value_or(QDate()), c.date) << c.text;
    EXPECT_EQ(BoxFormat::FormatDate(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
}
