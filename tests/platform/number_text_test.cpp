/*
 * Tests NumberText, which writes doubles as the shortest decimal of fifteen significant digits
 * regardless of the default locale. Fixed places round the decimal form half up, and Sum adds so
 * that results equal the decimal sums. Parse accepts only plain decimals. The last test shows a
 * GridModel subtotal and column format giving those decimal totals.
 */
#include "platform/grid/GridCodes.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/NumberText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumberTextTest, WritesTheShortestDecimalOfFifteenDigitsAndFixedPlaces)
{
    const struct {
        double value;
        const char* plain;
        const char* twoPlaces;
    } cases[] = {
        {1734.13, "1734.13", "1734.13"},
        {1971.31, "1971.31", "1971.31"},
        {1734.1299999999999, "1734.13", "1734.13"},
        {1971.3100000000002, "1971.31", "1971.31"},
        {0.1 + 0.2, "0.3", "0.30"},
        {1e-7, "0.0000001", "0.00"},
        {123456789012.34, "123456789012.34", "123456789012.34"},
        {-1734.13, "-1734.13", "-1734.13"},
        {-0.001, "-0.001", "0.00"},
        {-0.0, "0", "0.00"},
        {0, "0", "0.00"},
        {12, "12", "12.00"},
        {1e20, "100000000000000000000", "100000000000000000000.00"},
        {1.005, "1.005", "1.01"},
        {999.995, "999.995", "1000.00"},
        {0.005, "0.005", "0.01"},
        {2.5e-12, "0.0000000000025", "0.00"},
    };
    // A German default locale would use a decimal comma; the expected texts keep the point, so the
    // output does not follow the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Plain(c.value), QString::fromLatin1(c.plain)) << c.plain;
        EXPECT_EQ(NumberText::Format(c.value, -1), QString::fromLatin1(c.plain)) << c.plain;
        EXPECT_EQ(NumberText::Fixed(c.value, 2), QString::fromLatin1(c.twoPlaces)) << c.plain;
        EXPECT_EQ(NumberText::Format(c.value, 2), QString::fromLatin1(c.twoPlaces)) << c.plain;
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(NumberText::Fixed(2.675, 0), QStringLiteral("3"));
    EXPECT_EQ(NumberText::Fixed(1734.13, 4), QStringLiteral("1734.1300"));
    // Infinity and NaN give empty text.
    for (double odd : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(NumberText::Plain(odd).isEmpty());
}

TEST(NumberTextTest, SumsAreTheDecimalSums)
{
    const struct {
        std::initializer_list<double> terms;
        const char* total;
    } cases[] = {
        {{0.1, 0.2}, "0.3"},
        {{0.1, 0.2, -0.3}, "0"},
        {{1734.13, 1971.31, 0.01}, "3705.45"},
        {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, "1"},
        {{123456789012.34, -0.34}, "123456789012"},
        {{0.1, 0.2, 1734.13, -1734.13}, "0.3"},
        {{1e-7, 0.2}, "0.2000001"},
    };
    for (const auto& c : cases) {
        double sum = 0;
        for (double term : c.terms)
            sum = NumberText::Sum(sum, term);
        EXPECT_EQ(NumberText::Plain(sum), QString::fromLatin1(c.total)) << c.total;
        // The sum also equals the double parsed from the decimal text; for example ten additions
        // of 0.1 give exactly 1.
        EXPECT_EQ(sum, std::stod(c.total)) << c.total;
    }
}

TEST(NumberTextTest, ParsesOnlyPlainDecimals)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1734.13", 1734.13}, {" -0.5 ", -0.5}, {"+7", 7.0}, {".5", 0.5}, {"12.", 12.0},
        {"1,5", std::nullopt}, {"1,234.5", std::nullopt}, {"1e5", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"12abc", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::Parse(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumberTextTest, GridSubtotalsAndFormatsShowDecimalTotals)
{
    GridModel grid;
    grid.SetCols(2);
    grid.SetFixedCols(0);
    const QStringList cells{QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("1734.13"), QStringLiteral("-1734.13")};
    grid.SetRows(int(cells.size()) + 1);
    for (int i = 0; i < cells.size(); ++i) {
        grid.SetTextMatrix(i + 1, 0, QStringLiteral("g"));
        grid.SetTextMatrix(i + 1, 1, cells[i]);
    }
    // Sums column 1 into a grand total row captioned in column 0: 0.1+0.2+1734.13-1734.13 must
    // read "0.3", not the binary remainder.
    grid.Subtotal(GridCodes::SubtotalSum, -1, 1, {}, {}, {}, true, QStringLiteral("合计"));
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 1), QStringLiteral("0.3"));
    grid.SetColFormat(1, QStringLiteral("#,##0.00"));
    EXPECT_EQ(grid.DisplayText(grid.Rows() - 1, 1), QStringLiteral("0.30"));
    grid.SetTextMatrix(1, 1, QStringLiteral("1971.3100000000002"));
    // A stored text carrying binary noise still displays as the decimal 1971.31 with grouping.
    EXPECT_EQ(grid.DisplayText(1, 1), QStringLiteral("1,971.31"));
}

} // namespace
