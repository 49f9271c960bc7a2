#include "system/SqlTemplate.h"

#include "database/Database.h"

namespace {

QString doubledQuotes(const QString& text)
{
    QString inner = text;
    inner.remove(QChar(0));
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return inner;
}

}  // namespace

QString SqlTemplate::FillTypedText(const QString& sql, const QString& text, const Database& db)
{
    return FillTypedText(sql, text, db.Quote(text));
}

QString SqlTemplate::FillTypedText(const QString& sql, const QString& text)
{
    return FillTypedText(sql, text, QLatin1Char('\'') + doubledQuotes(text) + QLatin1Char('\''));
}

QString SqlTemplate::FillTypedText(const QString& sql, const QString& text, const QString& literal)
{
    const QString inner = doubledQuotes(text);
    QString out;
    bool inLiteral = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            inLiteral = !inLiteral;  // a doubled quote toggles twice and stays inside
        if (c == u'@')
            out += inLiteral ? inner : literal;
        else
            out += c;
    }
    return out;
}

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
