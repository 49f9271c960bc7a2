/*
 * Writes one change record and its lines into xt_changelog and xt_changelogline, linked by a
 * random key, and reads a document's records back, newest first. Write adds its inserts to the
 * caller's transaction and reports through the database's LastError. History groups the joined
 * rows into entries and stops at the record that created the document.
 */
#include "ChangeLog.h"

#include "platform/database/Database.h"

#include <QUuid>

bool ChangeLog::Write(Database& db, const ChangeAuthor& who, const ChangeRecord& record, const QDateTime& time)
{
    // An error already pending in the caller's transaction stops the write before any insert.
    if (!db.LastError().IsEmpty())
        return false;
    // A UUID without braces has 36 characters, which fits logkey's varchar(40); logid is not
    // listed in the insert, so the database assigns it.
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    db.Execute(QStringLiteral("insert into xt_changelog (logkey, progid, docid, docnumber, action, userid, username, station, logtime) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {key, record.program, record.documentId, record.documentNumber, record.action, who.userId, who.userName,
                who.station, time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))})
        .Run();
    // Lines are numbered from 1, and the loop stops at the first failed insert.
    for (int i = 0; i < record.lines.size() && db.LastError().IsEmpty(); ++i) {
        const ChangeLine& line = record.lines[i];
        db.Execute(QStringLiteral("insert into xt_changelogline (logkey, lineno, caption, oldvalue, newvalue) values (?, ?, ?, ?, ?)"),
                   {key, i + 1, line.caption, line.oldValue, line.newValue})
            .Run();
    }
    return db.LastError().IsEmpty();
}

QList<ChangeEntry> ChangeLog::History(Database& db, int program, qint64 documentId)
{
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select r.logid, r.action, r.docnumber, r.username, r.station, r.logtime, l.caption, l.oldvalue, "
                                  "l.newvalue from xt_changelog r left join xt_changelogline l on l.logkey = r.logkey "
                                  "where r.progid = ? and r.docid = ? order by r.logid desc, l.lineno"),
                   {program, documentId})
            .Recordset()
            .GetRows();
    QList<ChangeEntry> entries;
    for (const QVariantList& row : rows) {
        const qint64 id = row.value(0).toLongLong();
        // Rows come one per line, with each record's rows together, and a new logid starts a new
        // entry. Example: records 9 修改, 7 新增 and 3 删除 give entries 9 and 7, then stop at 3, since
        // 7 created the document.
        if (entries.isEmpty() || entries.last().logId != id) {
            if (!entries.isEmpty() && entries.last().action == kNew)
                break;
            entries.append({id, row.value(1).toString(), row.value(2).toString(), row.value(3).toString(),
                            row.value(4).toString(), row.value(5).toString(), {}});
        }
        // The left join gives a record without lines one row with null line columns, which adds no
        // line.
        if (!row.value(6).isNull())
            entries.last().lines.append({row.value(6).toString(), row.value(7).toString(), row.value(8).toString()});
    }
    return entries;
}
