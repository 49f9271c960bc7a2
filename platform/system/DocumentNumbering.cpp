/*
 * A number is made of a prefix, a date key and a zero-padded counter, with one counter row in
 * xt_numberstate per program and date key. Next either previews the next number without writing or
 * takes one inside a transaction. Release gives a number back only while it is still the last one
 * taken. parse and format convert between a number and its date key and counter; a number that
 * does not convert back to the same text is the operator's own.
 */
#include "DocumentNumbering.h"

#include "platform/database/DbTransaction.h"

#include <algorithm>

namespace {

constexpr int kMaxWidth = 9;  // the counter is a 32-bit integer
// The counter row of a program and date key, bound in that order.
const QString kKeyCondition = QStringLiteral("progid=? and datekey=?");

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

bool DocumentNumbering::Next(int program, const QDate& date, QString* number, bool preview)
{
    m_error = {};
    if (!date.isValid())
        return fail(QStringLiteral("单据日期无效，无法生成单据编号"));
    Rule rule;
    bool found = false;
    if (!loadRule(program, &rule, &found))
        return false;
    const QString dateKey = date.toString(rule.dateFormat);
    // A preview adds one to the counter without writing. With no counter row yet, the value is
    // null and reads as 0, so the first number gets counter 1.
    if (preview) {
        int last = 0;
        if (found && !readLast(program, dateKey, &last))
            return false;
        *number = found ? format(rule, dateKey, last + 1) : QString();
        return true;
    }
    // Without a rule the number is left as the caller gave it.
    if (!found)
        return true;
    // A wanted counter of 0 lets the update simply add one. A number the operator typed in the
    // rule's form asks for its own counter instead.
    RuleNumber wanted{dateKey, 0};
    if (!number->trimmed().isEmpty() && !parse(rule, date, number->trimmed(), &wanted))
        return true;  // the operator's own number
    int taken = 0;
    if (!take(program, wanted.dateKey, wanted.counter, &taken))
        return false;
    *number = format(rule, wanted.dateKey, taken);
    return true;
}

bool DocumentNumbering::Release(int program, const QDate& date, const QString& number)
{
    m_error = {};
    Rule rule;
    bool found = false;
    if (!loadRule(program, &rule, &found))
        return false;
    RuleNumber given;
    if (!found || !date.isValid() || !parse(rule, date, number.trimmed(), &given))
        return true;
    // The counter drops only when lastno equals the released counter, so releasing SO0005 while
    // lastno is 6 changes nothing.
    if (!m_access.Run(QStringLiteral("update xt_numberstate set lastno=lastno-1 where ") + kKeyCondition + QStringLiteral(" and lastno=?"),
                      {program, given.dateKey, given.counter}))
        return fail(m_access.LastError().Message);
    return true;
}

bool DocumentNumbering::loadRule(int program, Rule* rule, bool* found)
{
    bool ok = false;
    DbRecordset rs = m_access.Rows(QStringLiteral("select prefix, dateformat, width from xt_numbering where progid=?"), {program}, &ok);
    if (!ok)
        return fail(m_access.LastError().Message);
    *found = !rs.Eof();
    if (*found) {
        rule->prefix = rs.Field(QStringLiteral("prefix")).toString();
        rule->dateFormat = rs.Field(QStringLiteral("dateformat")).toString();
        rule->width = std::clamp(rs.Field(QStringLiteral("width")).toInt(), 1, kMaxWidth);
    }
    rs.Close();
    return true;
}

bool DocumentNumbering::readLast(int program, const QString& dateKey, int* last)
{
    bool ok = false;
    *last = m_access.Value(QStringLiteral("select lastno from xt_numberstate where ") + kKeyCondition, {program, dateKey}, &ok).toInt();
    return ok || fail(m_access.LastError().Message);
}

bool DocumentNumbering::take(int program, const QString& dateKey, int wanted, int* taken)
{
    // Inside a caller's transaction the number is taken in it: the counter row stays locked
    // until the caller ends it, and a rollback of the caller gives the number back.
    DbTransaction transaction(*m_db);
    if (!transaction.IsOpen())
        return fail(m_db->TakeError().Message);
    if (!takeStatements(program, dateKey, wanted, taken))
        return false;
    return transaction.Commit() || fail(m_db->TakeError().Message);
}

bool DocumentNumbering::takeStatements(int program, const QString& dateKey, int wanted, int* taken)
{
    // The row is created with counter 0 when it is missing. The SQL Server form binds the key
    // twice, once for the insert and once for the not-exists check; the other form binds it once.
    const bool sqlServer = m_db->Engine() == SqlEngine::SqlServer;
    const QString create = sqlServer
        ? QStringLiteral("insert into xt_numberstate (progid, datekey, lastno) select ?, ?, 0 where not exists "
                         "(select 1 from xt_numberstate where ") + kKeyCondition + QLatin1Char(')')
        : QStringLiteral("insert into xt_numberstate (progid, datekey, lastno) values (?, ?, 0) on conflict do nothing");
    const QVariantList key{program, dateKey};
    // One statement moves the counter: to the wanted number when it is still free, otherwise on by one.
    const QString advance = QStringLiteral("update xt_numberstate set lastno=case when lastno<? then ? else lastno+1 end where ") + kKeyCondition;
    // For example, lastno 5 with wanted 9 gives 9, while wanted 3 or 0 gives 6, so a typed number
    // already used is replaced by the next free one.
    if (!m_access.Run(create, sqlServer ? key + key : key) || !m_access.Run(advance, QVariantList{wanted, wanted} + key))
        return fail(m_access.LastError().Message);
    return readLast(program, dateKey, taken);
}

bool DocumentNumbering::parse(const Rule& rule, const QDate& date, const QString& number, RuleNumber* out)
{
    // The key's length comes from formatting the document's date, but the key itself is read from
    // the number. A number may therefore carry another valid date key of the same format.
    const int keyLength = date.toString(rule.dateFormat).length();
    if (!number.startsWith(rule.prefix))
        return false;
    const QString rest = number.mid(rule.prefix.length());
    const QString dateKey = rest.left(keyLength);
    const QString digits = rest.mid(keyLength);
    if (!allDigits(digits) || digits.length() > kMaxWidth)
        return false;
    if (keyLength > 0) {
        const QDate keyDate = QDate::fromString(dateKey, rule.dateFormat);
        if (!keyDate.isValid() || keyDate.toString(rule.dateFormat) != dateKey)
            return false;
    }
    const int counter = digits.toInt();
    // Formatting again must give the same text, so the padding has to match. With prefix SO, an
    // empty date format and width 4, SO0012 parses to 12 and SO012 does not; SO12345 parses too,
    // because longer counters are not cut.
    if (counter < 1 || format(rule, dateKey, counter) != number)
        return false;
    *out = {dateKey, counter};
    return true;
}

QString DocumentNumbering::format(const Rule& rule, const QString& dateKey, int counter)
{
    return rule.prefix + dateKey + QStringLiteral("%1").arg(counter, rule.width, 10, QLatin1Char('0'));
}

bool DocumentNumbering::fail(const QString& message)
{
    m_error.Message = message;
    return false;
}
