/*
 * Turns doubles into decimal text and back without binary noise. decompose reads the shortest
 * round-trip scientific text from std::to_chars, or its 15-digit rounding when that is longer,
 * into a Decimal of ASCII digits and an exponent. Plain strips trailing zeros and places the
 * point. Fixed rounds with roundDigits and pads zeros. Sum rounds a double sum to the places of
 * its more precise term by writing digits and an exponent and reading them back. Parse checks the
 * shape before the C locale converts.
 */
#include "NumberText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A finite value as sign, at most 16 significant digits (15, one more after a carry) and the
// decimal exponent of the first digit. ASCII throughout: sums run without a QString.
struct Decimal {
    bool negative = false;
    // Starts as the single digit '0', so a zero value leaves decompose as "0" with size 1 and
    // exponent 0.
    char digits[NumberText::kSignificantDigits + 1] = {'0'};
    int size = 1;
    int exponent = 0;
};

Decimal decompose(double value)
{
    Decimal d;
    // signbit keeps the sign of -0. signedText drops the minus again whenever every digit is zero.
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    // The shortest text that reads back as the value is its 15-digit rounding when it has at
    // most 15 digits, and much quicker to get.
    char buffer[40];
    const double magnitude = std::fabs(value);
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    // The mantissa runs up to 'e'. For "1.2345e+03" that is 6 characters, less the point, so 5
    // digits. "5e+00" has 1 character and no point.
    const std::ptrdiff_t mantissa = std::find(static_cast<const char*>(buffer), end, 'e') - buffer;
    // Only when the shortest text needs more than 15 digits, such as 0.30000000000000004, is it
    // rewritten with precision 14. That gives 15 significant digits: "3.00000000000000e-01".
    if ((mantissa > 1 ? mantissa - 1 : mantissa) > NumberText::kSignificantDigits)
        end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, NumberText::kSignificantDigits - 1).ptr;
    const char* p = buffer;
    d.size = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.')
            d.digits[d.size++] = *p;
    }
    // from_chars refuses a leading '+', so the exponent text starts after it; a '-' is left for
    // from_chars to read.
    const char* exponent = p + 1 < end && p[1] == '+' ? p + 2 : p + 1;
    std::from_chars(exponent, end, d.exponent);
    return d;
}

void stripTrailingZeros(Decimal& d)
{
    while (d.size > 1 && d.digits[d.size - 1] == '0')
        --d.size;
}

bool allZero(const Decimal& d)
{
    return std::all_of(d.digits, d.digits + d.size, [](char c) { return c == '0'; });
}

// Digits with the point after position exponent + 1 (zeros added as needed).
std::string place(const Decimal& d)
{
    const std::string digits(d.digits, std::size_t(d.size));
    // Example: digits "1" with exponent -7 gives "0." plus 6 zeros plus "1", which is 0.0000001.
    if (d.exponent < 0)
        return "0." + std::string(std::size_t(-d.exponent - 1), '0') + digits;
    // Example: digits "5" with exponent 2 gives "500".
    if (d.exponent + 1 >= d.size)
        return digits + std::string(std::size_t(d.exponent + 1 - d.size), '0');
    // Example: digits "173413" with exponent 3 give "1734" + "." + "13".
    return digits.substr(0, std::size_t(d.exponent + 1)) + '.' + digits.substr(std::size_t(d.exponent + 1));
}

QString signedText(const Decimal& d, const std::string& text)
{
    const QString out = QString::fromLatin1(text.data(), qsizetype(text.size()));
    return d.negative && !allZero(d) ? u'-' + out : out;
}

