/*
 * Steps focus through the form's controls with Enter in a fixed filling order. The order is built
 * from kOrder, with markers expanded to the grid body and the check boxes, plus any later field
 * boxes, and also used as the Tab order. An application-wide event filter sees key presses in any
 * control of the form. Enter moves forward, Shift+Enter moves back, and Ctrl+Enter leaves the
 * goods grid for the freight box. Inside an editable grid, Enter walks the cells first, and a box
 * with invalid text holds focus. focusChanged remembers the last control in the order, which
 * FocusTarget returns.
 */
#include "CnoteKeyboard.h"

#include "CnoteFormView.h"
#include "CnoteGoodsLines.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolTip>

using namespace CnoteFields;

namespace {

constexpr int kFirstGoodsColumn = 1;  // column 0 numbers the lines

// The boxes in filling order; kGrid and kCheckBoxes mark where the goods grid and the check boxes go.
constexpr int kGrid = -1;
constexpr int kCheckBoxes = -2;
// Boxes not listed here, such as Subtotal and the making and audit boxes, are outside the Enter
// walk.
constexpr int kOrder[] = {
    Number,    NoteDate, StartWay, EndWay,    MidWay1,   MidWay2,        FromName,       FromAddr,       FromLxr,
    FromPhone, ToName,   ToAddr,   ToLxr,     ToPhone,   kGrid,          Freight,        DirectFee,      InsuranceFee,
    OtherFee,  Cash,     Owed,     OnCollection, Rebate, RebatePaid,     kCheckBoxes,        CollectFreight, CollectGoods,
    DeliveryCopies, InvoiceCopies, Signer, SignerId, Warehouse, Acceptor, Cashier,       Comments,
};

bool isEnter(const QKeyEvent& key)
{
    // Both the main Return key and the keypad Enter count.
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

CnoteKeyboard::CnoteKeyboard(QWidget* form, CnoteFormView& view) : QObject(form), m_form(form), m_view(view)
{
    for (int entry : kOrder) {
        if (entry == kGrid) {
            m_order << view.Grid()->Body();
        } else if (entry == kCheckBoxes) {
            for (int i = 0; i < kCheckCount; ++i)
                m_order << view.Collection(i);
        } else {
            m_order << view.Box(entry);
        }
    }
    // Boxes of later fields follow the designed ones in index order.
    for (int box = CnoteFormView::kDesignedBoxes; box < kBoxCount; ++box)
        m_order << view.Box(box);
    // Tab follows the same order as Enter.
    for (int i = 1; i < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i - 1], m_order[i]);
    // Filtering at application level catches keys sent to child widgets inside boxes and the grid.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving outside the order leaves m_last unchanged.
        if (now && position(now) >= 0)
            m_last = now;
    });
}

int CnoteKeyboard::position(const QWidget* widget) const
{
    for (int i = 0; i < m_order.size(); ++i) {
        // An ancestor match maps an inner editor to its box or the grid body. The first match in
        // order wins.
        if (m_order[i] == widget || m_order[i]->isAncestorOf(widget))
            return i;
    }
    return -1;
}

QWidget* CnoteKeyboard::Next(const QWidget* widget, bool back) const
{
    const int from = position(widget);
    if (from < 0)
        return nullptr;
    // Skips disabled or hidden controls. Returns nullptr past either end; there is no wrap-around.
    for (int i = from + (back ? -1 : 1); i >= 0 && i < m_order.size(); i += back ? -1 : 1) {
        QWidget* candidate = m_order[i];
        if (candidate->isEnabled() && candidate->isVisibleTo(m_form))
            return candidate;
    }
    return nullptr;
}

void CnoteKeyboard::Focus(QWidget* control)
{
    if (!control)
        return;
    // Entering an editable grid always starts at the first goods line, column 1.
    if (control == m_view.Grid()->Body() && m_view.GoodsLines()->Editable()) {
        FlexGrid* grid = m_view.Grid();
        grid->SetRow(grid->Grid().FixedRows());
        grid->SetCol(kFirstGoodsColumn);
    }
    // Remembers the focus proxy when there is one, since that is what focusChanged reports.
    m_last = control->focusProxy() ? control->focusProxy() : control;
    control->setFocus(Qt::OtherFocusReason);
}

QWidget* CnoteKeyboard::FocusTarget() const
{
    if (m_last && m_last->isEnabled() && m_last->isVisibleTo(m_form))
        return m_last;
    // With no usable remembered control, the waybill number's editor is the target.
    return m_view.Box(Number)->Editor();
}

bool CnoteKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets every event through untouched.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Only the control that has the key first: the same event passes its parents afterwards.
    if (!m_form->isAncestorOf(widget) || widget->focusProxy() || qobject_cast<kvTxt_S*>(widget))
        return false;
    return onKey(widget, *static_cast<QKeyEvent*>(event));
}

bool CnoteKeyboard::onKey(QWidget* focus, const QKeyEvent& key)
{
    if (!isEnter(key))
        return false;
    // The keypad flag is dropped so keypad Enter matches plain Enter.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool grid = inGrid(focus);
    if (grid && modifiers == Qt::ControlModifier) {
        Focus(m_view.Box(Freight));
        return true;
    }
    // Other modifier combinations are left to the control.
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const bool back = modifiers == Qt::ShiftModifier;
    if (grid && !back && walkGrid())
        return true;
    // The focused widget is a box's inner editor; an invalid entry keeps focus and consumes the
    // key.
    if (auto* box = qobject_cast<kvTxt_S*>(focus->parentWidget()); box && !passes(box))
        return true;
    // Keys in controls outside the order go on as usual.
    if (position(focus) < 0)
        return false;
    // At either end the key is still consumed, and focus stays.
    if (QWidget* next = Next(focus, back))
        Focus(next);
    return true;
}

bool CnoteKeyboard::inGrid(const QWidget* widget) const
{
    return m_view.Grid()->Body() == widget || m_view.Grid()->Body()->isAncestorOf(widget);
}

bool CnoteKeyboard::walkGrid()
{
    if (!m_view.GoodsLines()->Editable())
        return false;
    FlexGrid* grid = m_view.Grid();
    const int row = grid->Row();
    const int col = grid->Col();
    // Closing the cell editor commits its text first; a filled last line then gets its new line.
    grid->Body()->setFocus(Qt::OtherFocusReason);
    const GridModel& model = grid->Grid();
    // Example: with 8 columns, Enter in column 7 goes to column 1 of the next row. Enter in column
    // 0 goes to column 1 of the same row.
    const bool lineEnd = col + 1 >= model.Cols();
    const int nextRow = lineEnd ? row + 1 : row;
    // Past the last line, false hands Enter to the normal order, so focus leaves the grid.
    if (nextRow >= model.Rows())
        return false;
    grid->Body()->setCurrentIndex(model.index(nextRow, lineEnd ? kFirstGoodsColumn : std::max(col + 1, kFirstGoodsColumn)));
    return true;
}

bool CnoteKeyboard::passes(kvTxt_S* box) const
{
    // An inactive box, or one whose text is valid, lets focus move.
    if (!box->Active() || box->Valid())
        return true;
    // The error shows as a tooltip just below the editor.
    QToolTip::showText(box->Editor()->mapToGlobal(QPoint(0, box->Editor()->height())), box->ShownError(), box->Editor());
    return false;
}
