/*
 * Gathers one column's cells for a subtotal. Add counts filled cells and folds each number into
 * min, max and a decimal-exact sum. Reset starts over with the same function. Result picks the
 * value for the function and formats it with the column pattern.
 */
#include "SubtotalAccumulator.h"

#include "GridCodes.h"
#include "NumberFormat.h"
#include "NumberText.h"

void SubtotalAccumulator::Add(QStringView cell)
{
    // Count counts every non-blank cell, numbers or not.
    if (!cell.trimmed().isEmpty())
        ++m_filled;
    const std::optional<double> value = NumberFormat::Parse(cell);
    if (!value)
        return;
    // The first number seeds min and max, since the stored ones mean nothing before it.
    m_min = m_numbers == 0 ? *value : std::min(m_min, *value);
    m_max = m_numbers == 0 ? *value : std::max(m_max, *value);
    // NumberText::Sum keeps the running total a decimal sum, so 0.1 + 0.2 adds up to 0.3.
    m_sum = NumberText::Sum(m_sum, *value);
    ++m_numbers;
}

void SubtotalAccumulator::Reset()
{
    *this = SubtotalAccumulator(m_function);
}

QString SubtotalAccumulator::Result(const QString& format) const
{
    double value = 0;
    switch (m_function) {
    case GridCodes::SubtotalSum:
        value = m_sum;
        break;
    case GridCodes::SubtotalCount:
        value = m_filled;
        break;
    case GridCodes::SubtotalAverage:
    case GridCodes::SubtotalMax:
    case GridCodes::SubtotalMin:
        // With no numbers there is no minimum, maximum or average, since the average would divide
        // by zero, so the cell stays empty.
        if (m_numbers == 0)
            return {};
        value = m_function == GridCodes::SubtotalAverage ? m_sum / m_numbers
            : m_function == GridCodes::SubtotalMax       ? m_max
                                                         : m_min;
        break;
    default:
        return {};
    }
    const NumberFormat pattern(format);
    // A pattern without digit places, such as an empty one, falls back to plain decimals.
    return pattern.IsNumeric() ? pattern.Apply(value) : NumberText::Plain(value);
}