// Rounds to keep digits, half away from zero; may carry into a new leading digit.
void roundDigits(Decimal& d, int keep)
{
    if (keep >= d.size)
        return;
    // A negative keep means the first digit lies more than one place below the last place kept, so
    // the value rounds to zero.
    if (keep < 0) {
        d.digits[0] = '0';
        d.size = 1;
        d.exponent = 0;
        return;
    }
    // Example: 1.005 is digits "1005" with exponent 0. With two decimals keep is 3, and digit '5'
    // rounds "100" up to "101", which gives 1.01.
    const bool up = d.digits[keep] >= '5';
    d.size = keep;
    int i = keep - 1;
    for (; up && i >= 0; --i) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            break;
        }
        d.digits[i] = '0';
    }
    // The carry ran past the first digit. For 9.99 with one decimal, "99" becomes "00" and shifts
    // to "100" with exponent 1, which gives 10.0. The array has one spare slot for this.
    if (up && i < 0) {
        std::copy_backward(d.digits, d.digits + d.size, d.digits + d.size + 1);
        d.digits[0] = '1';
        ++d.size;
        ++d.exponent;
    }
    // keep was 0 and the first digit was below 5, such as 0.004 with two decimals, so nothing
    // remains and the result is zero.
    if (d.size == 0) {
        d.digits[0] = '0';
        d.size = 1;
        d.exponent = 0;
    }
}

// Places after the point of Plain(value).
int plainDecimals(double value)
{
    Decimal d = decompose(value);
    stripTrailingZeros(d);
    // Example: 1734.13 has size 6 and exponent 3, so 6 - 1 - 3 = 2 places. Whole numbers such as
    // 500 give 0.
    return std::max(0, d.size - 1 - d.exponent);
}

// Fixed(value, decimals) read back as a number.
double fixedValue(double value, int decimals)
{
    Decimal d = decompose(value);
    roundDigits(d, d.exponent + 1 + decimals);
    char text[48];
    char* p = text;
    if (d.negative && !allZero(d))
        *p++ = '-';
    p = std::copy(d.digits, d.digits + d.size, p);
    *p++ = 'e';
    // The exponent of the last kept digit. For "3" with exponent -1 the text is "3e-1", which
    // reads back as exactly the double of 0.3.
    p = std::to_chars(p, text + sizeof text, d.exponent - d.size + 1).ptr;
    // If the text did not parse, the unrounded value is returned.
    double result = value;
    std::from_chars(text, p, result);
    return result;
}

// Optional sign, digits, at most one point, at least one digit.
bool isPlainDecimal(QStringView text)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < n && digit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == u'.') {
        for (++i; i < n && digit(text[i]); ++i)
            ++digits;
    }
    return i == n && digits > 0;
}

} // namespace

QString NumberText::Plain(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return u"0"_qs;
    Decimal d = decompose(value);
    stripTrailingZeros(d);
    return signedText(d, place(d));
}

QString NumberText::Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    decimals = std::max(decimals, 0);
    Decimal d = decompose(value);
    // A zero input is written without a minus.
    d.negative = d.negative && value != 0;
    roundDigits(d, d.exponent + 1 + decimals);
    std::string text = place(d);
    const std::size_t point = text.find('.');
    const int have = point == std::string::npos ? 0 : int(text.size() - point - 1);
    if (decimals > 0) {
        if (point == std::string::npos)
            text += '.';
        // Rounding leaves at most decimals places, so the count is not negative. For 1.5 with
        // three decimals, "1.5" gains "00".
        text.append(std::size_t(decimals - have), '0');
    }
    return signedText(d, text);
}

QString NumberText::Format(double value, int decimals)
{
    return decimals < 0 ? Plain(value) : Fixed(value, decimals);
}

double NumberText::Sum(double a, double b)
{
    const double sum = a + b;
    if (!std::isfinite(sum))
        return sum;
    // Example: 0.1 + 0.2 is 0.30000000000000004. Both terms have 1 place, so fixedValue rounds it
    // to 0.3.
    return fixedValue(sum, std::max(plainDecimals(a), plainDecimals(b)));
}

std::optional<double> NumberText::Parse(QStringView text)
{
    text = text.trimmed();
    // The shape check refuses text the C locale would still read, such as an exponent or a group
    // separator.
    if (!isPlainDecimal(text))
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}
