#pragma once

#include "platform/contracts/CnoteDescription.h"

#include <QString>

#include <optional>
#include <span>

// The entry boxes of the consignment note as the form reads them.
namespace CnoteFields {

struct ColumnBox {
    const char* column;
    int box;
};

// The fields of kind Text, in the order of the description.
std::span<const ColumnBox> TextColumns();
// The boxes that hold numbers: money, subtotal and counts.
bool IsNumberBox(int box);

// The amount an entry box shows: 0 when empty, nothing when the text is not a plain number
// (a grouping comma or letters), so that no other amount than the one shown can be stored.
std::optional<double> ReadAmount(const QString& text);
// An amount as decimal text for a statement.
QString SqlNumber(double value);

}  // namespace CnoteFields
