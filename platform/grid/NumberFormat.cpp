/*
 * Turns a pattern such as "#,##0.00%" into a number formatter and parses plain decimal text. The
 * constructor finds the run of '#', '0', ',' and '.' around the first digit placeholder, keeps the
 * text before and after it as prefix and suffix, and reads grouping and digit counts from the run.
 * Apply rounds the absolute value with NumberText::Fixed, then shapes the integer and fraction
 * parts to those counts.
 */
#include "NumberFormat.h"

#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace {

bool isPatternChar(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of 3:
        // "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

NumberFormat::NumberFormat(const QString& pattern)
{
    const qsizetype first = std::find_if(pattern.begin(), pattern.end(), [](QChar c) { return c == u'#' || c == u'0'; }) - pattern.begin();
    // Without a '#' or '0' the constructor returns before m_numeric is set.
    if (first == pattern.size())
        return;
    qsizetype begin = first;
    while (begin > 0 && isPatternChar(pattern[begin - 1]))
        --begin;
    qsizetype end = first;
    while (end < pattern.size() && isPatternChar(pattern[end]))
        ++end;
    m_prefix = pattern.left(begin);
    m_suffix = pattern.mid(end);
    m_percent = m_prefix.contains(u'%') || m_suffix.contains(u'%');

    const QStringView core = QStringView(pattern).mid(begin, end - begin);
    const qsizetype point = core.indexOf(u'.');
    const QStringView integer = point < 0 ? core : core.left(point);
    const QStringView decimals = point < 0 ? QStringView() : core.mid(point + 1);
    m_grouping = integer.contains(u',');
    // Example "#,##0.0#": the integer part "#,##0" gives grouping and 1 minimum digit; the
    // decimals "0#" give at least 1 and at most 2.
    m_minIntegerDigits = int(integer.count(u'0'));
    m_minDecimals = int(decimals.count(u'0'));
    m_maxDecimals = m_minDecimals + int(decimals.count(u'#'));
    m_numeric = true;
}

QString NumberFormat::Apply(double value) const
{
    if (m_percent)
        value *= 100;
    QString text = NumberText::Fixed(std::fabs(value), m_maxDecimals);
    const qsizetype point = text.indexOf(u'.');
    QString integer = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // Trailing zeros past the minimum are dropped: with 1 to 2 decimals, 1.50 shows "1.5" and 2.00
    // shows "2.0".
    while (fraction.size() > m_minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // With no '0' in the integer part, 0.5 shows as ".5".
    if (integer == u"0" && m_minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < m_minIntegerDigits)
        integer.prepend(u'0');
    if (m_grouping)
        integer = grouped(integer);
    // A value that rounds to all zeros, such as -0.001 with 2 decimals giving "0.00", gets no
    // minus sign.
    const bool zero = integer.count(u'0') + integer.count(u',') == integer.size() && fraction.count(u'0') == fraction.size();
    QString number = fraction.isEmpty() ? integer : integer + u'.' + fraction;
    if (value < 0 && !zero)
        number.prepend(u'-');
    return m_prefix + number + m_suffix;
}

std::optional<double> NumberFormat::Parse(QStringView text)
{
    text = text.trimmed();
    // std::from_chars refuses a leading '+', so it is removed here.
    if (text.startsWith(u'+'))
        text = text.mid(1);
    char digits[64];
    qsizetype size = 0;
    for (QChar c : text) {
        if (c == u',')
            continue;
        // Commas are dropped wherever they stand, so "1,234.5" reads as 1234.5; any non-ASCII
        // character or more than 64 characters refuses the text.
        if (c.unicode() > 127 || size == qsizetype(sizeof digits))
            return std::nullopt;
        digits[size++] = char(c.unicode());
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits, digits + size, value);
    // Every character must be consumed, and results such as "inf" or "nan" are refused by the
    // finiteness check.
    if (size == 0 || error != std::errc() || end != digits + size || !std::isfinite(value))
        return std::nullopt;
    return value;
}
