/*
 * Configures the receivables list: notes of a date range, optionally for one shipper. It has its
 * own 13-column query with four goods placeholder columns and no volume. The box indexes below tie
 * the boxes, the condition and the print titles together.
 */
#include "RPT_YSKQD.h"

#include "modules/reports/framework/ReportCondition.h"

namespace {

// These box indexes are used by the boxes, the condition and the titles.
constexpr int kShipper = 1;
constexpr int kFrom = 3;
constexpr int kTo = 4;

void condition(ReportCondition& c)
{
    // The shipper filter is added only when AddDateRange reports success and the shipper box holds
    // text.
    if (c.AddDateRange(kFrom, kTo, QStringLiteral("cnote.cnoteDate")) && !c.IsEmpty(kShipper))
        c.Add(QStringLiteral(" and cnote.fromName=?"), c.Text(kShipper));
}

ReportTitles titles(const QMap<int, QString>& boxes, const QString& caption)
{
    // The subtitle comes from the two dates, plus the shipper with its "托运单位：" label.
    return {caption, ReportTitles::DateSubtitle(boxes.value(kFrom), boxes.value(kTo), QStringLiteral("托运单位："), boxes.value(kShipper))};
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
    // Column 10 is cnote.signhd, shown as "是" when it equals 1.
    d.flagColumn = 10;
    // Four goods columns (3 to 6) with no volume, so the goods query skips bulkfactor.
    d.goodsColumns = 4;
    d.printTitles = titles;
    return d;
}
