/*
 * Writes a sheet as an xlsx workbook through libxlsxwriter in constant-memory mode. Rows go
 * strictly top to bottom: the title and subtitle, each merged across all columns, then the header
 * rows with their merges, then the body rows. Formats creates each cell format once and caches
 * body formats by pattern and total flag. SheetWriter records the first error of all its calls.
 * Write always closes the workbook and deletes the file on any error.
 */
#include "XlsxExport.h"

#include "ExportHeading.h"
#include "GridExportSheet.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <array>

#include <xlsxwriter.h>

namespace {

// Header rows begin below the title rows. Sheet row r lands in worksheet row kHeaderRow + r.
constexpr int kHeaderRow = XlsxExport::kTitleRows;
const char* const kDatePattern = "yyyy-mm-dd";

// The formats of one workbook; libxlsxwriter owns them.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : m_book(book)
    {
        m_title = make(book, true, false);
        format_set_font_size(m_title, 16);
        format_set_align(m_title, LXW_ALIGN_CENTER);
        m_subtitle = make(book, false, false);
        format_set_align(m_subtitle, LXW_ALIGN_CENTER);
        m_header = make(book, true, false);
        format_set_align(m_header, LXW_ALIGN_CENTER);
        // Horizontal and vertical alignment are separate settings, so the second call does not
        // undo the first.
        format_set_align(m_header, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(m_header, LXW_BORDER_THIN);
    }

    lxw_format* Title() const { return m_title; }
    lxw_format* Subtitle() const { return m_subtitle; }
    lxw_format* Header() const { return m_header; }
    // The format of a body cell: the pattern (empty: none), bold with a top border for totals.
    lxw_format* Body(const QString& pattern, bool total)
    {
        // A null format leaves plain body cells in the workbook default.
        if (pattern.isEmpty() && !total)
            return nullptr;
        // operator[] adds a null entry on first use, which is then filled once and reused.
        lxw_format*& format = m_body[qMakePair(pattern, total)];
        if (!format) {
            format = make(m_book, total, total);
            if (!pattern.isEmpty())
                format_set_num_format(format, pattern.toUtf8().constData());
        }
        return format;
    }

private:
    lxw_format* make(lxw_workbook* book, bool bold, bool topBorder)
    {
        lxw_format* format = workbook_add_format(book);
        if (bold)
            format_set_bold(format);
        if (topBorder)
            format_set_top(format, LXW_BORDER_THIN);
        return format;
    }

    lxw_workbook* m_book;
    lxw_format* m_title;
    lxw_format* m_subtitle;
    lxw_format* m_header;
    QHash<QPair<QString, bool>, lxw_format*> m_body;
};

class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet, const GridExportSheet& grid)
        : m_sheet(sheet), m_grid(grid), m_formats(book)
    {
    }

    lxw_error Write(const ExportHeading& heading)
    {
        // Clamped at 0, so a sheet without columns still writes its title into column A.
        const int lastCol = std::max(m_grid.ColumnCount() - 1, 0);
        for (int col = 0; col < m_grid.ColumnCount(); ++col) {
            check(worksheet_set_column_pixels(m_sheet, col, col, Twips::ToPixels(m_grid.Width(col)), nullptr));
            const QString pattern = m_grid.KindOf(col) == GridExportSheet::ColumnKind::Date ? QString::fromLatin1(kDatePattern)
                                                                                             : m_grid.Format(col);
            // Indexed by the total flag in writeBody: [0] for body rows, [1] for subtotal and
            // total rows.
            m_columnFormats.append(std::array<lxw_format*, 2>{m_formats.Body(pattern, false), m_formats.Body(pattern, true)});
        }
        line(0, lastCol, heading.title, m_formats.Title());
        line(1, lastCol, heading.subtitle, m_formats.Subtitle());
        writeHeader();
        for (int row = m_grid.HeaderRows(); row < m_grid.RowCount(); ++row)
            writeBody(row);
        // Freezes everything above the first body row: title rows and header rows.
        worksheet_freeze_panes(m_sheet, kHeaderRow + m_grid.HeaderRows(), 0);
        return m_error;
    }

