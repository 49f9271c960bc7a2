#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QStringList>

class GridModel;
class PrintTable;

// A grid as it prints: its visible printable columns with their widths and alignments, the heading rows
// (fixed rows) with their merged cells, and the visible body rows with the subtotal and total
// rows marked.
struct ORVEL_PLATFORM_EXPORT ReportSheet {
    struct Heading {
        QRect cells;  // x = first visible column, y = heading row, width and height in cells
        QString text;
    };
    struct Line {
        QStringList cells;
        bool total = false;  // a subtotal or grand-total row (or a bold row)
        QColor back;         // invalid: no background
    };

    QList<double> widths;     // twips, one per visible column
    QList<int> alignments;    // GridCodes::Alignment, one per visible column
    int headingRows = 0;
    QList<Heading> headings;  // every heading cell once; merged cells as one
    QList<Line> lines;

    static ReportSheet FromGrid(const GridModel& grid);
    int Columns() const { return int(widths.size()); }
    double TotalWidth() const;
    // The heading rows and the lines as one table (merged headings in their first cell).
    PrintTable ToTable(const QString& name) const;
};
