/*
 * Steps through the records that a select statement and a bound condition give, in id order, and
 * shows one at a time with its position as "n/total". Move and Find choose the target id with min
 * or max aggregates over the id column; show then has locate compute the position before fetching
 * that record. Positions are cached in m_counted under a scope string and updated from an anchor
 * (the last shown id and its position), so later moves count only the records between ids. For a
 * large first count a background query is started; its row reaches counted, which fills in the
 * total and position and reports them through m_onCounted.
 */
#include "RecordNavigator.h"

#include "platform/database/Database.h"
#include "platform/database/IdSequence.h"

#include <algorithm>

namespace {

// idColumn compared with a bound id.
BoundSql compared(const QString& idColumn, const char* comparison, qint64 id)
{
    // compared("ID", "<", 42) gives the text "ID<?" with 42 as its one bound value.
    return {idColumn + QLatin1String(comparison) + QLatin1Char('?'), {id}};
}

// The statement over the records of condition: "select <columns> from (<selectText> where ...) nav_t".
QString over(const QString& columns, const QString& selectText, const BoundSql& condition)
{
    return QStringLiteral("select ") + columns + QStringLiteral(" from (") + selectText + condition.Where() + QStringLiteral(") nav_t");
}

}  // namespace

QVariant RecordNavigator::failure()
{
    return m_db->TakeError().Message;
}

QVariant RecordNavigator::pick(const QString& aggregate, const QString& selectText, const QString& idColumn, const BoundSql& condition)
{
    // Runs one aggregate such as "max" over the id column of the condition's records; a null
    // result means no record matched.
    return m_db->Execute(over(aggregate + QStringLiteral("(nav_t.") + idColumn + QLatin1Char(')'), selectText, condition), condition.Values)
        .Value();
}

QVariant RecordNavigator::Move(QString* position, DbRecordset* records, const QString& selectText, const BoundSql& condition,
                               int mode, qint64 currentId, const QString& idColumn, int /*reserved*/)
{
    // Returns a message on failure, a null variant when there is no record, and an empty text once
    // a record is shown. Records and position are cleared first, so a failure leaves neither.
    if (!m_db)
        return QStringLiteral("RecordNavigator: no database");
    *records = {};
    position->clear();
    QVariant id;
    switch (mode) {
    case Previous:
        // Previous takes the largest id below the current one. When there is none it falls back to
        // the smallest, so moving back from the first record stays on it.
        id = pick(QStringLiteral("max"), selectText, idColumn, BoundSql::Both(condition, compared(idColumn, "<", currentId)));
        if (id.isNull() && m_db->LastError().IsEmpty())
            id = pick(QStringLiteral("min"), selectText, idColumn, condition);
        break;
    case Next:
        // Next mirrors Previous: past the last record it stays on the largest id.
        id = pick(QStringLiteral("min"), selectText, idColumn, BoundSql::Both(condition, compared(idColumn, ">", currentId)));
        if (id.isNull() && m_db->LastError().IsEmpty())
            id = pick(QStringLiteral("max"), selectText, idColumn, condition);
        break;
    case Last:
        id = pick(QStringLiteral("max"), selectText, idColumn, condition);
        break;
    default:
        // First and any unknown mode take the smallest id.
        id = pick(QStringLiteral("min"), selectText, idColumn, condition);
        break;
    }
    if (!m_db->LastError().IsEmpty())
        return failure();
    return show(position, records, selectText, condition, idColumn, id, mode);
}

QVariant RecordNavigator::Find(QString* position, DbRecordset* records, const QString& selectText, const BoundSql& condition,
                               const BoundSql& findCondition, const QString& idColumn)
{
    if (!m_db)
        return QStringLiteral("RecordNavigator: no database");
    *records = {};
    position->clear();
    // Takes the smallest id matching both conditions; its position is counted within condition
    // alone, as for a Next move.
    const QVariant id = pick(QStringLiteral("min"), selectText, idColumn, BoundSql::Both(condition, findCondition));
    if (!m_db->LastError().IsEmpty())
        return failure();
    return show(position, records, selectText, condition, idColumn, id, Next);
}

qint64 RecordNavigator::count(const QString& selectText, const QString& idColumn, const BoundSql& condition)
{
    return m_db->Execute(over(QStringLiteral("count(nav_t.") + idColumn + QLatin1Char(')'), selectText, condition), condition.Values)
        .Value()
        .toLongLong();
}

