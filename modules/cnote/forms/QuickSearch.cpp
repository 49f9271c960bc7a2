#include "QuickSearch.h"

#include "platform/database/Database.h"

#include <algorithm>

namespace {

const QString kColumns = QStringLiteral("cnoteID, cnoteNumber, cnoteDate, startway, endway, fromName, toName, hejiyunfee");
const QString kNewestFirst = QStringLiteral(" order by cnoteDate desc, cnoteID desc");

// The last n characters of the number, as the indexes of the schema upgrade write it.
QString numberTail(int n)
{
    return QStringLiteral("substr(cnoteNumber, length(cnoteNumber) - %1)").arg(n - 1);
}

bool newerFirst(const QuickSearchHit& a, const QuickSearchHit& b)
{
    return a.date != b.date ? a.date > b.date : a.id > b.id;
}

}  // namespace

QString QuickSearch::EscapeLike(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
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
    const QString prefix = EscapeLike(text) + QLatin1Char('%');
    QStringList ways{QStringLiteral("select cnoteID from cnote where cnoteNumber = ?"),
                     QStringLiteral("select cnoteID from cnote where fromPhone = ?"),
                     QStringLiteral("select cnoteID from cnote where toPhone = ?")};
    QVariantList values{text, text, text};
    if (text.size() == 3) {
        ways << QStringLiteral("select cnoteID from cnote where %1 = ?").arg(numberTail(3));
        values << text;
    } else if (text.size() > 3) {
        ways << QStringLiteral("select cnoteID from cnote where %1 = ? and cnoteNumber like ? escape '\\'").arg(numberTail(4));
        values << text.right(4) << QLatin1Char('%') + EscapeLike(text);
    }
    const bool common = commonName(prefix);
    if (!common) {
        ways << QStringLiteral("select cnoteID from cnote where fromName like ? escape '\\'")
             << QStringLiteral("select cnoteID from cnote where toName like ? escape '\\'");
        values << prefix << prefix;
    }
    QList<QuickSearchHit> hits = rows(program, QStringLiteral("cnoteID in (") + ways.join(QStringLiteral(" union ")) + QLatin1Char(')'), values, limit);
    if (common) {
        // Appending '' keeps the engines from the name indexes: the walk goes by date.
        hits += rows(program, QStringLiteral("((fromName || '') like ? escape '\\' or (toName || '') like ? escape '\\')"), {prefix, prefix}, limit);
        std::sort(hits.begin(), hits.end(), newerFirst);
        hits.erase(std::unique(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.id == b.id; }), hits.end());
        hits = hits.mid(0, limit);
    }
    return hits;
}

bool QuickSearch::commonName(const QString& pattern)
{
    const QVariant found = m_db.Execute(QStringLiteral("select count(*) from (select cnoteID from cnote where fromName like ? escape '\\' "
                                                       "union all select cnoteID from cnote where toName like ? escape '\\' limit %1) a")
                                            .arg(kCommonName),
                                        {pattern, pattern})
                               .Value();
    m_db.ClearError();
    return found.toInt() >= kCommonName;
}

QList<QuickSearchHit> QuickSearch::rows(int program, const QString& condition, const QVariantList& values, int limit)
{
    const QString sql = QStringLiteral("select ") + kColumns + QStringLiteral(" from cnote where progid = ? and ") + condition
                        + kNewestFirst + QStringLiteral(" limit %1").arg(limit);
    QList<QuickSearchHit> hits;
    for (DbRecordset set = m_db.Execute(sql, QVariantList{program} + values).Recordset(); !set.Eof(); set.MoveNext()) {
        hits.append({set.Field(0).toLongLong(), set.Field(1).toString(), set.Field(2).toDate(), set.Field(3).toString(),
                     set.Field(4).toString(), set.Field(5).toString(), set.Field(6).toString(), set.Field(7).toDouble()});
    }
    m_db.ClearError();
    return hits;
}
