/*
 * Builds a report's bound WHERE text piece by piece from the parameter boxes, keeping each
 * appended "?" paired with its value in the same order. The date helpers fill empty boxes with the
 * defaults they use, so the operator sees them. A box whose text is not a valid date, or not one
 * of the allowed choices, records a refusal, and only the first refusal is kept. The caller checks
 * Refused after the description's condition has run.
 */
#include "ReportCondition.h"

#include "platform/controls/BoxFormat.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"

ReportCondition::ReportCondition(const QMap<int, kvTxt_S*>& boxes, const QDate& operationDate, const Database& db)
    : m_boxes(boxes), m_operationDate(operationDate), m_db(db)
{
}

QString ReportCondition::Text(int box) const
{
    // An index with no box reads as empty text, so IsEmpty is true for it.
    return m_boxes.value(box) ? m_boxes.value(box)->Text().trimmed() : QString();
}

std::optional<QDate> ReportCondition::Date(int box)
{
    const std::optional<QDate> date = BoxFormat::ParseDate(Text(box));
    if (!date)
        Refuse(box);
    return date;
}

void ReportCondition::Refuse(int box)
{
    // A later refusal never overwrites the first one, so the message names the first bad box.
    if (!Refused())
        m_refusal = m_boxes.value(box) ? m_boxes.value(box)->ErrorText() : QString();
}

void ReportCondition::Fill(int box, const QDate& date)
{
    if (kvTxt_S* b = m_boxes.value(box))
        b->SetText(BoxFormat::FormatDate(date));
}

bool ReportCondition::AddDate(int box, const QDate& whenEmpty, const QString& sql)
{
    // The default is written into the box and then parsed back by Date, so the box and the bound
    // value show the same date.
    if (IsEmpty(box))
        Fill(box, whenEmpty);
    const std::optional<QDate> date = Date(box);
    if (date)
        Add(sql, m_db.DateValue(*date));
    return date.has_value();
}

void ReportCondition::Add(const QString& sql, const QVariant& value)
{
    m_sql.Text += sql;
    m_sql.Values << value;
}

bool ReportCondition::AddDateRange(int fromBox, int toBox, const QString& column)
{
    // The to box is checked first, so a bad to date refuses the refresh before anything is filled
    // into the from box.
    if (!IsEmpty(toBox) && !Date(toBox))
        return false;
    const QDate from = IsEmpty(toBox) ? m_operationDate : *Date(toBox);
    if (!AddDate(fromBox, from, QStringLiteral(" and %1>=?").arg(column)))
        return false;
    // AddDate returned true, so the from box now holds a date that parses.
    const QDate start = *Date(fromBox);
    // For example, when the from date lies after the operation date and the to box is empty, the
    // to box gets the from date, so the range never ends before it starts.
    return AddDate(toBox, m_operationDate >= start ? m_operationDate : start, QStringLiteral(" and %1<=?").arg(column));
}

bool ReportCondition::AddChoice(int box, const QStringList& choices, const QString& column)
{
    const QString chosen = Text(box);
    if (chosen.isEmpty()) {
        AddIn(column, choices);
        return true;
    }
    if (!choices.contains(chosen)) {
        Refuse(box);
        return false;
    }
    Add(QStringLiteral(" and %1=?").arg(column), chosen);
    return true;
}

void ReportCondition::AddIn(const QString& column, const QStringList& values)
{
    // For example, the values a, b, c give " and col in (?,?,?)" with three values bound in that
    // order.
    m_sql.Text += QStringLiteral(" and %1 in (%2)").arg(column, QStringList(values.size(), QStringLiteral("?")).join(u','));
    for (const QString& value : values)
        m_sql.Values << value;
}
