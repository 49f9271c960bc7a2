#pragma once

#include <QString>

// The notes of a date range and their goods lines; the two values bound are the first and the
// last consignment date.
namespace RangeStatements {

inline QString Notes()
{
    return QStringLiteral("select * from cnote where cnoteDate >= ? and cnoteDate <= ? order by cnoteID");
}

inline QString Lines()
{
    return QStringLiteral(
        "select * from cnoteMx where cnoteNumber in (select cnoteNumber from cnote where cnoteDate >= ? and cnoteDate <= ?)"
        " order by cnoteNumber, rowIndex");
}

}  // namespace RangeStatements
