#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// The first worksheet of an XLSX file as openpyxl reads it (tests/support/xlsx_dump.py):
// sheet, freeze, merged, rows (cells [type, value, number format] or null; type "f" for a formula), bold and topBorder
// (1-based rows), widths (per column, in characters). An object with "error" when the reader failed.
inline QJsonObject XlsxDump(const QString& fileName)
{
    QProcess reader;
    reader.start(QStringLiteral(ORVEL_OPENPYXL_PYTHON), {QStringLiteral(ORVEL_XLSX_DUMP_SCRIPT), fileName});
    reader.waitForFinished(60000);
    const QJsonDocument json = QJsonDocument::fromJson(reader.readAllStandardOutput());
    if (reader.exitCode() != 0 || !json.isObject())
        return {{QStringLiteral("error"), QString::fromUtf8(reader.readAllStandardError())}};
    return json.object();
}
