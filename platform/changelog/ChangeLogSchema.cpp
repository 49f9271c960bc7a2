/*
 * Names the two change-log tables and gives, for each of them, the statements that create the
 * table and its indexes for the given engine.
 */
#include "ChangeLogSchema.h"

QStringList ChangeLogSchema::TableNames()
{
    return {QStringLiteral("xt_changelog"), QStringLiteral("xt_changelogline")};
}

QStringList ChangeLogSchema::CreateStatements(SqlEngine engine, const QString& table)
{
    if (table == QLatin1String("xt_changelog")) {
        // logid is the engine's identity column, and History orders records by it. logkey links
        // lines to their record and is unique. ix_changelog_doc serves History's filter on progid
        // and docid and its order by logid.
        return {QStringLiteral("create table xt_changelog (%1, logkey varchar(40) not null, progid integer default 0, "
                               "docid integer default 0, docnumber varchar(50) default '', action varchar(20), "
                               "userid varchar(20) default '', username varchar(50) default '', station varchar(100) default '', "
                               "logtime varchar(19))")
                    .arg(SqlDialect::IdentityColumn(engine, QStringLiteral("logid"))),
                QStringLiteral("create unique index ux_changelog_key on xt_changelog (logkey)"),
                QStringLiteral("create index ix_changelog_doc on xt_changelog (progid, docid, logid)"),
                QStringLiteral("create index ix_changelog_time on xt_changelog (logtime)")};
    }
    if (table == QLatin1String("xt_changelogline")) {
        // Lines are keyed by their record's key and line number, so one record cannot hold two
        // lines with the same number.
        return {QStringLiteral("create table xt_changelogline (logkey varchar(40) not null, lineno integer not null, "
                               "caption varchar(100), oldvalue varchar(1000) default '', newvalue varchar(1000) default '', "
                               "primary key (logkey, lineno))")};
    }
    // Any other table name gets no statements.
    return {};
}