bool RecordNavigator::locate(const QString& selectText, const BoundSql& condition, const QString& idColumn, qint64 id, int mode)
{
    // The cache key is the statement, condition, id column and every bound value, one per line, so
    // any change in them starts a new count.
    QString scope = selectText + QLatin1Char('\n') + condition.Text + QLatin1Char('\n') + idColumn;
    for (const QVariant& value : condition.Values)
        scope += QLatin1Char('\n') + value.toString();
    const QString navId = QStringLiteral("nav_t.") + idColumn;
    auto between = [&](qint64 above, qint64 upTo) {
        return count(selectText, idColumn,
                     BoundSql::Both(condition, {idColumn + QStringLiteral(">? and ") + idColumn + QStringLiteral("<=?"), {above, upTo}}));
    };
    // A new scope cancels any background count and clears the cache.
    if (m_counted.scope != scope)
        forget();
    if (m_counted.scope != scope && (mode == First || mode == Last)) {
        // The first or the last record: its position needs no comparison per record. The first
        // kForegroundCount + 1 records give the count and the largest id of a small condition;
        // a larger one is counted later, its largest id one index step away (the shown one for Last).
        const QString firstRecords =
            QStringLiteral("top ") + QString::number(kForegroundCount + 1) + QLatin1Char(' ') + navId + QStringLiteral(" as id");
        DbRecordset few = m_db->Execute(QStringLiteral("select count(*), max(c.id) from (") + over(firstRecords, selectText, condition)
                                            + QStringLiteral(") c"),
                                        condition.Values)
                              .Recordset();
        if (!m_db->LastError().IsEmpty())
            return false;
        // The count covers at most kForegroundCount + 1 ids, so a total up to kForegroundCount is
        // exact and max(c.id) is the largest id.
        qint64 total = few.Field(0).toLongLong();
        if (total <= kForegroundCount) {
            // First sits at position 1 (0 for an empty result) and Last at the total.
            m_counted = {scope, total, few.Field(1).toLongLong(), id, mode == First ? std::min<qint64>(total, 1) : total};
        } else {
            const qint64 maxId = mode == Last ? id : pick(QStringLiteral("max"), selectText, idColumn, condition).toLongLong();
            const bool later = BackgroundQuery::Possible(*m_db);
            // When a background query is possible the total stays kUnknown, and for Last so does
            // the position, until counted fills them in.
            total = later ? kUnknown : pick(QStringLiteral("count"), selectText, idColumn, condition).toLongLong();
            if (!m_db->LastError().IsEmpty())
                return false;
            m_counted = {scope, total, maxId, id, mode == First ? 1 : total};
            if (later)
                countLater(selectText, idColumn, condition);
        }
    } else if (m_counted.scope != scope) {
        // One query gives the count, the number of ids up to the shown one (its position) and the
        // largest id. The shown id is bound first because its placeholder comes before the
        // condition's.
        const QString columns = QStringLiteral("count(*), sum(case when ") + navId + QStringLiteral("<=? then 1 else 0 end), max(") + navId + QLatin1Char(')');
        DbRecordset counts = m_db->Execute(over(columns, selectText, condition), QVariantList{id} + condition.Values).Recordset();
        if (!m_db->LastError().IsEmpty())
            return false;
        m_counted = {scope, counts.Field(0).toLongLong(), counts.Field(2).toLongLong(), id, counts.Field(1).toLongLong()};
    } else {
        // In the same scope a pending background count is awaited first. Records with ids above
        // the largest counted one are then added to the total and the largest id.
        if (!settle(selectText, idColumn, condition))
            return false;
        const BoundSql above = BoundSql::Both(condition, compared(idColumn, ">", m_counted.maxId));
        DbRecordset added = m_db->Execute(over(QStringLiteral("count(*), max(") + navId + QLatin1Char(')'), selectText, above), above.Values)
                                .Recordset();
        if (!m_db->LastError().IsEmpty())
            return false;
        m_counted.total += added.Field(0).toLongLong();
        m_counted.maxId = std::max(m_counted.maxId, added.Field(1).toLongLong());
        // Position from the anchor: with anchor id 50 at position 10 and 2 records in (50, 57], id
        // 57 is at 12; with 3 records in (40, 50], id 40 is at 7. First and Last count from the
        // ends instead.
        qint64 at = 0;
        if (mode == First)
            at = count(selectText, idColumn, BoundSql::Both(condition, compared(idColumn, "<=", id)));
        else if (mode == Last)
            at = m_counted.total - count(selectText, idColumn, BoundSql::Both(condition, compared(idColumn, ">", id)));
        else if (id >= m_counted.anchorId)
            at = m_counted.anchorPosition + between(m_counted.anchorId, id);
        else
            at = m_counted.anchorPosition - between(id, m_counted.anchorId);
        if (!m_db->LastError().IsEmpty())
            return false;
        // The shown record becomes the anchor for the next move.
        m_counted.anchorId = id;
        m_counted.anchorPosition = at;
    }
    return true;
}

