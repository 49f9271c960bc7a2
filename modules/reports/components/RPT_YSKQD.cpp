#include "RPT_YSKQD.h"

#include "modules/reports/framework/ReportCondition.h"

namespace {

constexpr int kShipper = 1;
constexpr int kFrom = 3;
constexpr int kTo = 4;

// From: the to date, else the operation date. To: the operation date unless it lies before the
// from date, else the from date.
void condition(ReportCondition& c)
{
    if (!c.IsEmpty(kTo) && !c.Date(kTo))
        return;
    const QDate from = c.IsEmpty(kTo) ? c.OperationDate() : *c.Date(kTo);
    if (!c.AddDate(kFrom, from, QStringLiteral(" and cnote.cnoteDate>=?")))
        return;
    const QDate start = *c.Date(kFrom);
    if (!c.AddDate(kTo, c.OperationDate() >= start ? c.OperationDate() : start, QStringLiteral(" and cnote.cnoteDate<=?")))
        return;
    if (!c.IsEmpty(kShipper))
        c.Add(QStringLiteral(" and cnote.fromName=?"), c.Text(kShipper));
}

// The date part of the subtitle: the range the from and to boxes give.
QString datePart(const QString& from, const QString& to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return QStringLiteral("\t托运日期：从 ") + from + QStringLiteral(" 到 ") + to;
    if (!from.isEmpty())
        return QStringLiteral("\t托运日期：从 ") + from + QStringLiteral(" 开始");
    if (!to.isEmpty())
        return QStringLiteral("\t托运日期：到 ") + to + QStringLiteral(" 结束");
    return {};
}

ReportTitles titles(const QMap<int, QString>& boxes, const QString& caption)
{
    QString subtitle = QStringLiteral("\r");
    const QString dates = datePart(boxes.value(kFrom), boxes.value(kTo));
    if (!dates.isEmpty())
        subtitle += dates + QLatin1Char('\r');
    if (!boxes.value(kShipper).isEmpty())
        subtitle += QStringLiteral("托运单位：") + boxes.value(kShipper);
    return {caption, subtitle};
}

}  // namespace

RPT_YSKQD::RPT_YSKQD(QWidget* parent)
    : NoteReport(Description(), parent)
{
}

ReportDescription RPT_YSKQD::Description()
{
    ReportDescription d;
    d.title = QStringLiteral("应收款清单");
    d.boxes = {{kShipper, QStringLiteral("托运单位"), ReportBox::Kind::Picker},
               {kFrom, QStringLiteral("托运日期从"), ReportBox::Kind::Date},
               {kTo, QStringLiteral("至"), ReportBox::Kind::Date}};
    d.select = QStringLiteral(
        " SELECT cnote.cnoteDate As 托运日期,cnote.cnoteNumber As 运单号,cnote.endway As 到站,'' As 货物名称,'' As 件数,"
        "       '' As 包装,'' As 重量,cnote.yuanfee As 运费,cnote.zhisongfee As 直送费,cnote.quankuan As 欠款,"
        "       cnote.signhd As 回单,cnote.progid,cnote.cnoteID"
        "   FROM cnote ");
    d.condition = condition;
    d.flagColumn = 10;
    d.goodsColumns = 4;
    d.printTitles = titles;
    return d;
}
