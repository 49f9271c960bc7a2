#include "RPT_HDQD.h"

#include "JourneyList.h"
#include "modules/cnote/journey/JourneyRules.h"
#include "modules/reports/framework/ReportCondition.h"

using JourneyRules::Chain;

RPT_HDQD::RPT_HDQD(QWidget* parent)
    : NoteReport(Description(), parent)
{
}

// The sign-off and the two receipt steps that are not undone: at most one of each per note.
ReportDescription RPT_HDQD::Description()
{
    // Every journey state as well: the receipt index reaches 签回单 and the dates through it.
    return JourneyList::Description(
        QStringLiteral("回单清单"), Chain::Receipt, QStringLiteral("回单状态"),
        QStringLiteral(
            " SELECT cnote.fromName As 托运人,cnote.cnoteNumber As 运单号,cnote.cnoteDate As 日期,cnote.toName As 收货人,"
            "       s.signtime As 签收时间,cnote.receiptstate As 回单状态,back.actdate As 回单日期,handed.actdate As 交客户日期,1 As 票数,"
            "       cnote.progid,cnote.cnoteID"
            "   FROM cnote left join cnote_signoff s on s.cnoteID=cnote.cnoteID and s.undone=0"
            "   left join cnote_journal back on back.cnoteID=cnote.cnoteID and back.action='回单已回' and back.undone=0"
            "   left join cnote_journal handed on handed.cnoteID=cnote.cnoteID and handed.action='回单交客户' and handed.undone=0 "),
        [](ReportCondition& c) {
            c.AddIn(QStringLiteral("cnote.journey"), JourneyRules::States(Chain::Note));
            c.Add(QStringLiteral(" and cnote.signhd=?"), 1);
        });
}
