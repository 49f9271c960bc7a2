/*
 * Reads every goods line of a report's notes with one query and folds consecutive lines of the
 * same waybill number into one Totals. It hands each Totals to the caller's take callback. The
 * query reuses the report's condition, so the lines belong to exactly the notes shown, ordered by
 * number and then line index. Grouping relies on that order: a number's lines must arrive
 * together.
 */
#include "GoodsSummary.h"

#include "platform/database/Database.h"
#include "platform/grid/NumberText.h"

#include <cmath>

namespace {

double number(const QVariant& value)
{
    // Null, non-numeric and non-finite values count as 0.
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0;
}

void append(QString& text, const QVariant& value)
{
    // Each value is appended after a space. Leading spaces are trimmed when totals are handed
    // over, but a null in the middle still leaves a gap. "A", null and "B" become "A  B".
    text += u' ';
    text += value.isNull() ? QString() : value.toString();
}

}  // namespace

// The lines come ordered by number, as the report orders its notes, and in line order within a
// number; the engine reads them in index order without sorting them.
bool GoodsSummary::Read(Database& db, const BoundSql& notes, bool volume, const Take& take, ErrorInfo* error)
{
    // The report's own condition text and bound values are embedded in the subquery, so both
    // queries select the same notes.
    DbRecordset rs = db.Execute(QStringLiteral(" SELECT cnoteNumber,goods,piece,packaging,weight")
                                    + (volume ? QStringLiteral(",bulkfactor") : QString())
                                    + QStringLiteral(" from cnoteMx where cnoteNumber in (select cnote.cnoteNumber from cnote ")
                                    + notes.Text + QStringLiteral(") order by cnoteNumber,rowIndex"),
                                notes.Values)
                         .Recordset();
    // error is written through without a check, so callers must pass a valid pointer.
    if (!db.LastError().IsEmpty()) {
        error->Message = db.LastError().Message;
        return false;
    }
    Totals totals;
    QString current;
    bool open = false;  // totals hold lines of current
    // Trims the text totals, passes them with their number, then clears them for the next group.
    auto hand = [&] {
        totals.goods = totals.goods.trimmed();
        totals.packaging = totals.packaging.trimmed();
        take(current, totals);
        totals = {};
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString lineNumber = rs.Field(0).toString();
        // A new number closes the previous group; equal numbers keep accumulating.
        if (open && lineNumber != current)
            hand();
        current = lineNumber;
        open = true;
        append(totals.goods, rs.Field(1));
        // Each line is rounded before adding: 1.5 and 2.4 give 2 + 2 = 4.
        totals.pieces += std::llround(number(rs.Field(2)));
        append(totals.packaging, rs.Field(3));
        totals.weight = NumberText::Sum(totals.weight, number(rs.Field(4)));
        if (volume)
            totals.volume = NumberText::Sum(totals.volume, number(rs.Field(5)));
    }
    // The last group is handed over after the loop. With no lines, take is never called.
    if (open)
        hand();
    return true;
}
