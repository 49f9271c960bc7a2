#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

class QPainter;

// What the print engine paints: pages laid out for a paintable area. Lengths are in tenths of a
// millimetre; the painter is set up so that one unit is 0.1 mm and (0, 0) is the top left of the
// paintable area.
class PrintLayout {
public:
    virtual ~PrintLayout() = default;

    // Paper and orientation when the page set-up chooses none.
    virtual QPageSize::PageSizeId DefaultPaper() const = 0;
    virtual QPageLayout::Orientation DefaultOrientation() const = 0;
    // Lays the pages out for a paintable area of size; returns the page count (at least 1).
    virtual int Paginate(const QSizeF& size) = 0;
    // Paints page (from 0) of the pages of the last Paginate.
    virtual void PaintPage(QPainter& painter, int page, int pageCount, const QSizeF& size) = 0;
};
