/*
 * Builds the parts shared by the day-based note reports. The query returns one row per note, with
 * empty placeholder columns 3 to 7 that NoteReport fills from the goods lines. It also supplies a
 * two-row header format and the column indexes for the flag, ticks, keys and header merging. With
 * steps, a tick column comes before the hidden keys, and the keys are version, progid and cnoteID.
 * AddDay and StartStationBox supply the day condition and the start-station lookup box.
 */
#include "DailyNotes.h"

#include "modules/reports/framework/ReportCondition.h"

namespace DailyNotes {

ReportDescription Description(const QString& title, bool steps)
{
    ReportDescription d;
    d.title = title;
    // Columns 3 to 7 are blank placeholders for names, pieces, packaging, weight and volume.
    // progid and cnoteID come last so that KeyColumn(2) and KeyColumn(1) find them.
    d.select = QStringLiteral(
        " SELECT cnote.fromName As 托运单位,cnote.cnoteNumber As 运单号,cnote.endway As 到站,'' As 货物名称,'' As 件数,"
        "       '' As 包装,'' As 重量,'' As 体积,cnote.yuanfee As 运费,cnote.zhisongfee As 直送费,"
        "       cnote.hejiyunfee As 小计,cnote.xianjin As 现金,cnote.quankuan As 欠款,cnote.tihuofukuan As 提付,cnote.huikou As 回扣,"
        "       cnote.signhd As 回单,cnote.consignMode As 提货方式,cnote.toPhone As 收货人电话,cnote.toAddr As 收货地址,"
        "cnote.toLxr As 收货联系人,")
        + (steps ? QStringLiteral("'' As 选择,cnote.version,cnote.progid,cnote.cnoteID") : QStringLiteral("cnote.progid,cnote.cnoteID"))
        + QStringLiteral("   FROM cnote ");
    d.headerFormat = QStringLiteral(
        "托运单位               |运单号       |到站      |货物名称        |件数    |包装      |重量     |体积      |收入项目  |收入项目  "
        "|收入项目  |付款方式  |付款方式  |付款方式  |回扣     |回单   |提货方式   |收货人电话   |收货地址    |收货联系人")
        + (steps ? QStringLiteral("|选择 ") : QString());
    if (steps) {
        // Column 20 is the blank "选择" column. The three hidden keys after it are version, progid
        // and cnoteID.
        d.tickColumn = 20;
        d.keyColumns = 3;
    }
    // Column 15 is cnote.signhd; the report shows it as "是" when it equals 1.
    d.flagColumn = 15;
    // Five goods columns include the volume column 7, so the goods query also sums bulkfactor.
    d.goodsColumns = 5;
    // Columns 8 to 13, the income and payment columns, keep both header rows separate. Their group
    // headings sit above the field names instead of merging down.
    d.firstUnmergedColumn = 8;
    d.lastUnmergedColumn = 13;
    return d;
}

void AddDay(ReportCondition& condition, int box)
{
    // When the date box is empty, it falls back to the operation date, bound to the cnoteDate
    // test.
    condition.AddDate(box, condition.OperationDate(), QStringLiteral(" and cnote.cnoteDate=?"));
}

ReportBox StartStationBox(int index, const QString& caption)
{
    // The lookup's second column is empty, so the station's name serves as both code and name.
    return {index, caption, ReportBox::Kind::Lookup, QStringLiteral("Select startway,'' From cnote  where startway='@'"),
            QStringLiteral("gy_cnote_fz"), QStringLiteral("startway")};
}

}  // namespace DailyNotes
