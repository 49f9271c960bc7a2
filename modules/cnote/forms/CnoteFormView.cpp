/*
 * Builds every control of the consignment-note form at fixed design-pixel positions. Each control
 * goes into a ProportionalLayout and into a creation-order list, and each entry box is also kept
 * in m_boxes under its field index. The constructor runs the build steps top to bottom: header,
 * route and party frames with the goods grid, money frames, footer, then the boxes of later
 * fields. After construction, ApplySettings sets up the lookup, date and number boxes, SetupGrid
 * prepares the goods columns, and Relayout rescales every recorded rectangle to the form's current
 * size. SetEditable and ClearForm act on the boxes, check boxes, goods grid and labels together.
 */
#include "CnoteFormView.h"

#include "CnoteGoodsLines.h"
#include "CnoteStateStrip.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridCodes.h"
#include "platform/layout/mPub.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

using namespace CnoteFields;

namespace {

// Row pitch is two pixels more than the box height, so stacked boxes in a frame keep a two-pixel
// gap.
constexpr int kRow = 29;       // row pitch inside a frame
constexpr int kBoxHeight = 27;
constexpr int kFrameTop = 22;  // first row below a frame's caption
// Split on '|', this gives the eight goods columns: line number, then seven goods fields. The
// trailing spaces widen what FitGridHeadings measures, and SetupGrid relies on column 1 and column
// 3 being the text columns.
const QString kHeading = QStringLiteral("行号|货物名称           |件数        |包装         |托运人确定重量(公斤)|长*宽*高=体积(m3)|货物保价(元)  |计费重量(元)  ");
const QString kInvalid = QStringLiteral("输入有误，请重新输入！");

// A box caption padded with spaces, so that the boxes of a frame line up.
QString padded(int box, int spaces)
{
    // The pad spaces stretch short captions so that boxes stacked in one frame line up.
    return QString::fromUtf8(OfBox(box).caption) + QString(spaces, QLatin1Char(' '));
}

// Splits a frame's inner width, less 6 pixels each side and 8 between columns, into equal columns.
// Example: frameWidth 258 and 2 columns give width (258-12-8)/2 = 119, so column 1 of row 2 sits
// at x 6+127 = 133, y 22+58 = 80, size 119x27.
QRect frameRow(int column, int row, int columns, int frameWidth)
{
    const int width = (frameWidth - 12 - (columns - 1) * 8) / columns;
    return {6 + column * (width + 8), kFrameTop + row * kRow, width, kBoxHeight};
}

}  // namespace

// The build order fixes the order of Controls() and of the layout entries. Each frame is created
// before the boxes that take it as parent.
CnoteFormView::CnoteFormView(QWidget* form) : m_form(form), m_layout(QSize(kDesignWidth, kDesignHeight))
{
    buildHeader();
    buildParties();
    buildMoney();
    buildFooter();
    buildExtras();
}

// Every control passes through here, so Relayout moves it and Controls() lists it. For a box
// inside a frame, rect is relative to that frame.
void CnoteFormView::place(QWidget* control, const QRect& rect)
{
    m_layout.Add(control, rect);
    m_controls.append(control);
}

// Registers the box under its field index in m_boxes, so a second call with the same index
// replaces the earlier pointer. The index is set both as a widget property and through SetIndex.
kvTxt_S* CnoteFormView::addBox(QWidget* parent, int index, const QRect& rect, int pad)
{
    const QString caption = padded(index, pad);
    auto* box = new kvTxt_S(parent);
    box->setObjectName(QStringLiteral("kvtxt"));
    box->setProperty(mPub::ControlIndexProperty, index);
    box->SetIndex(index);
    box->SetCaption(caption);
    m_boxes[index] = box;
    place(box, rect);
    return box;
}

QGroupBox* CnoteFormView::addFrame(const QString& caption, const QRect& rect)
{
    auto* frame = new QGroupBox(caption, m_form);
    place(frame, rect);
    return frame;
}

QCheckBox* CnoteFormView::addCheck(QWidget* parent, const QString& caption, const QRect& rect)
{
    auto* check = new QCheckBox(caption, parent);
    place(check, rect);
    return check;
}

QLabel* CnoteFormView::addLabel(const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, m_form);
    place(label, rect);
    return label;
}

