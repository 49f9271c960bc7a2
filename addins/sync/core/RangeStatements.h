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

// The first notes of the range from a note id on, in id order; bound: the two dates, the id.
inline QString NotesFrom(int notes)
{
    return QStringLiteral("select top %1 * from cnote where cnoteDate >= ? and cnoteDate <= ? and cnoteID >= ? order by cnoteID").arg(notes);
}

// The goods lines of the notes of the range in an id window; bound: the two dates, the first
// and the last id.
inline QString LinesOfIds()
{
    return QStringLiteral(
        "select * from cnoteMx where cnoteNumber in (select cnoteNumber from cnote where cnoteDate >= ? and cnoteDate <= ?"
        " and cnoteID >= ? and cnoteID <= ?) order by cnoteNumber, rowIndex");
}

// The number of notes, their first id and the number of their goods lines; bound: the two
// dates twice.
inline QString Extent()
{
    return QStringLiteral(
        "select count(*), min(cnoteID), (select count(*) from cnoteMx where cnoteNumber in"
        " (select cnoteNumber from cnote where cnoteDate >= ? and cnoteDate <= ?)) from cnote where cnoteDate >= ? and cnoteDate <= ?");
}

}  // namespace RangeStatements
