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

// One goods line as read.
struct Line {
    qint64 rowIndex;
    QVariant goods;
    double pieces;
    QVariant packaging;
    double weight;
    double volume;
};

}  // namespace

// The lines come unordered (an ordering would make the engine walk every line of the table in
// index order); each note's lines are put in line order here.
bool GoodsSummary::Load(Database& db, const BoundSql& notes, QString* error)
{
    m_totals.clear();
    DbRecordset rs = db.Execute(QStringLiteral(" SELECT cnoteNumber,rowIndex,goods,piece,packaging,weight,bulkfactor from cnoteMx"
                                               " where cnoteNumber in (select cnote.cnoteNumber from cnote ")
                                    + notes.Text + QStringLiteral(")"),
                                notes.Values)
                         .Recordset();
    if (!db.LastError().IsEmpty()) {
        *error = db.LastError().Message;
        return false;
    }
    QHash<QString, QList<Line>> lines;
    for (; !rs.Eof(); rs.MoveNext())
        lines[rs.Field(0).toString()].append(
            {rs.Field(1).toLongLong(), rs.Field(2), number(rs.Field(3)), rs.Field(4), number(rs.Field(5)), number(rs.Field(6))});
    m_totals.reserve(lines.size());
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        std::stable_sort(it->begin(), it->end(), [](const Line& a, const Line& b) { return a.rowIndex < b.rowIndex; });
        Totals& t = m_totals[it.key()];
        for (const Line& line : std::as_const(*it)) {
            append(t.goods, line.goods);
            t.pieces += std::llround(line.pieces);
            append(t.packaging, line.packaging);
            t.weight = NumberText::Sum(t.weight, line.weight);
            t.volume = NumberText::Sum(t.volume, line.volume);
        }
        t.goods = t.goods.trimmed();
        t.packaging = t.packaging.trimmed();
    }
    return true;
}
