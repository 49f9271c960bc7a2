#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QString>

class GridExportSheet;
struct ExportHeading;

// A sheet as an XLSX workbook (libxlsxwriter, constant-memory mode): one worksheet named after
// the title, the title and subtitle rows above the grid, the header rows bold with the grid's
// merged cells, numbers as numbers with the column's pattern, dates as dates, subtotal and total
// rows bold with a top border, column widths from the grid, title and header rows frozen.
class ORVEL_PLATFORM_EXPORT XlsxExport {
public:
    // Rows above the grid's first row: title and subtitle.
    static constexpr int kTitleRows = 2;

    // Writes the file; false with the reason in *error (nothing is left behind then).
    static bool Write(const GridExportSheet& sheet, const ExportHeading& heading, const QString& fileName, ErrorInfo* error);
    // The title as a worksheet name: at most 31 characters, none of []:*?/\.
    static QString SheetName(const QString& title);
};
