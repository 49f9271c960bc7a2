/*
 * Lays out and paints a landscape A5 waybill, one page per copy caption, from the first section of
 * a print document. The constructor builds everything the pages share: the section, its goods
 * table with an added totals row, and the waybill number encoded as a barcode. It also encodes the
 * tracking address as a QR code when the options allow it. Each page is drawn top-down at fixed
 * offsets: header, route row and shipper and consignee boxes. The goods table takes whatever
 * height remains above a block of fee, collection, comment, maker and signature rows anchored to
 * the page bottom. Field captions and values go through value and cells, which map a key to a
 * print name and occurrence.
 */
#include "WaybillLayout.h"

#include "platform/contracts/CnoteDescription.h"
#include "platform/grid/NumberText.h"
#include "platform/print/PrintFont.h"
#include "platform/security/TrackKey.h"

#include <QPainter>

#include <optional>

namespace {

constexpr double kLine = 50;  // height of a text row
// Horizontal inset of text inside cells and boxes, and the gap between the QR code and the number
// area.
constexpr double kPad = 10;
constexpr double kSign = 110;  // height of the signature row
constexpr double kQrSide = 190;  // the tracking QR code, as high as the number's area

using Labelled = std::pair<QString, QString>;

// Equal cells side by side, each "label：value", with borders.
void paintCells(QPainter& painter, const QRectF& area, const QList<Labelled>& cells)
{
    // Every cell gets an equal share of the width. For example, 1000 wide with 4 cells gives cells
    // at x 0, 250, 500 and 750. An empty list draws nothing.
    const double width = area.width() / cells.size();
    for (int i = 0; i < cells.size(); ++i) {
        const QRectF cell(area.x() + i * width, area.y(), width, area.height());
        painter.drawRect(cell);
        // The text is inset only left and right, so it stays vertically centred in the full row
        // height.
        painter.drawText(cell.adjusted(kPad, 0, -kPad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         cells[i].first + QStringLiteral("：") + cells[i].second);
    }
}

// Column weights of the goods table from the heading lengths, at least 4 characters each.
QList<double> weights(const PrintTable& table)
{
    QList<double> result;
    // Each weight is the trimmed heading length with a floor of 4. "件数" (2 characters) weighs 4,
    // and a 6-character heading weighs 6, so its column is 1.5 times as wide.
    for (int col = 0; col < table.ColumnCount(); ++col)
        result.append(std::max<qsizetype>(4, table.Cell(col, 0).trimmed().size()));
    return result;
}

}  // namespace

// m_goods is built from m_note in the initializer list, so m_note must stay declared before
// m_goods in the header. Without sections, both come from an empty section.
WaybillLayout::WaybillLayout(const PrintDocument& document, Options options)
    : m_note(document.SectionCount() > 0 ? document.Sections().first() : PrintSection()),
      m_goods(GoodsWithTotals(m_note)),
      m_options(std::move(options))
{
    // The barcode carries the trimmed number; the header prints the untrimmed value.
    const QString number = value("number").trimmed();
    m_barcode.Encode(number);
    // An empty address leaves m_track unencoded, and the header then skips the QR code.
    const QString address = trackAddress(m_options, number);
    if (!address.isEmpty())
        m_track.Encode(address);
}

QString WaybillLayout::trackAddress(const Options& options, const QString& number)
{
    // Returns empty without a number or a base, or when the secret is not exactly
    // TrackKey::kSecretBytes long. A secret of the wrong length therefore just drops the QR code.
    if (number.isEmpty() || options.trackBase.isEmpty() || options.trackSecret.size() != TrackKey::kSecretBytes)
        return {};
    return TrackKey::Address(options.trackBase, options.trackSecret, number);
}

QString WaybillLayout::value(const char* key) const
{
    // The key resolves to a printed name plus an occurrence, so a name that appears several times
    // in the section is told apart by its occurrence.
    const CnoteFields::PrintName field = CnoteFields::PrintNameOf(key);
    return m_note.FieldValue(field.name, field.occurrence);
}

QList<Labelled> WaybillLayout::cells(std::initializer_list<const char*> keys) const
{
    QList<Labelled> result;
    for (const char* key : keys)
        result.append({CnoteFields::PrintNameOf(key).name, value(key)});
    return result;
}

PrintTable WaybillLayout::GoodsWithTotals(const PrintSection& section)
{
    // With no "kvGrid" table or no rows at all, returns an empty 0×0 table. paintGoods then draws
    // nothing, and the insured value is left blank.
    const PrintTable* goods = section.Table(QStringLiteral("kvGrid"));
    if (!goods || goods->RowCount() == 0)
        return PrintTable(QStringLiteral("kvGrid"), 0, 0);
    // One row is added below the source rows for the totals. Row 0 is the heading row, and total
    // is the index of the new last row.
    PrintTable table(goods->Name(), goods->ColumnCount(), goods->RowCount() + 1);
    const int total = goods->RowCount();
    for (int col = 0; col < goods->ColumnCount(); ++col) {
        std::optional<double> sum;
        // Column 0 is never totalled because it receives the "合计" label. numbers stays true only
        // while every non-blank body cell parses.
        bool numbers = col > 0;
        for (int row = 0; row < goods->RowCount(); ++row) {
            const QString text = goods->Cell(col, row);
            // Headings are trimmed; body cells are copied unchanged.
            table.SetCell(col, row, row == 0 ? text.trimmed() : text);
            // Blank cells are skipped, so they neither count as numbers nor disqualify the column.
            if (row == 0 || text.trimmed().isEmpty())
                continue;
            const std::optional<double> value = NumberText::Parse(text);
            numbers = numbers && value.has_value();
            // sum stays unset until a number is found, so a column with only blanks gets no total.
            // Cells "3", "" and "2.5" give the total "5.5". Cells "3" and "box" set numbers to
            // false, and the total cell stays empty.
            if (value)
                sum = NumberText::Sum(sum.value_or(0), *value);
        }
        if (numbers && sum)
            table.SetCell(col, total, NumberText::Plain(*sum));
    }
    // Set last, so the label wins even if column 0 had been filled.
    table.SetCell(0, total, QStringLiteral("合计"));
    return table;
}

int WaybillLayout::Paginate(const QSizeF&)
{
    // One page per copy caption, with at least one. With no captions, copies.value(0) is empty and
    // the single page prints without a caption.
    return std::max<int>(1, m_options.copies.size());
}

void WaybillLayout::PaintPage(QPainter& painter, int page, int, const QSizeF& size)
{
    const double w = size.width();
    const double h = size.height();
    // This 3-unit pen draws every border on the page.
    painter.setPen(QPen(Qt::black, 3));
    paintHeader(painter, m_options.copies.value(page), w);

    painter.setFont(PrintFont(30));
    // The route row starts at 200, just below the 190-high number area of the header.
    paintCells(painter, QRectF(0, 200, w, kLine), cells({"startWay", "endWay", "midWay1", "midWay2"}));
    // The parties take four text rows, from 260 to 460.
    paintParties(painter, QRectF(0, 260, w, 4 * kLine));
    // The fee block is anchored to the bottom: six text rows, the signature row and a 20 margin.
    // With h = 1000, feesTop = 1000 − 300 − 110 − 20 = 570, so the goods area runs from 480 with
    // height 70.
    const double feesTop = h - 6 * kLine - kSign - 20;
    paintGoods(painter, QRectF(0, 480, w, feesTop - 480 - 20));

    // The font is reset because paintGoods leaves a smaller or bold font behind.
    painter.setFont(PrintFont(30));
    paintCells(painter, QRectF(0, feesTop, w, kLine), cells({"freight", "directFee", "insuranceFee", "otherFee", "subtotal"}));
    paintCells(painter, QRectF(0, feesTop + kLine, w, kLine), cells({"cash", "owed", "onCollection", "rebate", "rebatePaid"}));
    // The collection block spans two rows, from feesTop + 2·kLine to feesTop + 4·kLine.
    paintCollection(painter, QRectF(0, feesTop + 2 * kLine, w, 2 * kLine));
    paintCells(painter, QRectF(0, feesTop + 4 * kLine, w, kLine), cells({"comments"}));
    paintCells(painter, QRectF(0, feesTop + 5 * kLine, w, kLine), cells({"maker", "makeDate", "acceptor", "cashier"}));
    paintSignatures(painter, QRectF(0, feesTop + 6 * kLine, w, kSign));
}

void WaybillLayout::paintCollection(QPainter& painter, const QRectF& area) const
{
    // The left half holds two rows of cells; the right half holds the two rows of ticks.
    const double half = area.width() / 2;
    paintCells(painter, QRectF(area.x(), area.y(), half, kLine), cells({"collectGoods", "collectFreight"}));
    // The insured value is read from the totals row, so it shows only when that column summed as
    // numbers. With an empty goods table it is blank.
    paintCells(painter, QRectF(area.x(), area.y() + kLine, half, kLine),
               {{QStringLiteral("货物保价"), m_goods.RowCount() ? m_goods.Cell(insuredColumn(), m_goods.RowCount() - 1) : QString()},
                cells({"deliveryCopies"}).first()});
    const QRectF ticks(area.x() + half, area.y(), half, area.height());
    painter.drawRect(ticks);
    // Each row is a caption followed by the keys of its two check boxes.
    const char* rows[][3] = {{"提货方式", "selfCollect", "direct"}, {"回单", "signedReceipt", "receipt"}};
    for (int row = 0; row < 2; ++row) {
        const QRectF line(ticks.x() + kPad, ticks.y() + row * kLine, ticks.width() - 2 * kPad, kLine);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(rows[row][0]) + QStringLiteral("："));
        for (int choice = 0; choice < 2; ++choice)
            paintTick(painter, QPointF(line.x() + 180 + choice * 250, line.center().y()), rows[row][1 + choice]);
    }
}