private:
    void check(lxw_error error)
    {
        // Later calls still run, but only the first failure is reported.
        if (m_error == LXW_NO_ERROR)
            m_error = error;
    }

    void line(int row, int lastCol, const QString& text, lxw_format* format)
    {
        // A merge needs at least two cells, so a single column gets a plain string.
        if (lastCol > 0)
            check(worksheet_merge_range(m_sheet, row, 0, row, lastCol, text.toUtf8().constData(), format));
        else
            check(worksheet_write_string(m_sheet, row, 0, text.toUtf8().constData(), format));
    }

    // Row by row, as constant-memory mode needs: a merge is recorded without a format, so that
    // it writes nothing below its top row, and its first cell is then written with the format.
    void writeHeader()
    {
        const QList<QRect> merges = m_grid.HeaderMerges();
        for (int row = 0; row < m_grid.HeaderRows(); ++row) {
            for (int col = 0; col < m_grid.ColumnCount(); ++col) {
                const auto merge = std::find_if(merges.begin(), merges.end(), [&](const QRect& r) { return r.contains(col, row); });
                // Cells covered by a merge other than its top-left are not written, since the
                // merge spans them.
                if (merge != merges.end() && merge->topLeft() != QPoint(col, row))
                    continue;
                const QByteArray text = m_grid.Text(row, col).toUtf8();
                if (merge != merges.end())
                    check(worksheet_merge_range(m_sheet, kHeaderRow + row, col, kHeaderRow + merge->bottom(), merge->right(),
                                                text.constData(), nullptr));
                check(worksheet_write_string(m_sheet, kHeaderRow + row, col, text.constData(), m_formats.Header()));
            }
        }
    }

    void writeBody(int row)
    {
        const bool total = m_grid.IsTotal(row);
        const int sheetRow = kHeaderRow + row;
        for (int col = 0; col < m_grid.ColumnCount(); ++col) {
            lxw_format* format = m_columnFormats[col][total];
            // A number comes first, then a date, then text. An empty cell is written only in total
            // rows, so their top border runs across the whole row.
            if (const std::optional<double> number = m_grid.Number(row, col)) {
                check(worksheet_write_number(m_sheet, sheetRow, col, *number, format));
            } else if (const std::optional<QDate> date = m_grid.Date(row, col)) {
                // Only the date part is set; the time stays midnight.
                lxw_datetime value{date->year(), date->month(), date->day(), 0, 0, 0};
                check(worksheet_write_datetime(m_sheet, sheetRow, col, &value, format));
            } else if (const QString text = m_grid.Text(row, col); !text.isEmpty()) {
                check(worksheet_write_string(m_sheet, sheetRow, col, text.toUtf8().constData(), format));
            } else if (total) {
                check(worksheet_write_blank(m_sheet, sheetRow, col, format));
            }
        }
    }

    lxw_worksheet* m_sheet;
    const GridExportSheet& m_grid;
    Formats m_formats;
    // Per column: the format of body rows and of subtotal and total rows.
    QList<std::array<lxw_format*, 2>> m_columnFormats;
    lxw_error m_error = LXW_NO_ERROR;
};

}  // namespace

QString XlsxExport::SheetName(const QString& title)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    // Worksheet names may not hold these characters or exceed 31 of them. A name that is empty or
    // all spaces becomes "Sheet1".
    QString name = QString(title).replace(forbidden, QStringLiteral("_")).left(31);
    return name.trimmed().isEmpty() ? QStringLiteral("Sheet1") : name;
}

bool XlsxExport::Write(const GridExportSheet& sheet, const ExportHeading& heading, const QString& fileName, ErrorInfo* error)
{
    // tempDir stays in scope past workbook_close, so the pointer handed over in options stays
    // valid throughout.
    QByteArray tempDir = QDir::tempPath().toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tempDir.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    if (!book)
        return Fail(error, QStringLiteral("cannot create the workbook ") + fileName);
    lxw_worksheet* worksheet = workbook_add_worksheet(book, SheetName(heading.title).toUtf8().constData());
    // A missing worksheet is reported with an error code without running the writer.
    lxw_error result = worksheet ? SheetWriter(book, worksheet, sheet).Write(heading) : LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    // Closing runs even after a failure. The writer's error takes precedence over the one from
    // closing.
    const lxw_error closed = workbook_close(book);
    if (result == LXW_NO_ERROR)
        result = closed;
    if (result == LXW_NO_ERROR)
        return true;
    // Any failure removes the partly written file.
    QFile::remove(fileName);
    return Fail(error, QString::fromUtf8(lxw_strerror(result)) + u' ' + fileName);
}
