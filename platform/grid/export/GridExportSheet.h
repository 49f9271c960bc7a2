#pragma once

#include "platform/PlatformExport.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class GridModel;

// What an export writes of a grid, in sheet coordinates: the shown columns in their shown order,
// the shown rows (the fixed rows first, as header rows), which rows are subtotal or total rows,
// and for each column whether its body cells are numbers, dates or texts. A column of no type
// holds numbers (or dates) when every filled body cell is one; a text such as "0571" or an
// 11-digit telephone number stays a text.
class ORVEL_PLATFORM_EXPORT GridExportSheet {
public:
    enum class ColumnKind { Text, Number, Date };

    explicit GridExportSheet(const GridModel& grid);

    int RowCount() const { return int(m_rows.size()); }
    int ColumnCount() const { return int(m_columns.size()); }
    int HeaderRows() const { return m_headerRows; }
    bool IsHeader(int row) const { return row < m_headerRows; }
    bool IsTotal(int row) const;
    ColumnKind KindOf(int col) const { return m_kinds[col]; }
    // Width of the grid column in twips.
    int Width(int col) const;
    // The number pattern of the grid column ("#,##0.00"); empty when it has none.
    QString Format(int col) const;

    // The cell as text: numbers of number columns in plain decimals (NumberText), the rest as shown.
    QString Text(int row, int col) const;
    // The number of a body cell of a number column; nothing for a text such as a caption.
    std::optional<double> Number(int row, int col) const;
    // The date of a body cell of a date column.
    std::optional<QDate> Date(int row, int col) const;
    // Merged header cells (x column, y row, in sheet coordinates), as the grid merges them.
    QList<QRect> HeaderMerges() const;

private:
    ColumnKind columnKind(int gridCol) const;
    QString raw(int row, int col) const;

    const GridModel& m_grid;
    QList<int> m_rows;     // grid rows shown
    QList<int> m_columns;  // grid columns shown
    QList<ColumnKind> m_kinds;
    QList<QString> m_formats;
    int m_headerRows = 0;
};
