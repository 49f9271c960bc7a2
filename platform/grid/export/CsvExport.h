#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QByteArray>
#include <QString>

class GridExportSheet;
class QIODevice;

// A sheet as CSV: UTF-8 with a byte-order mark, one line per row ("\n"), cells separated by
// commas; a cell holding a comma, a quote or a line break stands between quotes, its quotes doubled.
// A text that starts with "=", "+", "-", "@", a tab or a carriage return is written after an
// apostrophe, so that a spreadsheet program shows it as text; numbers of number columns stay numbers.
class ORVEL_PLATFORM_EXPORT CsvExport {
public:
    static QByteArray Text(const GridExportSheet& sheet);
    // Writes the CSV to an open device in pieces; false when the device refused a piece.
    static bool Write(const GridExportSheet& sheet, QIODevice& device);
    // Writes the file whole or not at all; false with the reason in *error.
    static bool Write(const GridExportSheet& sheet, const QString& fileName, ErrorInfo* error);
};
