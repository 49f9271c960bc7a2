/*
 * Moves old change-log records out of the office database into a CSV archive. runLogCommand checks
 * the "prune --before DATE" form, opens the database and reserves the archive name with claimName.
 * Then, inside one DbTransaction, archive reads the old records with their lines and writes the
 * file through QSaveFile. Only after that succeeds are the lines and then the records deleted and
 * the transaction committed; a failure before the deletes removes the reserved file.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kCommand = QStringLiteral("log");
// Subquery selecting the keys of records older than the bound parameter, reused by the delete of
// the lines.
const QString kOlder = QStringLiteral("select logkey from xt_changelog where logtime < ?");

// Quotes every field and doubles inner quotes, so He said "hi" becomes "He said ""hi""", and
// commas or line breaks inside a value stay within one field.
QString csvField(const QVariant& value)
{
    QString text = value.toString();
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Takes the name of a new archive: creating it fails when a file of that name exists, so an
// archive of an earlier prune is never overwritten.
bool claimName(const QString& file, ErrorInfo* error)
{
    QFile claim(file);
    // NewOnly makes the open fail on an existing file, so the empty file created here reserves the
    // name until archive replaces it.
    if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    error->Message = QFile::exists(file) ? QStringLiteral("归档文件 %1 已存在，不覆盖；请用 --archive 指定新的文件").arg(file)
                                 : QStringLiteral("无法写入归档文件 %1: %2").arg(file, claim.errorString());
    return false;
}

// Writes the records older than before with their lines to file as CSV (UTF-8); the file is in
// place only when complete. False with the reason in *error.
bool archive(Database& db, const QString& before, const QString& file, int* records, ErrorInfo* error)
{
    // The left join keeps records without lines, giving one row with empty line columns. Ordering
    // by logid and lineno keeps each record's lines together.
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select r.logid, r.logtime, r.userid, r.username, r.station, r.action, r.progid, r.docid, "
                                  "r.docnumber, l.lineno, l.caption, l.oldvalue, l.newvalue from xt_changelog r "
                                  "left join xt_changelogline l on l.logkey = r.logkey where r.logtime < ? order by r.logid, l.lineno"),
                   {before})
            .Recordset()
            .GetRows();
    // A query error is reported before any file is opened.
    if (!db.LastError().IsEmpty()) {
        error->Message = db.TakeError().Message;
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error->Message = QStringLiteral("无法写入归档文件 %1: %2").arg(file, out.errorString());
        return false;
    }
    out.write("logid,logtime,userid,username,station,action,progid,docid,docnumber,lineno,caption,oldvalue,newvalue\n");
    QSet<qint64> ids;
    for (const QVariantList& row : rows) {
        QStringList fields;
        for (const QVariant& value : row)
            fields << csvField(value);
        out.write(fields.join(QLatin1Char(',')).toUtf8() + '\n');
        // Rows repeat the record id once per line, so records counts distinct ids: records with 2,
        // 0 and 1 lines give 4 rows but 3 records.
        ids.insert(row.value(0).toLongLong());
    }
    *records = int(ids.size());
    // commit puts the file in place only now; on failure the claimed empty file stays under the
    // name.
    if (!out.commit()) {
        error->Message = QStringLiteral("无法写入归档文件 %1: %2").arg(file, out.errorString());
        return false;
    }
    return true;
}

}  // namespace

int runLogCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The change log is append-only for the program. Old records can be moved out of the office:\n"
        "  log prune --before DATE [--archive FILE]   writes the records older than DATE (yyyy-mm-dd) with\n"
        "                                             their lines to FILE (CSV), then removes them; an\n"
        "                                             existing FILE is never overwritten"));
    AdminDatabase::AddOptions(parser);
    parser.addOption({QStringLiteral("before"), QStringLiteral("Records older than this date (yyyy-mm-dd)."), QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("archive"), QStringLiteral("The archive file (default changelog-before-DATE.csv in the program folder)."),
                      QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("prune"));
    int exitCode = 0;
    if (!Console::Parse(parser, kCommand, args, &exitCode))
        return exitCode;
    const QDate date = QDate::fromString(parser.value(QStringLiteral("before")), Qt::ISODate);
    // Exactly one positional, "prune", and a valid ISO date are required; anything else gets the
    // usage line.
    if (parser.positionalArguments() != QStringList{QStringLiteral("prune")} || !date.isValid())
        return Console::Fail(kCommand, QStringLiteral("usage: log prune --before yyyy-mm-dd [--archive FILE]"));

    ErrorInfo error;
    Database db;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(kCommand, error);
    // The date is written back in ISO form, so the archive name and the query parameter use the
    // same text.
    const QString before = date.toString(Qt::ISODate);
    const QString file = parser.isSet(QStringLiteral("archive"))
                             ? parser.value(QStringLiteral("archive"))
                             : AdminDatabase::ProgramFolder(parser) + QStringLiteral("/changelog-before-") + before + QStringLiteral(".csv");
    // The name is claimed before the transaction starts, so an existing archive refuses the run
    // without touching the database.
    if (!claimName(file, &error))
        return Console::Fail(kCommand, error);
    // Read and removed in one transaction, so that a record written meanwhile is either in the
    // archive and removed, or in neither. The archive is complete on disk before anything is removed.
    DbTransaction transaction(db);
    int records = 0;
    // The claimed file is removed on any failure here. The message comes from error when archive
    // set it, and otherwise from the database.
    if (!transaction.IsOpen() || !archive(db, before, file, &records, &error)) {
        QFile::remove(file);
        return Console::Fail(kCommand, error.IsEmpty() ? db.TakeError().Message : error.Message);
    }
    // Lines are deleted first because they are selected through their records' logtime; deleting
    // the records first would leave the lines unmatched.
    db.Execute(QStringLiteral("delete from xt_changelogline where logkey in (") + kOlder + QLatin1Char(')'), {before}).Run();
    db.Execute(QStringLiteral("delete from xt_changelog where logtime < ?"), {before}).Run();
    // A failed commit leaves the records in place and keeps the archive file, and the message
    // names that file.
    if (!transaction.Commit())
        return Console::Fail(kCommand, db.TakeError().Message + QStringLiteral("（记录未删除，归档文件 %1 保留）").arg(file));
    Console::Out() << records << " records archived to " << file << " and removed\n";
    Console::Out().flush();
    return 0;
}
