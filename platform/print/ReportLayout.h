#pragma once

#include "PlatformExport.h"
#include "print/PrintLayout.h"
#include "print/ReportSheet.h"

#include <QStringList>

class QFontMetricsF;

// The pages of a report: company header, title and subtitle, the column headings on every page,
// the rows with their subtotal and total rows, and "第 n 页 共 m 页" in the footer. Columns keep
// their width proportions across the page width; landscape when they need it.
class ORVEL_PLATFORM_EXPORT ReportLayout : public PrintLayout {
public:
    struct Texts {
        QString title;
        QString subtitle;  // CR separates lines, TAB separates parts of a line
        QString company;
        QString phone;
        QString note;      // printed in the footer unless "*" or empty
    };

    ReportLayout(ReportSheet sheet, Texts texts);

    QPageSize::PageSizeId DefaultPaper() const override { return QPageSize::A4; }
    QPageLayout::Orientation DefaultOrientation() const override;
    int Paginate(const QSizeF& size) override;
    void PaintPage(QPainter& painter, int page, int pageCount, const QSizeF& size) override;

    int RowsPerPage() const { return m_rowsPerPage; }

private:
    double headerHeight() const;
    double paintHeader(QPainter& painter, double width) const;
    void paintHeadings(QPainter& painter, double top) const;
    void paintLines(QPainter& painter, int first, int last, double top) const;
    void paintCell(QPainter& painter, const QFontMetricsF& metrics, const QRectF& cell, int column, const QString& text) const;

    ReportSheet m_sheet;
    Texts m_texts;
    QStringList m_subtitle;
    QList<double> m_x;  // left edge of each column and the right edge of the last
    int m_rowsPerPage = 1;
};
