/*
 * Derives at compile time the column-to-box pairs of the text fields from kFields, in kFields'
 * order, and provides the numeric helpers for box amounts. ReadAmount treats blank text as zero
 * and leaves any other text to BoxFormat's parser; SqlNumber formats through BoxFormat.
 */
#include "CnoteFields.h"

#include "platform/controls/BoxFormat.h"

#include <algorithm>
#include <array>

namespace CnoteFields {
namespace {

// The array is sized by the number of Text fields, counted at compile time, so textColumns fills
// it exactly.
constexpr std::size_t kTextCount = std::count_if(std::begin(kFields), std::end(kFields), [](const Field& f) { return f.kind == Kind::Text; });

constexpr std::array<ColumnBox, kTextCount> textColumns()
{
    std::array<ColumnBox, kTextCount> columns{};
    std::size_t next = 0;
    for (const Field& f : kFields) {
        if (f.kind == Kind::Text)
            columns[next++] = {f.column, f.box};
    }
    return columns;
}

constexpr std::array<ColumnBox, kTextCount> kText = textColumns();

}  // namespace

std::span<const ColumnBox> TextColumns()
{
    return kText;
}

bool IsNumberBox(int box)
{
    const Kind kind = OfBox(box).kind;
    // Money, subtotal and count boxes hold numbers; every other kind holds text.
    return kind == Kind::Money || kind == Kind::Subtotal || kind == Kind::Count;
}

std::optional<double> ReadAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return BoxFormat::ParseNumber(text);
}

QString SqlNumber(double value)
{
    return BoxFormat::FormatNumber(value);
}

}  // namespace CnoteFields
