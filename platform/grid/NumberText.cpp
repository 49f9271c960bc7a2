#include "grid/NumberText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A finite value as sign, 15 significant digits d1 d2 ... d15 and the decimal exponent of d1.
struct Decimal {
    bool negative = false;
    QString digits;
    int exponent = 0;
};

Decimal decompose(double value)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                   NumberText::kSignificantDigits - 1).ptr;
    Decimal d;
    d.negative = std::signbit(value);
    const QString text = QString::fromLatin1(buffer, end - buffer);
    const qsizetype e = text.indexOf(u'e');
    d.digits = text.left(e).remove(u'.');
    d.exponent = text.mid(e + 1).toInt();
    return d;
}

// Digits with the point after position exponent + 1 (zeros added as needed).
QString place(const QString& digits, int exponent)
{
    if (exponent < 0)
        return u"0."_qs + QString(-exponent - 1, u'0') + digits;
    if (exponent + 1 >= digits.size())
        return digits + QString(exponent + 1 - digits.size(), u'0');
    return digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
}

QString signedText(bool negative, const QString& text)
{
    const bool zero = std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    return negative && !zero ? u'-' + text : text;
}

// Rounds the digit string to keep digits, half away from zero; may carry into a new leading digit.
void roundDigits(Decimal& d, qsizetype keep)
{
    if (keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits = u"0"_qs;
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[keep] >= u'5';
    d.digits.truncate(keep);
    qsizetype i = keep - 1;
    for (; up && i >= 0; --i) {
        if (d.digits[i] != u'9') {
            d.digits[i] = QChar(d.digits[i].unicode() + 1);
            break;
        }
        d.digits[i] = u'0';
    }
    if (up && i < 0) {
        d.digits.prepend(u'1');
        ++d.exponent;
    }
    if (d.digits.isEmpty()) {
        d.digits = u"0"_qs;
        d.exponent = 0;
    }
}

} // namespace

QString NumberText::Plain(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return u"0"_qs;
    Decimal d = decompose(value);
    while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return signedText(d.negative, place(d.digits, d.exponent));
}

QString NumberText::Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    decimals = std::max(decimals, 0);
    Decimal d = value == 0 ? Decimal{false, u"0"_qs, 0} : decompose(value);
    roundDigits(d, d.exponent + 1 + decimals);
    QString text = place(d.digits, d.exponent);
    const qsizetype point = text.indexOf(u'.');
    const qsizetype have = point < 0 ? 0 : text.size() - point - 1;
    if (decimals > 0)
        text += (point < 0 ? u"."_qs : QString()) + QString(decimals - have, u'0');
    return signedText(d.negative, text);
}

QString NumberText::Format(double value, int decimals)
{
    return decimals < 0 ? Plain(value) : Fixed(value, decimals);
}

double NumberText::Sum(double a, double b)
{
    const auto decimals = [](double value) {
        const QString text = Plain(value);
        const qsizetype point = text.indexOf(u'.');
        return point < 0 ? 0 : int(text.size() - point - 1);
    };
    const double sum = a + b;
    if (!std::isfinite(sum))
        return sum;
    const QByteArray text = Fixed(sum, std::max(decimals(a), decimals(b))).toLatin1();
    double rounded = sum;
    std::from_chars(text.constData(), text.constData() + text.size(), rounded);
    return rounded;
}

std::optional<double> NumberText::Parse(QStringView text)
{
    static const QRegularExpression plain(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"_qs);
    text = text.trimmed();
    if (!plain.match(text.toString()).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}
