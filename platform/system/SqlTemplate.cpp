/*
 * Scans the statement once, copying text through and turning each bare @ and each literal that
 * holds @ into ?, with values appended in order. For example, "a like '%@%' or b=@" with text x
 * gives "a like ? or b=?" bound to "%x%" and "x".
 */
#include "SqlTemplate.h"

BoundSql SqlTemplate::BindTypedText(const QString& sql, const QString& text)
{
    BoundSql bound;
    qsizetype pos = 0;
    while (pos < sql.size()) {
        const QChar c = sql.at(pos);
        if (c == u'@') {
            bound.Text += QLatin1Char('?');
            bound.Values.append(text);
            ++pos;
            continue;
        }
        if (c != u'\'') {
            bound.Text += c;
            ++pos;
            continue;
        }
        QString content;
        qsizetype end = pos + 1;
        for (; end < sql.size(); ++end) {
            // A doubled quote inside a literal is one quote of its content. An unterminated
            // literal runs to the end, and clamping after keeps it within the string.
            if (sql.at(end) != u'\'')
                content += sql.at(end);
            else if (end + 1 < sql.size() && sql.at(end + 1) == u'\'')
                content += sql.at(++end);
            else
                break;
        }
        const qsizetype after = qMin<qsizetype>(end + 1, sql.size());
        if (content.contains(u'@')) {
            bound.Text += QLatin1Char('?');
            bound.Values.append(content.replace(QLatin1Char('@'), text));
        } else {
            bound.Text += QStringView(sql).mid(pos, after - pos);
        }
        pos = after;
    }
    return bound;
}
