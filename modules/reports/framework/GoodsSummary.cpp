#include "GoodsSummary.h"

#include "database/Database.h"
#include "grid/NumberText.h"

#include <cmath>

namespace {

double number(const QVariant& value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0;
}

void append(QString& text, const QVariant& value)
{
    text += u' ';
    text += value.isNull() ? QString() : value.toString();
}

}  // namespace

// The lines come joined to their notes and ordered as the notes are, so each note's lines
// arrive together in line order and are summed as they arrive.
bool GoodsSummary::Read(Database& db, const BoundSql& notes, const Take& take, QString* error)
{
    DbRecordset rs = db.Execute(QStringLiteral(" SELECT cnote.cnoteID,m.goods,m.piece,m.packaging,m.weight,m.bulkfactor"
                                               " from cnote inner join cnoteMx m on m.cnoteNumber=cnote.cnoteNumber")
                                    + notes.Text + QStringLiteral(" order by cnote.cnoteNumber,cnote.cnoteID,m.rowIndex"),
                                notes.Values)
                         .Recordset();
    if (!db.LastError().IsEmpty()) {
        *error = db.LastError().Message;
        return false;
    }
    Totals totals;
    qint64 noteId = 0;
    bool open = false;  // totals hold lines of noteId
    auto hand = [&] {
        totals.goods = totals.goods.trimmed();
        totals.packaging = totals.packaging.trimmed();
        take(noteId, totals);
        totals = {};
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.Field(0).toLongLong();
        if (open && id != noteId)
            hand();
        noteId = id;
        open = true;
        append(totals.goods, rs.Field(1));
        totals.pieces += std::llround(number(rs.Field(2)));
        append(totals.packaging, rs.Field(3));
        totals.weight = NumberText::Sum(totals.weight, number(rs.Field(4)));
        totals.volume = NumberText::Sum(totals.volume, number(rs.Field(5)));
    }
    if (open)
        hand();
    return true;
}
