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
    return m_boxes.value(box) ? m_boxes.value(box)->Text().trimmed() : QString();
}

std::optional<QDate> ReportCondition::Date(int box)
{
    const std::optional<QDate> date = BoxFormat::ParseDate(Text(box));
    if (!date && !Refused())
        m_refusal = m_boxes.value(box) ? m_boxes.value(box)->ErrorText() : QString();
    return date;
}

void ReportCondition::Fill(int box, const QDate& date)
{
    if (kvTxt_S* b = m_boxes.value(box))
        b->SetText(BoxFormat::FormatDate(date));
}

bool ReportCondition::AddDate(int box, const QDate& whenEmpty, const QString& sql)
{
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
