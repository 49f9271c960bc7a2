/*
 * Stores a table's cells in one list, row by row, and checks every access against the counts.
 */
#include "PrintTable.h"

#include <algorithm>

PrintTable::PrintTable(const QString& name, int columns, int rows)
    : m_name(name),
      m_columns(std::max(columns, 0)),
      m_rows(std::max(rows, 0))
{
    // Negative counts become 0. The product is formed in qsizetype so that large tables do not
    // overflow int.
    m_cells.resize(qsizetype(m_columns) * m_rows);
}

bool PrintTable::SetCell(int column, int row, const QString& text)
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return false;
    // With 8 columns, cell (2, 3) is at 3 * 8 + 2 = 26.
    m_cells[qsizetype(row) * m_columns + column] = text;
    return true;
}

QString PrintTable::Cell(int column, int row) const
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return {};
    return m_cells[qsizetype(row) * m_columns + column];
}

QStringList PrintTable::Row(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    return m_cells.mid(qsizetype(row) * m_columns, m_columns);
}
