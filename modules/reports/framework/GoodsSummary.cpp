#include "GoodsSummary.h"

#include "database/Database.h"
#include "grid/NumberText.h"

#include <algorithm>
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

// The lines come unordered (an ordering would make the engine walk every line of the table in
// index order) and are put in number and line order here.
bool GoodsSummary::Load(Database& db, const BoundSql& notes, QString* error)
{
    m_totals.clear();
    QList<QVariantList> lines = db.Execute(QStringLiteral(" SELECT cnoteNumber,rowIndex,goods,piece,packaging,weight,bulkfactor from cnoteMx"
                                                          " where cnoteNumber in (select cnote.cnoteNumber from cnote ")
                                               + notes.Text + QStringLiteral(")"),
                                           notes.Values)
                                    .Recordset()
                                    .GetRows();
    if (!db.LastError().IsEmpty()) {
        *error = db.LastError().Message;
        return false;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const QVariantList& a, const QVariantList& b) {
        const int byNumber = QString::compare(a.at(0).toString(), b.at(0).toString());
        return byNumber != 0 ? byNumber < 0 : a.at(1).toLongLong() < b.at(1).toLongLong();
    });
    for (const QVariantList& line : std::as_const(lines)) {
        Totals& t = m_totals[line.at(0).toString()];
        append(t.goods, line.at(2));
        t.pieces += std::llround(number(line.at(3)));
        append(t.packaging, line.at(4));
        t.weight = NumberText::Sum(t.weight, number(line.at(5)));
        t.volume = NumberText::Sum(t.volume, number(line.at(6)));
    }
    for (Totals& t : m_totals) {
        t.goods = t.goods.trimmed();
        t.packaging = t.packaging.trimmed();
    }
    return true;
}
