/*
 * Looks up fields and tables by name within a section, and replaces a table in place when its name
 * repeats.
 */
#include "PrintSection.h"

QString PrintSection::FieldValue(const QString& name, int occurrence) const
{
    for (const Field& field : m_fields) {
        // occurrence counts down at each match, so occurrence 1 returns the second field of that
        // name. A negative occurrence never matches.
        if (field.first == name && occurrence-- == 0)
            return field.second;
    }
    return {};
}

PrintTable& PrintSection::AddTable(const QString& name, int columns, int rows)
{
    for (PrintTable& table : m_tables) {
        // A replaced table keeps its position in the list.
        if (table.Name() == name)
            return table = PrintTable(name, columns, rows);
    }
    m_tables.append(PrintTable(name, columns, rows));
    return m_tables.last();
}

PrintTable* PrintSection::Table(const QString& name)
{
    for (PrintTable& table : m_tables) {
        if (table.Name() == name)
            return &table;
    }
    return nullptr;
}

const PrintTable* PrintSection::Table(const QString& name) const
{
    // The const lookup reuses the non-const search and returns the pointer as const.
    return const_cast<PrintSection*>(this)->Table(name);
}
