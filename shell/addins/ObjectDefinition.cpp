/*
 * Reads add-in program records from xt_objects. Load fills one program's fields. ProgramsOf maps a
 * class identifier back to its program numbers.
 */
#include "ObjectDefinition.h"

#include "platform/database/Database.h"
#include "platform/database/DbRecordset.h"

bool ObjectDefinition::Load(Database& db, int program)
{
    // The fields are cleared first, so a miss or a failed query leaves all three empty, not
    // holding the last program's values.
    ClassName.clear();
    SystemCode.clear();
    CommandLine.clear();
    DbRecordset rs = db.Execute(QStringLiteral("select ClassName, systemcode, progCommandLine from xt_objects where ProgID=?"),
                                {program}).Recordset();
    // Only the first matching row is read.
    const bool found = db.LastError().IsEmpty() && !rs.Eof();
    if (found) {
        ClassName = rs.Field(QStringLiteral("ClassName")).toString();
        SystemCode = rs.Field(QStringLiteral("systemcode")).toString().trimmed();
        CommandLine = rs.Field(QStringLiteral("progCommandLine")).toString().trimmed();
    }
    // The error is cleared, so the next query on this database does not see this one's failure.
    db.ClearError();
    return found;
}

QList<int> ObjectDefinition::ProgramsOf(Database& db, const QString& identifier)
{
    // Few rows: compared here, where trimming and letter case are the same on every engine.
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select ProgID, ClassName from xt_objects order by ProgID"), 1).Recordset().GetRows();
    db.ClearError();
    QList<int> programs;
    for (const QVariantList& row : rows) {
        // Both sides are trimmed and case is ignored: " MyAddin" matches "myaddin".
        if (row.value(1).toString().trimmed().compare(identifier.trimmed(), Qt::CaseInsensitive) == 0)
            programs << row.value(0).toInt();
    }
    return programs;
}
