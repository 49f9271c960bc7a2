#include "addins/ObjectDefinition.h"

#include "database/Database.h"
#include "database/DbRecordset.h"

bool ObjectDefinition::Load(Database& db, int program)
{
    ClassName.clear();
    CommandLine.clear();
    DbRecordset rs = db.Execute(QStringLiteral("select ClassName, progCommandLine from xt_objects where ProgID=")
                                    + QString::number(program), 1).Recordset();
    const bool found = db.LastError().IsEmpty() && !rs.Eof();
    if (found) {
        ClassName = rs.Field(QStringLiteral("ClassName")).toString();
        CommandLine = rs.Field(QStringLiteral("progCommandLine")).toString().trimmed();
    }
    db.ClearError();
    return found;
}
