/*
 * Keeps the table of reports that the headless commands can run, and turns --date, --from, --to
 * and --state into texts for the numbered boxes of the chosen report. Find and Names read the
 * table. BoxTexts uses an entry's box indices to decide whether the report takes one day or a
 * range, and whether it has a state.
 */
#include "ReportCatalog.h"

#include "modules/cnote/lists/JourneyList.h"
#include "modules/cnote/lists/RPT_DSHKQD.h"
#include "modules/cnote/lists/RPT_HDQD.h"
#include "modules/reports/components/RPT_JLQD.h"
#include "modules/reports/components/RPT_YSKQD.h"
#include "modules/reports/components/RPT_YWQD.h"
#include "tools/schema/StandardData.h"

#include <QDate>

namespace ReportCatalog {
namespace {

// Gives each entry a factory that creates the report type with its default constructor.
template <typename Report>
std::unique_ptr<NoteReport> make()
{
    return std::make_unique<Report>();
}

// Entries with dateBox 1 list one day; the others have dateBox -1 and take a range in fromBox and
// toBox. Only DSHKQD and HDQD have a state box.
const Entry kReports[] = {
    {"JLQD", "货物交接清单", StandardData::kHandoverReport, "CNOTE.RPT_JLQD", make<RPT_JLQD>, 1, -1, -1, -1},
    {"YSKQD", "应收款清单", StandardData::kReceivablesReport, "CNOTE.RPT_YSKQD", make<RPT_YSKQD>, -1, 3, 4, -1},
    {"YWQD", "营业报表", StandardData::kBusinessReport, "CNOTE.RPT_YWQD", make<RPT_YWQD>, 1, -1, -1, -1},
    {"DSHKQD", "代收货款清单", StandardData::kMoneyList, "CNOTE.RPT_DSHKQD", make<RPT_DSHKQD>, -1, JourneyList::kFrom, JourneyList::kTo,
     JourneyList::kState},
    {"HDQD", "回单清单", StandardData::kReceiptList, "CNOTE.RPT_HDQD", make<RPT_HDQD>, -1, JourneyList::kFrom, JourneyList::kTo,
     JourneyList::kState},
};

}  // namespace

const Entry* Find(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const Entry& report : kReports) {
        // The code matches ignoring case and the title matches exactly, both after trimming; for
        // example, " yskqd " finds YSKQD. The first entry in table order wins.
        if (wanted.compare(QLatin1String(report.code), Qt::CaseInsensitive) == 0 || wanted == QString::fromUtf8(report.title))
            return &report;
    }
    return nullptr;
}

QString Names()
{
    QStringList names;
    for (const Entry& report : kReports)
        names << QLatin1String(report.code) + u' ' + QString::fromUtf8(report.title);
    return names.join(QStringLiteral(", "));
}

void AddOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {QStringLiteral("date"), QStringLiteral("The day (yyyy-mm-dd); both ends of a report of a date range."), QStringLiteral("D")},
        {QStringLiteral("from"), QStringLiteral("The first day of a report of a date range."), QStringLiteral("D")},
        {QStringLiteral("to"), QStringLiteral("The last day of a report of a date range."), QStringLiteral("D")},
        {QStringLiteral("state"), QStringLiteral("DSHKQD: 待收, 已收, 已汇回 or 已付; HDQD: 未回, 已回 or 已交客户 (default: every state)."),
         QStringLiteral("S")},
    });
}

bool BoxTexts(const QCommandLineParser& parser, const Entry& report, QMap<int, QString>* boxes, ErrorInfo* error)
{
    const QString date = parser.value(QStringLiteral("date"));
    const QString from = parser.value(QStringLiteral("from"));
    const QString to = parser.value(QStringLiteral("to"));
    const QString code = QLatin1String(report.code);
    // Dates are checked first, so a malformed value is reported before any clash between options.
    for (const QString& text : {date, from, to}) {
        if (!text.isEmpty() && !QDate::fromString(text, Qt::ISODate).isValid()) {
            error->Message = QStringLiteral("not a date (yyyy-mm-dd): ") + text;
            return false;
        }
    }
    if (!date.isEmpty() && (!from.isEmpty() || !to.isEmpty())) {
        error->Message = QStringLiteral("--date excludes --from and --to");
        return false;
    }
    // isSet decides, not an empty value, so --state with an empty text still fills the state box.
    if (parser.isSet(QStringLiteral("state"))) {
        if (report.stateBox < 0) {
            error->Message = code + QStringLiteral(" has no state");
            return false;
        }
        boxes->insert(report.stateBox, parser.value(QStringLiteral("state")));
    }
    // A one-day report rejects --from and --to; without --date its box gets an empty text.
    if (report.dateBox >= 0) {
        if (!from.isEmpty() || !to.isEmpty()) {
            error->Message = code + QStringLiteral(" lists one day: use --date");
            return false;
        }
        boxes->insert(report.dateBox, date);
        return true;
    }
    // For a range, --date fills both ends: --date D on YSKQD gives boxes 3 and 4 the text D, while
    // --from A alone gives box 3 the text A and leaves box 4 empty.
    boxes->insert(report.fromBox, date.isEmpty() ? from : date);
    boxes->insert(report.toBox, date.isEmpty() ? to : date);
    return true;
}

}  // namespace ReportCatalog
