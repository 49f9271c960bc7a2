/*
 * Splits a command line into words, honouring quotes, and keeps those starting with "/" or "-" as
 * switches. Each switch is stored by its lower-case name, with an optional value. Option looks a
 * name up after the same trimming and lowering.
 */
#include "CommandLineParser.h"

namespace {

// Splits at blanks outside double quotes; the quotes themselves are dropped.
QStringList words(const QString& text)
{
    QStringList out;
    QString current;
    bool quoted = false;
    // any marks a word as begun, so a quoted empty "" still yields an empty word.
    bool any = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any)
                out << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        out << current;
    return out;
}

}  // namespace

void CommandLineParser::Parse(const QString& commandLine)
{
    m_options.clear();
    for (const QString& word : words(commandLine)) {
        // A lone "/" or "-" and words without a prefix are skipped.
        if (word.size() < 2 || (word.front() != QLatin1Char('/') && word.front() != QLatin1Char('-')))
            continue;
        const QString body = word.mid(1);
        const qsizetype colon = body.indexOf(QLatin1Char(':'));
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        // The first of ":" or "=" splits the switch, so "/t:a=b" gives name "t" and value "a=b".
        qsizetype split = colon < 0 ? equals : (equals < 0 ? colon : qMin(colon, equals));
        const QString name = (split < 0 ? body : body.left(split)).trimmed().toLower();
        if (!name.isEmpty())
            m_options.insert(name, split < 0 ? QString() : body.mid(split + 1));
    }
}

CommandLineOption CommandLineParser::Option(const QString& name) const
{
    const auto it = m_options.constFind(name.trimmed().toLower());
    if (it == m_options.constEnd())
        return {};
    return {true, it.value()};
}
