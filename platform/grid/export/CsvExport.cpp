/*
 * Writes a sheet as CSV. The device Write builds each row's line from cellText and appendCell and
 * sends UTF-8 to the device in pieces of about a megabyte, the byte-order mark first. Text runs
 * that into a memory buffer. The file overload wraps it in a QSaveFile, so the target changes only
 * when every step succeeded.
 */
#include "CsvExport.h"

#include "GridExportSheet.h"

#include <QBuffer>
#include <QSaveFile>

namespace {

// A spreadsheet program reads a cell starting with one of these as a formula.
bool startsLikeAFormula(const QString& text)
{
    static const QString leads = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && leads.contains(text.front());
}

// Texts that would start a formula keep a leading apostrophe, so they stay texts; the numbers of
// number columns stay numbers.
QString cellText(const GridExportSheet& sheet, int row, int col)
{
    const QString text = sheet.Text(row, col);
    // A number column's "-5" starts like a formula but is a real number, so it stays bare.
    if (!startsLikeAFormula(text) || sheet.Number(row, col))
        return text;
    return u'\'' + text;
}

void appendCell(QString& line, const QString& text)
{
    // Without a comma, quote or line break the text goes out as it is. Otherwise it is quoted and
    // its quotes are doubled: a"b becomes "a""b".
    const bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted) {
        line += text;
        return;
    }
    line += u'"';
    line += QString(text).replace(u"\""_qs, u"\"\""_qs);
    line += u'"';
}

}  // namespace

QByteArray CsvExport::Text(const GridExportSheet& sheet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Write(sheet, buffer);
    return buffer.data();
}

bool CsvExport::Write(const GridExportSheet& sheet, QIODevice& device)
{
    constexpr qsizetype kPiece = 1 << 20;
    // The byte-order mark opens the first piece. The extra reserve leaves room for the line that
    // crosses the threshold.
    QByteArray piece("\xEF\xBB\xBF");
    piece.reserve(kPiece + 4096);
    QString line;
    for (int row = 0; row < sheet.RowCount(); ++row) {
        line.clear();
        for (int col = 0; col < sheet.ColumnCount(); ++col) {
            if (col > 0)
                line += u',';
            appendCell(line, cellText(sheet, row, col));
        }
        line += u'\n';
        piece += line.toUtf8();
        // A piece is flushed once it reaches the threshold and after the last row. resize(0) keeps
        // its capacity for the next rows.
        if (piece.size() >= kPiece || row + 1 == sheet.RowCount()) {
            if (device.write(piece) != piece.size())
                return false;
            piece.resize(0);
        }
    }
    // With no rows the loop wrote nothing, so the byte-order mark alone goes out here. Otherwise
    // the last row already flushed it.
    return sheet.RowCount() > 0 || device.write(piece) == piece.size();
}

bool CsvExport::Write(const GridExportSheet& sheet, const QString& fileName, ErrorInfo* error)
{
    QSaveFile file(fileName);
    // The short circuit commits only after every write succeeded. A QSaveFile that is never
    // committed leaves the target untouched.
    if (file.open(QIODevice::WriteOnly) && Write(sheet, file) && file.commit())
        return true;
    return Fail(error, fileName + QStringLiteral(": ") + file.errorString());
}