void CnoteFormView::buildHeader()
{
    // The caption font is the label's own font, scaled by 1.6 and made bold.
    m_caption = addLabel(QStringLiteral("托运单"), {254, 4, 300, 32});
    m_caption->setObjectName(QStringLiteral("lbl_Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont big = m_caption->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_caption->setFont(big);
    m_record = addLabel(QStringLiteral("记录：0/0"), {640, 8, 160, 24});
    m_record->setObjectName(QStringLiteral("lblRecord"));
    m_record->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The audit and filter marks start hidden; ClearForm hides the audit mark again.
    m_audited = addLabel(QStringLiteral("已审核"), {8, 8, 70, 24});
    m_audited->setObjectName(QStringLiteral("Lab_Succeed"));
    m_audited->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    m_filtering = addLabel(QStringLiteral("过滤中"), {84, 8, 70, 24});
    m_filtering->setObjectName(QStringLiteral("LabFilter"));
    m_filtering->setStyleSheet(QStringLiteral("color: #1565c0; font-weight: bold;"));
    m_audited->hide();
    m_filtering->hide();

    addBox(m_form, Number, {8, 40, 250, kBoxHeight});
    addBox(m_form, NoteDate, {270, 40, 180, kBoxHeight});
    m_states = new CnoteStateStrip(m_form);
    place(m_states, {456, 40, 230, kBoxHeight});
    m_chk = addCheck(m_form, QStringLiteral("引用数据(&H)"), {690, 42, 115, 24});
    m_chk->setObjectName(QStringLiteral("Chk"));
}

void CnoteFormView::buildParties()
{
    // Start and end take full rows; the two intermediate stops share row 2 as two half-width
    // columns.
    QGroupBox* route = addFrame(QStringLiteral(" 托运路线"), {8, 72, 258, 112});
    addBox(route, StartWay, frameRow(0, 0, 1, 258), 2);
    addBox(route, EndWay, frameRow(0, 1, 1, 258), 2);
    addBox(route, MidWay1, frameRow(0, 2, 2, 258), 2);
    addBox(route, MidWay2, frameRow(1, 2, 2, 258));

    // Shipper and consignee frames share one layout and differ only in x and in their four field
    // indices.
    const struct {
        const char* caption;
        int x;
        int name, addr, lxr, phone;
    } parties[] = {
        {"托运人", 272, FromName, FromAddr, FromLxr, FromPhone},
        {"收货人", 540, ToName, ToAddr, ToLxr, ToPhone},
    };
    for (const auto& p : parties) {
        QGroupBox* frame = addFrame(QString::fromUtf8(p.caption), {p.x, 72, 262, 112});
        addBox(frame, p.name, frameRow(0, 0, 1, 262), 2);
        addBox(frame, p.addr, frameRow(0, 1, 1, 262), 2);
        addBox(frame, p.lxr, frameRow(0, 2, 2, 262));
        addBox(frame, p.phone, frameRow(1, 2, 2, 262));
    }

    // CnoteGoodsLines takes the grid as its QObject parent and installs its key filter on the grid
    // body.
    m_grid = new FlexGrid(m_form);
    m_grid->setObjectName(QStringLiteral("kvGrid"));
    m_grid->setProperty(mPub::ControlTypeProperty, QStringLiteral("kvGrid"));
    m_goods = new CnoteGoodsLines(m_grid);
    place(m_grid, {8, 190, 796, 132});
}

void CnoteFormView::buildMoney()
{
    // Each pair is a field index and the number of spaces padded after its caption.
    const struct {
        const char* caption;
        int x, width;
        QList<std::pair<int, int>> boxes;  // box, spaces after the caption
    } frames[] = {
        {"收入项目", 8, 150, {{Freight, 2}, {DirectFee, 0}, {InsuranceFee, 0}, {OtherFee, 2}, {Subtotal, 2}}},
        {"付款方式", 162, 170, {{Cash, 4}, {Owed, 4}, {OnCollection, 4}, {Rebate, 4}, {RebatePaid, 0}}},
    };
    for (const auto& f : frames) {
        QGroupBox* frame = addFrame(QString::fromUtf8(f.caption), {f.x, 328, f.width, 170});
        // One full-width column per frame. Row 4 lands at y 22+116 = 138 and ends at 165, inside
        // the 170-pixel frame.
        for (int row = 0; row < f.boxes.size(); ++row)
            addBox(frame, f.boxes[row].first, frameRow(0, row, 1, f.width), f.boxes[row].second);
    }

    QGroupBox* collection = addFrame(QStringLiteral("提货方式"), {336, 328, 92, 170});
    // Check boxes sit 8 pixels lower than box rows. Their index property matches their slot in
    // m_chkTH.
    for (int i = 0; i < kCheckCount; ++i) {
        m_chkTH[i] = addCheck(collection, QString::fromUtf8(kChecks[i].caption), {10, kFrameTop + i * kRow + 8, 76, 24});
        m_chkTH[i]->setObjectName(QStringLiteral("chkTH"));
        m_chkTH[i]->setProperty(mPub::ControlIndexProperty, i);
    }

    QGroupBox* other = addFrame(QStringLiteral("其它"), {432, 328, 372, 170});
    const std::pair<int, int> boxes[] = {
        {CollectFreight, 0}, {CollectGoods, 0}, {DeliveryCopies, 4}, {InvoiceCopies, 0}, {Signer, 6}, {SignerId, 4},
    };
    // Six boxes in two columns of three: column i/3, row i%3. Example: i = 4 (Signer) is column 1,
    // row 1, width (372-12-8)/2 = 176.
    for (int i = 0; i < 6; ++i)
        addBox(other, boxes[i].first, frameRow(i / 3, i % 3, 2, 372), boxes[i].second);
}

void CnoteFormView::buildFooter()
{
    addBox(m_form, Comments, {8, 504, 396, kBoxHeight});
    addBox(m_form, Warehouse, {410, 504, 128, kBoxHeight});
    addBox(m_form, Acceptor, {542, 504, 128, kBoxHeight});
    addBox(m_form, Cashier, {674, 504, 130, kBoxHeight});
    addBox(m_form, MakeDate, {8, 536, 196, kBoxHeight});
    addBox(m_form, Maker, {208, 536, 196, kBoxHeight});
    addBox(m_form, AuditDate, {410, 536, 196, kBoxHeight});
    addBox(m_form, Auditor, {610, 536, 194, kBoxHeight});
}

void CnoteFormView::buildExtras()
{
    // Example: (809 - 16 - 8) / 3 = 261 pixels per box.
    const int width = (kDesignWidth - 16 - (kExtrasPerRow - 1) * 4) / kExtrasPerRow;
    // Does nothing when kBoxCount equals kDesignedBoxes. Otherwise slot 4 goes to column 1, row 1:
    // x 8+265 = 273, y 568+29 = 597.
    for (int box = kDesignedBoxes; box < kBoxCount; ++box) {
        const int slot = box - kDesignedBoxes;
        addBox(m_form, box, {8 + slot % kExtrasPerRow * (width + 4), 568 + slot / kExtrasPerRow * kExtraRowHeight, width, kBoxHeight});
    }
}

void CnoteFormView::ApplySettings()
{
    const struct {
        int box;
        const char* helpCode;
    } lookups[] = {{StartWay, "gy_cnote_fz"}, {EndWay, "gy_cnote_dz"}};
    // Route boxes look their values up in the note table's own column, so that column serves as
    // both code and name field.
    for (const auto& l : lookups) {
        kvTxt_S* box = m_boxes[l.box];
        const QString column = QString::fromLatin1(OfBox(l.box).column);
        // Captions are trimmed so the pad spaces do not reach the error message.
        box->SetErrorText(kInvalid + box->Caption().trimmed());
        box->SetCodeField(column);
        box->SetNameField(column);
        box->SetLookupSql(QStringLiteral("Select %1,'' From cnote  where %1='@'").arg(column));
        box->SetHelpCode(QString::fromUtf8(l.helpCode));
        box->SetKindSetting(0);
        box->SetHelpEnabled(true);
        box->SetCheckOnLeave(true);
        box->SetDataKind(1);
        box->SetInputMode(1);
    }
    // The shipper box gets help and a check on leave, but no lookup SQL or help code here.
    kvTxt_S* shipper = m_boxes[FromName];
    shipper->SetErrorText(kInvalid + shipper->Caption().trimmed());
    shipper->SetKindSetting(2);
    shipper->SetHelpEnabled(true);
    shipper->SetCheckOnLeave(true);
    shipper->SetDataKind(1);
    shipper->SetInputMode(1);

    kvTxt_S* date = m_boxes[NoteDate];
    date->SetHelpEnabled(true);
    date->SetCheckOnLeave(true);
    date->SetKindSetting(1);
    date->SetDataKind(2);
    date->SetInputMode(7);

    // Amounts are number boxes: a text that is not a plain number (such as "1,200") marks the box
    // invalid instead of being stored as some other amount.
    for (int index = 0; index < kBoxCount; ++index) {
        // Only money, subtotal and count boxes are switched to number entry; the rest keep their
        // settings.
        if (!IsNumberBox(index))
            continue;
        m_boxes[index]->SetDataKind(3);
        m_boxes[index]->SetInputMode(1);
        m_boxes[index]->SetErrorText(kInvalid + m_boxes[index]->Caption().trimmed());
    }
}

void CnoteFormView::SetupGrid()
{
    // Redraw is off while the format and widths change, and back on at the end.
    m_grid->SetRedraw(false);
    GridModel& grid = m_grid->Grid();
    grid.SetFormatString(kHeading);
    for (int col = 0; col < grid.Cols(); ++col)
        grid.SetColWidth(col, 0);
    FitGridHeadings();
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    for (int col = 0; col < grid.Cols(); ++col) {
        grid.ResetColumn(col);
        const bool text = col == 1 || col == 3;
        // Column 0 holds line numbers and is read-only; columns 1 and 3 take text; every other
        // column takes numbers.
        grid.SetColKind(col, col == 0 ? GridCodes::KindReadOnly : text ? GridCodes::KindText : GridCodes::KindNumber);
    }
    m_grid->SetRedraw(true);
}

void CnoteFormView::FitGridHeadings()
{
    GridModel& grid = m_grid->Grid();
    const QStringList headings = kHeading.split(QLatin1Char('|'));
    const QFontMetrics metrics(m_grid->font());
    // Stops at whichever is shorter, the headings or the grid's columns. A width is only raised,
    // never lowered, via std::max with the current width.
    for (int col = 0; col < std::min<int>(headings.size(), grid.Cols()); ++col)
        grid.SetColWidth(col, std::max(grid.ColWidth(col), (metrics.horizontalAdvance(headings[col]) + 20) * 15));
}

void CnoteFormView::SetGridRows(int lines)
{
    GridModel& grid = m_grid->Grid();
    // lines counts goods lines below the heading row; 0 leaves only the heading.
    grid.SetRows(grid.FixedRows() + lines);
}

void CnoteFormView::ScaleGridColumns(double ratio)
{
    GridModel& grid = m_grid->Grid();
    // Example: ratio 1.25 turns a width of 1200 into 1500, rounded to whole units.
    for (int col = 0; col < grid.Cols(); ++col)
        grid.SetColWidth(col, qRound(grid.ColWidth(col) * ratio));
}

void CnoteFormView::SetEditable(bool editable)
{
    // The four making and audit boxes are disabled after the unlock loop, so they stay disabled in
    // both modes.
    for (kvTxt_S* box : m_boxes)
        box->SetLocked(!editable);
    for (QCheckBox* check : m_chkTH)
        check->setEnabled(editable);
    // Unlocking the goods grid also appends its empty spare line.
    m_goods->SetEditable(editable);
    for (int index : {Auditor, AuditDate, Maker, MakeDate})
        m_boxes[index]->setEnabled(false);
    // The 引用数据 check works the opposite way: usable only while the form is locked.
    m_chk->setEnabled(!editable);
}

bool CnoteFormView::Editable() const
{
    // Editability is read back from the goods grid, not from the boxes.
    return m_goods->Editable();
}

void CnoteFormView::ClearGrid()
{
    // Drops every goods line, the spare empty line included.
    m_grid->Grid().SetRows(m_grid->Grid().FixedRows());
}

void CnoteFormView::ClearForm()
{
    // With 引用数据 ticked, every box except the number and all goods lines are kept for the next
    // note.
    if (m_chk->isChecked()) {
        m_boxes[Number]->Clear();
    } else {
        for (kvTxt_S* box : m_boxes)
            box->Clear();
        ClearGrid();
    }
    // The record counter and state strip reset in both branches.
    m_record->setText(QStringLiteral("记录：0/0"));
    m_audited->hide();
    m_states->Clear();
}

void CnoteFormView::Relayout(const QSize& size)
{
    // Applies the design-to-size proportions to every control placed.
    m_layout.Apply(size);
}
