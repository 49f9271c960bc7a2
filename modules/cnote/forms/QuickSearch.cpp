/*
 * Runs the note form's quick search, where each query is limited to one program, sorted newest
 * first and capped at limit rows. Find first tries a state word through QuickSearchStates.
 * Otherwise it unions the exact matches on number and equal columns, the number-tail matches and
 * the name-prefix selects, and rows reads that id list. When commonName finds a prefix on
 * kCommonName notes or more, the prefix selects are left out of the union. A second query then
 * walks by date, and the two lists are merged, sorted, deduplicated and cut to limit.
 */
#include "QuickSearch.h"

#include "QuickSearchStates.h"

#include "platform/contracts/CnoteDescription.h"
#include "platform/database/Database.h"

#include <algorithm>

namespace {

// The id breaks ties between notes of the same date, matching newerFirst.
const QString kNewestFirst = QStringLiteral(" order by cnoteDate desc, cnoteID desc");

using CnoteFields::Search;

// The columns of a hit, in the order of QuickSearchHit.
QString hitColumns()
{
    using namespace CnoteFields;
    QStringList columns{QStringLiteral("cnoteID")};
    for (int box : {Number, NoteDate, StartWay, EndWay, FromName, ToName, Subtotal})
        columns << QString::fromLatin1(OfBox(box).column);
    return columns.join(QStringLiteral(", "));
}

// The columns the quick search finds a note by in the given way.
QStringList searched(Search way)
{
    QStringList columns;
    for (const CnoteFields::Field& field : CnoteFields::kFields) {
        if (field.search == way)
            columns << QString::fromLatin1(field.column);
    }
    return columns;
}

// The last n characters of the number, as the indexes of the schema upgrade write it.
QString numberTail(const QString& column, int n)
{
    // For example, with n 4 and a number "AB12345" of length 7, the start is 7 - 3 = 4, giving
    // "2345".
    return QStringLiteral("substr(%1, length(%1) - %2)").arg(column, QString::number(n - 1));
}

// One select per column searched by its start.
QStringList prefixSelects()
{
    QStringList selects;
    for (const QString& column : searched(Search::Prefix))
        selects << QStringLiteral("select cnoteID from cnote where %1 like ? escape '\\'").arg(column);
    return selects;
}

bool newerFirst(const QuickSearchHit& a, const QuickSearchHit& b)
{
    // Orders by date, newest first, and by the larger id within one date.
    return a.date != b.date ? a.date > b.date : a.id > b.id;
}

}  // namespace

QString QuickSearch::EscapeLike(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        // Each wildcard and the backslash itself get a backslash, so "5%_a" becomes "5\%\_a",
        // matching escape '\' in the selects.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QList<QuickSearchHit> QuickSearch::Find(int program, const QString& typed, int limit)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // A recognized state word ends the search; no number or name lookup runs.
    if (const BoundSql state = QuickSearchStates::Condition(text); !state.IsEmpty())
        return rows(program, QLatin1Char('(') + state.Text + QLatin1Char(')'), state.Values, limit);
    const QString prefix = EscapeLike(text) + QLatin1Char('%');
    QStringList ways;
    QVariantList values;
    for (const QString& column : searched(Search::Number) + searched(Search::Equal)) {
        ways << QStringLiteral("select cnoteID from cnote where %1 = ?").arg(column);
        values << text;
    }
    for (const QString& column : searched(Search::Number)) {
        // A 3-character text matches the 3-character tail exactly. A longer text matches the
        // 4-character tail with its last 4 characters, and the LIKE then keeps only numbers that
        // end with the whole text: "123456" binds "3456" and "%123456". Shorter texts get no tail
        // match.
        if (text.size() == 3) {
            ways << QStringLiteral("select cnoteID from cnote where %1 = ?").arg(numberTail(column, 3));
            values << text;
        } else if (text.size() > 3) {
            ways << QStringLiteral("select cnoteID from cnote where %1 = ? and %2 like ? escape '\\'").arg(numberTail(column, 4), column);
            values << text.right(4) << QLatin1Char('%') + EscapeLike(text);
        }
    }
    const QStringList prefixes = prefixSelects();
    const bool common = commonName(prefix);
    if (!common) {
        ways << prefixes;
        for (qsizetype i = 0; i < prefixes.size(); ++i)
            values << prefix;
    }
    // The union drops ids that several ways found.
    QList<QuickSearchHit> hits = rows(program, QStringLiteral("cnoteID in (") + ways.join(QStringLiteral(" union ")) + QLatin1Char(')'), values, limit);
    if (common) {
        // Appending '' keeps the engines from the name indexes: the walk goes by date.
        QStringList walk;
        QVariantList walkValues;
        for (const QString& column : searched(Search::Prefix)) {
            walk << QStringLiteral("(%1 || '') like ? escape '\\'").arg(column);
            walkValues << prefix;
        }
        // The walk query is also capped at limit, so it ends once limit notes are found.
        hits += rows(program, QLatin1Char('(') + walk.join(QStringLiteral(" or ")) + QLatin1Char(')'), walkValues, limit);
        std::sort(hits.begin(), hits.end(), newerFirst);
        // Duplicate hits share a date and an id, so after sorting they sit side by side and unique
        // removes them.
        hits.erase(std::unique(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.id == b.id; }), hits.end());
        hits = hits.mid(0, limit);
    }
    return hits;
}

bool QuickSearch::commonName(const QString& pattern)
{
    const QStringList selects = prefixSelects();
    QVariantList values;
    for (qsizetype i = 0; i < selects.size(); ++i)
        values << pattern;
    // The limit caps the union all, so counting stops at kCommonName. The count covers every
    // program, not only the one searched.
    const QVariant found = m_db.Execute(QStringLiteral("select count(*) from (%1 limit %2) a")
                                            .arg(selects.join(QStringLiteral(" union all ")), QString::number(kCommonName)),
                                        values)
                               .Value();
    m_db.ClearError();
    // A failed count yields 0, so the name is treated as not common.
    return found.toInt() >= kCommonName;
}

QList<QuickSearchHit> QuickSearch::rows(int program, const QString& condition, const QVariantList& values, int limit)
{
    // Built once and shared by every call.
    static const QString columns = hitColumns();
    const QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from cnote where progid = ? and ") + condition
                        + kNewestFirst + QStringLiteral(" limit %1").arg(limit);
    QList<QuickSearchHit> hits;
    for (DbRecordset set = m_db.Execute(sql, QVariantList{program} + values).Recordset(); !set.Eof(); set.MoveNext()) {
        hits.append({set.Field(0).toLongLong(), set.Field(1).toString(), set.Field(2).toDate(), set.Field(3).toString(),
                     set.Field(4).toString(), set.Field(5).toString(), set.Field(6).toString(), set.Field(7).toDouble()});
    }
    // Errors are cleared, so a failed query returns an empty or partial list and leaves no error
    // for later calls.
    m_db.ClearError();
    return hits;
}
