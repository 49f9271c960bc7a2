#pragma once

#include "platform/print/Code128.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrintLayout.h"
#include "platform/print/QrCode.h"

#include <QStringList>

// The waybill page of a note's print file (the fields and the "kvGrid" goods table of section
// 1, fields read by their keys in the note's description), once per copy: company header, title with the waybill number, its Code 128 barcode and the QR code of its tracking address,
// route, shipper and consignee, the goods with their totals, fees and payment, what is collected
// from the consignee, the insured value, 提货方式 and receipt ticks, maker and date, and the places
// where shipper and consignee sign.
class WaybillLayout : public PrintLayout {
public:
    struct Options {
        QString company;
        QString phone;
        QStringList copies;  // caption of each copy; none: one page without caption
        // The tracking service's address and the network's secret: with both, a QR code of the
        // note's tracking address prints beside the barcode (TrackKey); without, none.
        QString trackBase;
        QByteArray trackSecret;
    };

    WaybillLayout(const PrintDocument& document, Options options);

    QPageSize::PageSizeId DefaultPaper() const override { return QPageSize::A5; }
    QPageLayout::Orientation DefaultOrientation() const override { return QPageLayout::Landscape; }
    int Paginate(const QSizeF& size) override;
    void PaintPage(QPainter& painter, int page, int pageCount, const QSizeF& size) override;

    // The goods table with a last row "合计" that sums every column (but the first) whose filled
    // body cells are all numbers; an empty table when the document has none.
    static PrintTable GoodsWithTotals(const PrintSection& section);

private:
    void paintHeader(QPainter& painter, const QString& copy, double width) const;
    void paintParties(QPainter& painter, const QRectF& area) const;
    void paintGoods(QPainter& painter, const QRectF& area) const;
    void paintCollection(QPainter& painter, const QRectF& area) const;
    void paintTick(QPainter& painter, const QPointF& at, const char* key) const;
    // The print-file value of the field or check box whose key is key.
    QString value(const char* key) const;
    // "caption：value" cells of the fields with the keys, captions as in the print file.
    QList<std::pair<QString, QString>> cells(std::initializer_list<const char*> keys) const;
    void paintSignatures(QPainter& painter, const QRectF& area) const;
    // The goods column whose heading begins with 货物保价; -1 when there is none.
    int insuredColumn() const;

    // The note's tracking address, empty without a base; the QR code carries it.
    static QString trackAddress(const Options& options, const QString& number);

    PrintSection m_note;
    PrintTable m_goods;
    Options m_options;
    Code128 m_barcode;
    QrCode m_track;
};