void WaybillLayout::paintTick(QPainter& painter, const QPointF& at, const char* key) const
{
    const QString caption = CnoteFields::PrintNameOf(key).name;
    // The 26×26 box is centred vertically on at.
    const QRectF box(at.x(), at.y() - 13, 26, 26);
    painter.drawRect(box);
    // Any non-blank value counts as checked.
    if (!value(key).trimmed().isEmpty())
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("√"));
    // The caption starts 8 to the right of the box, in a 200-wide slot.
    painter.drawText(QRectF(box.right() + 8, at.y() - kLine / 2, 200, kLine), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void WaybillLayout::paintSignatures(QPainter& painter, const QRectF& area) const
{
    // The shipper gets one third of the width and the consignee the other two thirds.
    const double third = area.width() / 3;
    const QRectF shipper(area.x(), area.y(), third, area.height());
    const QRectF consignee(shipper.right(), area.y(), area.width() - third, area.height());
    painter.drawRect(shipper);
    painter.drawRect(consignee);
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    painter.drawText(shipper.adjusted(kPad, kPad, -kPad, 0), topLeft, QStringLiteral("托运人签字："));
    painter.drawText(consignee.adjusted(kPad, kPad, -kPad, 0), topLeft, QStringLiteral("收货人签字："));
    // The lower half of the consignee box is split into three equal parts. The date part is a
    // blank form to fill in by hand.
    const QRectF lower = consignee.adjusted(kPad, kSign / 2, -kPad, 0);
    const double part = lower.width() / 3;
    const QString parts[] = {QStringLiteral("签收人：") + value("signer"), QStringLiteral("证件号：") + value("signerId"),
                             QStringLiteral("日期：    年   月   日")};
    for (int i = 0; i < 3; ++i)
        painter.drawText(QRectF(lower.x() + i * part, lower.y(), part, kSign / 2), Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
}

int WaybillLayout::insuredColumn() const
{
    for (int col = 0; col < m_goods.ColumnCount(); ++col) {
        // This is a prefix match, and the leftmost matching heading wins.
        if (m_goods.Cell(col, 0).startsWith(QStringLiteral("货物保价")))
            return col;
    }
    return -1;
}

void WaybillLayout::paintHeader(QPainter& painter, const QString& copy, double width) const
{
    painter.setFont(PrintFont(30));
    // The copy caption, phone and note date are stacked at the left, at y 0, 60 and 120. The
    // company name and title are centred across the full width.
    painter.drawText(QRectF(0, 0, width * 0.3, 45), Qt::AlignLeft | Qt::AlignVCenter, copy);
    painter.drawText(QRectF(0, 60, width * 0.3, 45), Qt::AlignLeft | Qt::AlignVCenter,
                     m_options.phone.isEmpty() ? QString() : QStringLiteral("电话：") + m_options.phone);
    painter.drawText(QRectF(0, 120, width * 0.4, 45), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("托运日期：") + value("noteDate"));
    painter.setFont(PrintFont(40, true));
    painter.drawText(QRectF(0, 0, width, 50), Qt::AlignCenter, m_options.company);
    painter.setFont(PrintFont(80, true));
    painter.drawText(QRectF(0, 55, width, 110), Qt::AlignCenter, QStringLiteral("托运单"));

    // The printed number is the untrimmed field value.
    const QString number = value("number");
    // The barcode width is 3.5 per module with a floor of 400. For example, 100 modules give 400
    // and 150 modules give 525. An empty barcode gives 0.
    const double barWidth = m_barcode.IsEmpty() ? 0 : std::max(400.0, m_barcode.Modules() * 3.5);
    // The number area is right-aligned, at least 450 wide and 190 high. The QR code goes to its
    // left.
    const QRectF numberArea(width - std::max(barWidth, 450.0), 0, std::max(barWidth, 450.0), 190);
    if (!m_barcode.IsEmpty())
        m_barcode.Paint(painter, QRectF(numberArea.right() - barWidth, 5, barWidth, 130));
    if (!m_track.IsEmpty())
        m_track.Paint(painter, QRectF(numberArea.x() - kQrSide - kPad, 0, kQrSide, kQrSide));
    painter.setFont(PrintFont(34, true));
    painter.drawText(QRectF(numberArea.x(), 140, numberArea.width(), 50), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("No. ") + number);
}

void WaybillLayout::paintParties(QPainter& painter, const QRectF& area) const
{
    const double half = area.width() / 2;
    // Each party caption is painted in a narrow vertical strip at the box's left.
    const char* captions[] = {"托运人", "收货人"};
    const char* keys[][4] = {{"fromName", "fromAddr", "fromContact", "fromPhone"}, {"toName", "toAddr", "toContact", "toPhone"}};
    for (int party = 0; party < 2; ++party) {
        const QRectF box(area.x() + party * half, area.y(), half, area.height());
        // A 60-wide label strip is separated from the field lines by a vertical rule.
        const QRectF label(box.x(), box.y(), 60, box.height());
        painter.drawRect(box);
        painter.drawLine(label.topRight(), label.bottomRight());
        painter.setFont(PrintFont(32, true));
        const QString caption = QString::fromUtf8(captions[party]);
        // Splitting on an empty string with SkipEmptyParts yields single characters. Joining them
        // with newlines stacks the caption vertically, so "托运人" becomes three lines.
        painter.drawText(label, Qt::AlignCenter, caption.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n')));
        painter.setFont(PrintFont(30));
        for (int line = 0; line < 4; ++line) {
            const char* key = keys[party][line];
            // Four rows of kLine fill the 4·kLine box, each "caption：value" to the right of the
            // label strip.
            painter.drawText(QRectF(label.right() + kPad, box.y() + line * kLine, half - label.width() - 2 * kPad, kLine),
                             Qt::AlignLeft | Qt::AlignVCenter, CnoteFields::PrintNameOf(key).name + QStringLiteral("：") + value(key));
        }
    }
}

void WaybillLayout::paintGoods(QPainter& painter, const QRectF& area) const
{
    // An empty goods table leaves the area blank.
    if (m_goods.RowCount() == 0)
        return;
    const QList<double> weight = weights(m_goods);
    double total = 0;
    for (double w : weight)
        total += w;
    // Rows shrink to fit every row in the area, up to kLine. A 200-high area gives 40 per row with
    // 5 rows, and 50 with 3 rows.
    const double rowHeight = std::min(kLine, area.height() / m_goods.RowCount());
    // The font is 60% of the row height, capped at 30. A 40 row gives 24.
    painter.setFont(PrintFont(int(std::min(30.0, rowHeight * 0.6))));
    for (int row = 0; row < m_goods.RowCount(); ++row) {
        // The heading row and the totals row are bold.
        const bool emphasis = row == 0 || row == m_goods.RowCount() - 1;
        QFont font = painter.font();
        font.setBold(emphasis);
        painter.setFont(font);
        double x = area.x();
        for (int col = 0; col < m_goods.ColumnCount(); ++col) {
            // Column widths follow the weights. Each cell starts where the previous one ended, so
            // the row spans the area without gaps.
            const QRectF cell(x, area.y() + row * rowHeight, area.width() * weight[col] / total, rowHeight);
            painter.drawRect(cell);
            // Headings are centred, numeric body cells right-aligned and other text left-aligned.
            const bool number = row > 0 && NumberText::Parse(m_goods.Cell(col, row)).has_value();
            painter.drawText(cell.adjusted(kPad / 2, 0, -kPad / 2, 0),
                             (row == 0 ? Qt::AlignHCenter : number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             m_goods.Cell(col, row));
            x = cell.right();
        }
    }
}
