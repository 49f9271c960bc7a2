/*
 * Converts a print document to and from JSON text and files. ToJson walks sections, fields and
 * tables into the layout described for PrintDocument. FromJson checks the format and version, then
 * rebuilds each section through readSection and readTable, which refuse a table whose cells do not
 * hold its counts. Save and Load add file handling around these two, and Load puts the file name
 * before the error message.
 */
#include "PrintDocument.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace {

QJsonObject tableJson(const PrintTable& table)
{
    QJsonArray rows;
    for (int row = 0; row < table.RowCount(); ++row)
        rows.append(QJsonArray::fromStringList(table.Row(row)));
    // The counts are written beside the cells so that a reader can check the cells against them.
    return {{QStringLiteral("name"), table.Name()},
            {QStringLiteral("columns"), table.ColumnCount()},
            {QStringLiteral("rows"), table.RowCount()},
            {QStringLiteral("cells"), rows}};
}

QJsonObject sectionJson(const PrintSection& section)
{
    QJsonArray fields;
    for (const PrintSection::Field& field : section.Fields())
        fields.append(QJsonObject{{QStringLiteral("name"), field.first}, {QStringLiteral("value"), field.second}});
    QJsonArray tables;
    for (const PrintTable& table : section.Tables())
        tables.append(tableJson(table));
    return {{QStringLiteral("fields"), fields}, {QStringLiteral("tables"), tables}};
}

// The counts must be held by the cells: every one of the rows holds every column. A table
// without rows holds no cells, whatever its column count.
bool readTable(const QJsonObject& json, PrintSection& section, ErrorInfo* error)
{
    // A missing or non-integer count reads as -1 and is refused below.
    const int columns = json.value(QStringLiteral("columns")).toInt(-1);
    const int rows = json.value(QStringLiteral("rows")).toInt(-1);
    const QString name = json.value(QStringLiteral("name")).toString();
    if (columns < 0 || rows < 0)
        return Fail(error, QStringLiteral("table \"%1\" has no valid column or row count").arg(name));
    const QJsonArray cells = json.value(QStringLiteral("cells")).toArray();
    // Extra rows, and extra columns in any row, are accepted and then dropped when the table is
    // built. A row that is not an array counts as holding no cells.
    if (cells.size() < rows)
        return Fail(error, QStringLiteral("table \"%1\" claims %2 rows but holds %3").arg(name, QString::number(rows), QString::number(cells.size())));
    for (int row = 0; row < rows; ++row) {
        const qsizetype held = cells[row].toArray().size();
        if (held < columns)
            return Fail(error, QStringLiteral("table \"%1\" claims %2 columns but row %3 holds %4")
                                       .arg(name, QString::number(columns), QString::number(row), QString::number(held)));
    }
    // Every check runs before AddTable, so a refused table adds nothing to the section. A table
    // whose name already exists replaces the earlier one.
    PrintTable& table = section.AddTable(name, columns, rows);
    for (int row = 0; row < rows; ++row) {
        const QJsonArray line = cells[row].toArray();
        for (int column = 0; column < columns; ++column)
            table.SetCell(column, row, line[column].toString());
    }
    return true;
}

bool readSection(const QJsonObject& json, PrintSection& section, ErrorInfo* error)
{
    // A field entry that is not an object, or lacks a key, gives empty strings rather than an
    // error.
    for (const QJsonValue& field : json.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject f = field.toObject();
        section.AddField(f.value(QStringLiteral("name")).toString(), f.value(QStringLiteral("value")).toString());
    }
    for (const QJsonValue& table : json.value(QStringLiteral("tables")).toArray()) {
        // The first bad table stops the section, and the tables read before it stay in the
        // section.
        if (!readTable(table.toObject(), section, error))
            return false;
    }
    return true;
}

}  // namespace

PrintSection& PrintDocument::Section(int number)
{
    // Numbers below 1 are taken as 1. Section(3) on an empty document appends three empty sections
    // and returns the third, at index 2.
    while (m_sections.size() < std::max(number, 1))
        m_sections.append(PrintSection());
    return m_sections[std::max(number, 1) - 1];
}

QByteArray PrintDocument::ToJson() const
{
    QJsonArray sections;
    for (const PrintSection& section : m_sections)
        sections.append(sectionJson(section));
    const QJsonObject root{{QStringLiteral("format"), QString::fromLatin1(Format)},
                           {QStringLiteral("version"), Version},
                           {QStringLiteral("sections"), sections}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool PrintDocument::FromJson(const QByteArray& json, ErrorInfo* error)
{
    // The list is cleared first, so every failed read leaves the document empty.
    m_sections.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return Fail(error, QStringLiteral("not a print file: ") + parseError.errorString());
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(Format))
        return Fail(error, QStringLiteral("not a print file: the format is not \"%1\"").arg(QLatin1String(Format)));
    // A missing version reads as 0 and is refused like any value outside 1 to Version. The message
    // shows the raw value, so a text or fractional version is reported as written.
    const int version = root.value(QStringLiteral("version")).toInt(0);
    if (version < 1 || version > Version)
        return Fail(error, QStringLiteral("print file version %1 is not supported (this program reads versions 1 to %2)")
                                   .arg(root.value(QStringLiteral("version")).toVariant().toString())
                                   .arg(Version));
    // Sections are built in a local list and moved in only after all of them have been read.
    QList<PrintSection> sections;
    for (const QJsonValue& section : root.value(QStringLiteral("sections")).toArray()) {
        sections.append(PrintSection());
        if (!readSection(section.toObject(), sections.last(), error))
            return false;
    }
    m_sections = std::move(sections);
    return true;
}

bool PrintDocument::Save(const QString& fileName, ErrorInfo* error) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    // The result of write is not checked here. QSaveFile remembers a failed write, and commit then
    // discards the temporary file and returns false.
    file.write(ToJson());
    if (!file.commit())
        return Fail(error, QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    return true;
}

bool PrintDocument::Load(const QString& fileName, ErrorInfo* error)
{
    m_sections.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    ErrorInfo why;
    if (FromJson(file.readAll(), &why))
        return true;
    // The file name goes before FromJson's reason.
    return Fail(error, fileName + QStringLiteral(": ") + why.Message);
}
