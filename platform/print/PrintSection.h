#pragma once

#include "PrintTable.h"
#include "platform/PlatformExport.h"

#include <QList>
#include <QString>

#include <utility>

// A section of a print document: named fields in the order they were added (a name may occur
// more than once) and named tables.
class ORVEL_PLATFORM_EXPORT PrintSection {
public:
    using Field = std::pair<QString, QString>;  // name, value

    void AddField(const QString& name, const QString& value) { m_fields.append({name, value}); }
    const QList<Field>& Fields() const { return m_fields; }
    // The value of the occurrence-th field of that name (0 = the first); empty when there is none.
    QString FieldValue(const QString& name, int occurrence = 0) const;

    // Adds a table; a table of the same name is replaced.
    PrintTable& AddTable(const QString& name, int columns, int rows);
    // nullptr when the section has no table of that name.
    PrintTable* Table(const QString& name);
    const PrintTable* Table(const QString& name) const;
    const QList<PrintTable>& Tables() const { return m_tables; }

    bool operator==(const PrintSection&) const = default;

private:
    QList<Field> m_fields;
    QList<PrintTable> m_tables;
};
