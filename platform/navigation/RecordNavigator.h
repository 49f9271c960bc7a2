#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/BackgroundQuery.h"
#include "platform/database/BoundSql.h"
#include "platform/database/DbRecordset.h"

#include <QString>
#include <QVariant>

#include <functional>

class Database;

// Browses the records that satisfy a condition, in the order of an id column, and hands back a
// record set positioned on the record to show with its position text ("3/120").
// Move and Find answer a null QVariant when no record qualifies, an empty text when *records
// holds the record to show, and otherwise the database's failure text.
// The count of a condition is read once and then kept up to date from the records added above
// the largest id counted; positions are counted from the nearer known point (start, end or the
// record shown last), so a step never reads all records of a large condition again. Records
// removed by others are seen after Invalidate or a change of condition. Conditions carry their
// values bound; ids are bound too.
// The first or the last record of a condition of more than kForegroundCount records is shown at
// once and counted on a connection of its own (BackgroundQuery): until the count is in, the
// position text has "…" for what is not known, and the next step waits for the count. The count
// reaches the OnCounted callback with the position text of the record shown last.
class ORVEL_PLATFORM_EXPORT RecordNavigator {
public:
    enum Mode { First = 0, Previous = 1, Next = 2, Last = 3 };
    static constexpr qint64 kForegroundCount = 1000;

    using Counted = std::function<void(qint64 shownId, const QString& position)>;

    void Bind(Database* db)
    {
        forget();
        m_db = db;
    }
    void OnCounted(Counted counted) { m_onCounted = std::move(counted); }

    // Previous from the first record and Next from the last stay where they are.
    QVariant Move(QString* position, DbRecordset* records, const QString& selectText, const BoundSql& condition, int mode,
                  qint64 currentId, const QString& idColumn, int reserved = 1);
    // The first record that also satisfies findCondition; the position counts among condition.
    QVariant Find(QString* position, DbRecordset* records, const QString& selectText, const BoundSql& condition,
                  const BoundSql& findCondition, const QString& idColumn);
    // The next free id of the table: one above the largest; *newId is 1 for an empty table.
    // Answers the failure text, or the empty text on success.
    QString NewID(const QString& table, const QString& idColumn, qint64* newId);
    // Forgets the kept count, so that the next step counts again (after a deletion).
    void Invalidate() { forget(); }

private:
    // The id chosen by aggregate (min or max) among the records of where; null when none.
    QVariant pick(const QString& aggregate, const QString& selectText, const QString& idColumn, const BoundSql& where);
    QVariant show(QString* position, DbRecordset* records, const QString& selectText, const BoundSql& condition,
                  const QString& idColumn, const QVariant& id, int mode);
    // Keeps the position of id among condition and the count, from the kept count where it applies.
    bool locate(const QString& selectText, const BoundSql& condition, const QString& idColumn, qint64 id, int mode);
    qint64 count(const QString& selectText, const QString& idColumn, const BoundSql& where);
    // Starts the count of a large condition on a connection of its own.
    void countLater(const QString& selectText, const QString& idColumn, const BoundSql& condition);
    // Takes in a count read later: count and largest id, or an empty row when it failed and the
    // records are to be counted here.
    bool counted(const QVariantList& row, const QString& selectText, const QString& idColumn, const BoundSql& condition);
    // Waits for a count still being read.
    bool settle(const QString& selectText, const QString& idColumn, const BoundSql& condition);
    void forget();
    QString positionText() const;
    QVariant failure();

    static constexpr qint64 kUnknown = -1;

    // The kept count of one select text, condition and id column.
    struct Kept {
        QString scope;
        qint64 total = 0;      // kUnknown while it is read later
        qint64 maxId = 0;
        qint64 anchorId = 0;   // the record shown last and its position (kUnknown: the last one)
        qint64 anchorPosition = 0;
    };

    Database* m_db = nullptr;
    Kept m_counted;
    BackgroundQuery m_background;
    Counted m_onCounted;
};
