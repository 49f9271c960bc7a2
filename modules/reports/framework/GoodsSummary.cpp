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

bool GoodsSummary::Load(Database& db, const BoundSql& notes, QString* error)
{
    m_totals.clear();
    DbRecordset lines = db.Execute(QStringLiteral(" SELECT cnoteNumber,goods,piece,packaging,weight,bulkfactor from cnoteMx"
                                                  " where cnoteNumber in (select cnote.cnoteNumber from cnote ")
                                       + notes.Text + QStringLiteral(") order by cnoteNumber,rowIndex"),
                                   notes.Values)
                            .Recordset();
    if (!db.LastError().IsEmpty()) {
        *error = db.LastError().Message;
        return false;
    }
    for (; !lines.Eof(); lines.MoveNext()) {
        Totals& t = m_totals[lines.Field(0).toString()];
        append(t.goods, lines.Field(1));
        t.pieces += std::llround(number(lines.Field(2)));
        append(t.packaging, lines.Field(3));
        t.weight = NumberText::Sum(t.weight, number(lines.Field(4)));
        t.volume = NumberText::Sum(t.volume, number(lines.Field(5)));
    }
    for (Totals& t : m_totals) {
        t.goods = t.goods.trimmed();
        t.packaging = t.packaging.trimmed();
    }
    return true;
}