void RecordNavigator::countLater(const QString& selectText, const QString& idColumn, const BoundSql& condition)
{
    const QString navId = QStringLiteral("nav_t.") + idColumn;
    const QString columns = QStringLiteral("count(") + navId + QStringLiteral("), max(") + navId + QLatin1Char(')');
    // The callback gets the count row. On failure it clears the database error and reports
    // nothing; otherwise it passes the anchor id and the new position text to m_onCounted when one
    // is set.
    m_background.Start(m_db->Settings(), over(columns, selectText, condition), condition.Values,
                       [this, selectText, idColumn, condition](const QVariantList& row) {
                           if (!counted(row, selectText, idColumn, condition)) {
                               m_db->ClearError();
                               return;
                           }
                           if (m_onCounted)
                               m_onCounted(m_counted.anchorId, positionText());
                       });
}

bool RecordNavigator::counted(const QVariantList& row, const QString& selectText, const QString& idColumn, const BoundSql& condition)
{
    // A row of two values is the background result; any other row is recounted in the foreground.
    if (row.size() == 2) {
        m_counted.total = row.at(0).toLongLong();
        m_counted.maxId = std::max(m_counted.maxId, row.at(1).toLongLong());
    } else {
        m_counted.total = pick(QStringLiteral("count"), selectText, idColumn, condition).toLongLong();
        m_counted.maxId = std::max(m_counted.maxId, pick(QStringLiteral("max"), selectText, idColumn, condition).toLongLong());
    }
    if (m_counted.anchorPosition == kUnknown) {
        // The last record when it was shown; records added since lie between it and the
        // largest id counted.
        m_counted.anchorPosition = m_counted.total;
        if (m_counted.maxId > m_counted.anchorId) {
            const BoundSql added = BoundSql::Both(
                condition, {idColumn + QStringLiteral(">? and ") + idColumn + QStringLiteral("<=?"), {m_counted.anchorId, m_counted.maxId}});
            m_counted.anchorPosition -= count(selectText, idColumn, added);
        }
    }
    // On any error the cache is cleared, so the next locate counts from scratch.
    if (m_db->LastError().IsEmpty())
        return true;
    m_counted = {};
    return false;
}

bool RecordNavigator::settle(const QString& selectText, const QString& idColumn, const BoundSql& condition)
{
    // True at once when no background count is running; otherwise waits for its row and applies
    // it.
    return !m_background.Running() || counted(m_background.Wait(), selectText, idColumn, condition);
}

void RecordNavigator::forget()
{
    m_background.Cancel();
    m_counted = {};
}

QString RecordNavigator::positionText() const
{
    // Gives text such as "12/340"; an unknown value shows as "…".
    auto known = [](qint64 value) { return value == kUnknown ? QStringLiteral("…") : QString::number(value); };
    return known(m_counted.anchorPosition) + QLatin1Char('/') + known(m_counted.total);
}

QVariant RecordNavigator::show(QString* position, DbRecordset* records, const QString& selectText, const BoundSql& condition,
                               const QString& idColumn, const QVariant& id, int mode)
{
    // No id means no record: nothing is located or fetched, and the result is null.
    if (id.isNull())
        return {};
    const qint64 shown = id.toLongLong();
    if (!locate(selectText, condition, idColumn, shown, mode)) {
        // A failed locate drops the cache and any background count before the error is returned.
        forget();
        return failure();
    }
    *position = positionText();
    // The record is fetched by its id within the condition, after the position text has been set.
    const BoundSql one = BoundSql::Both(condition, compared(idColumn, "=", shown));
    *records = m_db->Execute(selectText + one.Where(), one.Values).Recordset();
    if (!m_db->LastError().IsEmpty())
        return failure();
    return QString(QLatin1String(""));
}

QString RecordNavigator::NewID(const QString& table, const QString& idColumn, qint64* newId)
{
    if (!m_db)
        return QStringLiteral("RecordNavigator: no database");
    QList<qint64> ids;
    // Takes one id from IdSequence and returns empty text on success, the database's error message
    // otherwise. *newId becomes 0 if no id came back.
    if (!IdSequence::Take(*m_db, table, idColumn, 1, &ids))
        return failure().toString();
    *newId = ids.value(0);
    return {};
}
