#include "grid/export/CsvExport.h"

#include "grid/export/GridExportSheet.h"

#include <QSaveFile>

namespace {

void appendCell(QString& line, const QString& text)
{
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
    QByteArray csv("\xEF\xBB\xBF");
    QString line;
    for (int row = 0; row < sheet.RowCount(); ++row) {
        line.clear();
        for (int col = 0; col < sheet.ColumnCount(); ++col) {
            if (col > 0)
                line += u',';
            appendCell(line, sheet.Text(row, col));
        }
        line += u'\n';
        csv += line.toUtf8();
    }
    return csv;
}

bool CsvExport::Write(const GridExportSheet& sheet, const QString& fileName, QString* error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(Text(sheet)) >= 0 && file.commit())
        return true;
    *error = fileName + QStringLiteral(": ") + file.errorString();
    return false;
}
