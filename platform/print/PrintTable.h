#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>

// A named table of a print document: a fixed number of columns and rows of cell texts, all empty
// at first. Row 0 is the heading row by convention.
class ORVEL_PLATFORM_EXPORT PrintTable {
public:
    PrintTable(const QString& name, int columns, int rows);

    QString Name() const { return m_name; }
    int ColumnCount() const { return m_columns; }
    int RowCount() const { return m_rows; }
    // False (nothing changed) when the cell lies outside the table.
    bool SetCell(int column, int row, const QString& text);
    // Empty outside the table.
    QString Cell(int column, int row) const;
    // One row's cells, from column 0.
    QStringList Row(int row) const;

    bool operator==(const PrintTable&) const = default;

private:
    QString m_name;
    int m_columns;
    int m_rows;
    QStringList m_cells;  // row by row
};
