/*
 * Defines today's work as conditions on cnote, each section a caption, a bound condition and, for
 * the first only, a flag that skips undated notes. Today reads the transit and receipt day limits
 * from office settings and turns them into cut-off dates. ToDispatch adds an optional lower date
 * bound from a setting. Each condition is later narrowed to programs and counted by
 * AlertListModel.
 */
#include "AlertSections.h"

#include "platform/database/Database.h"
#include "platform/system/OfficeCode.h"
#include "platform/upgrade/NoteJourneySchema.h"

int AlertSections::Days(Database& db, const QString& key, int fallback)
{
    bool number = false;
    const int days = OfficeCode::Setting(db, key).trimmed().toInt(&number);
    // The setting is trimmed; a non-number or a negative value gives the fallback, while "0" puts
    // the cut-off at today.
    return number && days >= 0 ? days : fallback;
}

BoundSql AlertSections::ToDispatch(Database& db, const QDate& today)
{
    // Notes still at 开单 and dated today or earlier are due.
    const BoundSql due(QStringLiteral("journey='开单' and cnoteDate<=?"), {db.DateValue(today)});
    const QDate since = QDate::fromString(OfficeCode::Setting(db, NoteJourneySchema::kSinceKey).trimmed(), Qt::ISODate);
    // A setting that is not a valid ISO date adds no lower bound.
    return since.isValid() ? BoundSql::Both(due, BoundSql(QStringLiteral("cnoteDate>=?"), {db.DateValue(since)})) : due;
}

QList<AlertSections::Section> AlertSections::Today(Database& db, const QDate& today)
{
    const int transitDays = Days(db, kTransitDaysKey, kDefaultTransitDays);
    const int receiptDays = Days(db, kReceiptDaysKey, kDefaultReceiptDays);
    // Departure and sign-off times are stored as "yyyy-MM-dd HH:mm:ss": a day before the cut-off
    // sorts before the cut-off's date.
    const QString transitCutoff = today.addDays(-transitDays).toString(Qt::ISODate);
    const QString receiptCutoff = today.addDays(-receiptDays).toString(Qt::ISODate);
    // For example, today 2026-03-10 with 3 transit days gives cut-off "2026-03-07". "2026-03-06
    // 23:00:00" sorts before it, while "2026-03-07 08:00:00" does not, because it shares the
    // prefix and is longer.
    return {
        {QStringLiteral("今日待发车"), ToDispatch(db, today), true},
        {QStringLiteral("发车超过%1天未到达").arg(transitDays),
         {QStringLiteral("journey='已发车' and exists (select 1 from cnote_trip t where t.tripid=cnote.tripid and t.departtime<?)"),
          {transitCutoff}}},
        {QStringLiteral("已到达未签收"), {QStringLiteral("journey='已到达'")}},
        {QStringLiteral("回单超过%1天未回").arg(receiptDays),
         {QStringLiteral("receiptstate='未回' and journey='已签收' and signhd=1 and exists (select 1 from cnote_signoff s "
                         "where s.cnoteID=cnote.cnoteID and s.undone=0 and s.signtime<?)"),
          {receiptCutoff}}},
        {QStringLiteral("代收货款已收未汇回"), {QStringLiteral("moneystate='已收'")}},
        {QStringLiteral("代收货款已汇回未付"), {QStringLiteral("moneystate='已汇回'")}},
        {QStringLiteral("未审核"), {QStringLiteral("smark='01'")}},
    };
}
