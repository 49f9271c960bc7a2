#pragma once

#include "PrintLayout.h"
#include "ReportSheet.h"
#include "platform/PlatformExport.h"

#include <QFont>
#include <QStringList>

// The pages of a report: company header, title and subtitle, the column headings on every page,
// the rows with their subtotal and total rows, and "第 n 页 共 m 页" in the footer. Columns take the
// width of their content at one readable text size (ReportColumns) and share the room left over;
// landscape when they need it, and columns that do not fit across the paper continue on further
// pages, each with the same rows. Places to sign follow the last line, on a page of their own
// when the last page has no room left for them.
class ORVEL_PLATFORM_EXPORT ReportLayout : public PrintLayout {
public:
    struct Texts {
        QString title;
        QString subtitle;  // CR separates lines, TAB separates parts of a line
        QString company;
        QString phone;
        QString note;      // printed in the footer unless "*" or empty
        QStringList signatures;  // captions of the places to sign, in a row under the last line
    };

    // Pixel size of the report text in tenths of a millimetre: 2.8 mm, about 8 pt.
    static constexpr int kTextSize = 28;

    ReportLayout(ReportSheet sheet, Texts texts);

    QPageSize::PageSizeId DefaultPaper() const override { return QPageSize::A4; }
    QPageLayout::Orientation DefaultOrientation() const override;
    int Paginate(const QSizeF& size) override;
    void PaintPage(QPainter& painter, int page, int pageCount, const QSizeF& size) override;

    // Widths the columns need (tenths of a millimetre), before they share the room left over.
    const QList<double>& ColumnWidths() const { return m_widths; }

private:
    struct Page {
        int band;
        int first;  // lines [first, last)
        int last;
    };

    double headerHeight() const;
    double paintHeader(QPainter& painter, double width) const;
    void paintHeadings(QPainter& painter, const std::pair<int, int>& band, double top) const;
    // Returns the bottom of the last line.
    double paintLines(QPainter& painter, const Page& page, double top) const;
    void paintSignatures(QPainter& painter, double top, double width) const;
    void paintCell(QPainter& painter, const QRectF& cell, int column, const QString& text) const;
    double lineHeight(const ReportSheet::Line& line) const;

    ReportSheet m_sheet;
    Texts m_texts;
    QStringList m_subtitle;
    QFont m_plain;
    QFont m_bold;
    QList<double> m_widths;
    QList<std::pair<int, int>> m_bands;  // columns [first, last] of each band of pages
    QList<double> m_x;                   // left edge of each column in its band
    QList<double> m_cellWidths;          // width of each column as printed
    QList<double> m_heights;             // height of each line
    QList<Page> m_pages;
};
