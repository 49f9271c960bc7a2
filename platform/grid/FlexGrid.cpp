/*
 * Renders a GridModel through four QTableViews that share the one model: a corner for the fixed
 * rows over the frozen columns, a top strip for the fixed rows, a left strip for the frozen
 * columns, and the scrolling body. Each view hides the rows and columns that belong to another
 * view. syncLayout pushes widths, heights, hidden flags and spans from the model whenever the
 * model announces LayoutChanged. placeViews and placeHeaders then size the strips from the fixed
 * extents and the body viewport, while scroll bar connections keep the strips aligned with the
 * body. Mouse presses on every viewport pass through eventFilter, which raises MouseDown and
 * drives the explorer-bar sort and column move.
 */
#include "FlexGrid.h"

#include "GridCodes.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include <utility>

namespace {

int pixels(int twips)
{
    return Twips::ToPixels(twips);
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    // Bits 1, 2 and 4 stand for Shift, Ctrl and Alt, so Ctrl+Alt gives 6.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QWidget(parent)
    , m_model(new GridModel(this))
    , m_corner(makeView(false))
    , m_top(makeView(false))
    , m_left(makeView(false))
    , m_body(makeView(true))
{
    // The left strip shares the body's selection model, so a selected row highlights in both; it
    // also takes the body's edit triggers.
    m_left->setSelectionModel(m_body->selectionModel());
    m_left->setEditTriggers(m_body->editTriggers());
    setFocusProxy(m_body);
    // Horizontal scrolling flows from the body to the top strip only. Vertical scrolling flows
    // both ways between the body and the left strip, so scrolling the left strip moves the body.
    connect(m_body->horizontalScrollBar(), &QScrollBar::valueChanged, m_top->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_body->verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_left->verticalScrollBar(), &QScrollBar::valueChanged, m_body->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_body->verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::AfterScroll);
    // A change of the body's scroll range can come with a change of its viewport size, so the
    // views are placed again.
    connect(m_body->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FlexGrid::placeViews);
    connect(m_body->verticalScrollBar(), &QScrollBar::rangeChanged, this, &FlexGrid::placeViews);
    connect(m_body, &QTableView::doubleClicked, this, &FlexGrid::DblClick);
    connect(m_left, &QTableView::doubleClicked, this, &FlexGrid::DblClick);
    connect(m_model, &GridModel::LayoutChanged, this, &FlexGrid::syncLayout);
    // Applies the model's initial layout before the first show.
    syncLayout();
}

QTableView* FlexGrid::makeView(bool scrolling)
{
    auto* view = new QTableView(this);
    view->setModel(m_model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // A minimum section size of 1 lets rows and columns of a single pixel be set; zero-width
    // columns are hidden instead.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Every viewport reports to eventFilter, which handles body resizes, heading clicks and mouse
    // presses for MouseDown.
    view->viewport()->installEventFilter(this);
    if (!scrolling) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The strips never take focus or show scroll bars; they follow the body.
        view->setFocusPolicy(Qt::NoFocus);
    }
    return view;
}

int FlexGrid::frozenEnd() const
{
    // Returns one past the last left-side column, clamped to the column count: 1 fixed plus 2
    // frozen columns of 10 gives 3, and of 2 columns gives 2.
    return std::min(m_model->FixedCols() + m_model->FrozenCols(), m_model->Cols());
}

void FlexGrid::syncLayout()
{
    const GridModel& grid = *m_model;
    const int fixedRows = std::min(grid.FixedRows(), grid.Rows());
    const int frozen = frozenEnd();
    // The height of the first scrolling row becomes every view's default section size; with no
    // scrolling rows, the model's default height is used.
    const int usualHeight = grid.Rows() > fixedRows ? grid.RowHeight(fixedRows) : grid.DefaultRowHeight();
    const QList<QTableView*> views{m_corner, m_top, m_left, m_body};
    for (QTableView* view : views) {
        const bool leftSide = view == m_corner || view == m_left;
        for (int col = 0; col < grid.Cols(); ++col) {
            // A column appears only in the views of its side: corner and left for indexes below
            // frozenEnd, top and body for the rest. Hidden or zero-width columns appear nowhere.
            // For example, with frozenEnd 2, column 1 shows in corner and left, and column 3 shows
            // in top and body.
            const bool shown = !grid.ColHidden(col) && grid.ColWidth(col) > 0 && (col < frozen) == leftSide;
            view->setColumnHidden(col, !shown);
            if (shown)
                view->setColumnWidth(col, pixels(grid.ColWidth(col)));
        }
        // Section sizes never go below one pixel, matching the minimum section size set in
        // makeView.
        view->verticalHeader()->setDefaultSectionSize(std::max(pixels(usualHeight), 1));
        // Spans are rebuilt from scratch below from the current merged ranges.
        view->clearSpans();
    }
    for (int row = 0; row < grid.Rows(); ++row) {
        const bool hidden = grid.RowHidden(row);
        const int height = grid.RowHeight(row);
        for (QTableView* view : views) {
            const bool scrolling = view == m_left || view == m_body;
            // Fixed rows are hidden in the left strip and the body, which show only the scrolling
            // rows; the corner and top strip keep them and are cut to the fixed rows' height by
            // placeViews.
            const bool hide = hidden || (scrolling && row < fixedRows);
            if (view->isRowHidden(row) != hide)
                view->setRowHidden(row, hide);
            // Explicit heights are set only where a row differs from the default section size,
            // plus for every fixed row.
            if (height != usualHeight || row < fixedRows)
                view->setRowHeight(row, std::max(pixels(height), 1));
        }
    }
    for (const QRect& range : grid.MergedRanges()) {
        // A range goes whole to the view that holds its top-left cell; it is not split across the
        // fixed or frozen borders.
        const bool fixedRow = range.top() < fixedRows;
        const bool leftSide = range.left() < frozen;
        QTableView* view = fixedRow ? (leftSide ? m_corner : m_top) : (leftSide ? m_left : m_body);
        view->setSpan(range.top(), range.left(), range.height(), range.width());
    }
    placeViews();
}

void FlexGrid::placeViews()
{
    const GridModel& grid = *m_model;
    int topHeight = 0;
    // Sums the pixel heights of the unhidden fixed rows, each at least one pixel as in syncLayout.
    // For example, two fixed rows of 300 twips give 40 pixels at 15 twips a pixel.
    for (int row = 0; row < std::min(grid.FixedRows(), grid.Rows()); ++row)
        topHeight += grid.RowHidden(row) ? 0 : std::max(pixels(grid.RowHeight(row)), 1);
    int leftWidth = 0;
    // Width of the unhidden columns before frozenEnd; zero-width columns add nothing.
    for (int col = 0; col < frozenEnd(); ++col)
        leftWidth += grid.ColHidden(col) ? 0 : pixels(grid.ColWidth(col));
    // Clamped so the body never gets a negative size when the fixed part is larger than the
    // widget.
    topHeight = std::min(topHeight, height());
    leftWidth = std::min(leftWidth, width());
    m_body->setGeometry(leftWidth, topHeight, width() - leftWidth, height() - topHeight);
    m_corner->setGeometry(0, 0, leftWidth, topHeight);
    // Each strip is shown only when it has a non-zero extent; the corner needs both.
    m_corner->setVisible(leftWidth > 0 && topHeight > 0);
    m_top->setVisible(topHeight > 0);
    m_left->setVisible(leftWidth > 0);
    placeHeaders();
}

void FlexGrid::placeHeaders()
{
    // The fixed rows and frozen columns span the body's viewport, which a hidden grid sizes only
    // when it is shown: this runs again on every resize of the viewport.
    const QSize area = m_body->viewport()->size();
    // The top strip spans the body's viewport width rather than the body's full width, so it stops
    // short of the vertical scroll bar; likewise, the left strip stops above the horizontal bar.
    m_top->setGeometry(m_body->x(), 0, area.width(), m_body->y());
    m_left->setGeometry(0, m_body->y(), m_body->x(), area.height());
    // Scroll positions are copied again after resizing, because a new geometry can change the
    // strips' scroll ranges.
    m_top->horizontalScrollBar()->setValue(m_body->horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(m_body->verticalScrollBar()->value());
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeViews();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_body->viewport())
        placeHeaders();
    if (m_explorerBar && watched == m_top->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the left button maps to a heading column; other buttons give -1, which explore
        // ignores. columnAt takes viewport coordinates, which match the event's position.
        const int col = mouse->button() == Qt::LeftButton ? m_top->columnAt(mouse->position().toPoint().x()) : -1;
        if (event->type() == QEvent::MouseButtonPress)
            m_pressedHeading = col;
        else
            explore(std::exchange(m_pressedHeading, -1), col);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Converts from global coordinates so that x and y are relative to the whole grid rather
        // than to the viewport that got the press, then scales them to twips.
        const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
        emit MouseDown(buttonCode(mouse->button()), shiftCode(mouse->modifiers()), float(at.x() * Twips::PerPixel), float(at.y() * Twips::PerPixel));
    }
    return QWidget::eventFilter(watched, event);
}

void FlexGrid::explore(int pressed, int released)
{
    if (pressed < 0 || released < 0)
        return;
    if (pressed == released) {
        // Clicking the sorted column again flips the direction, while a new column starts
        // ascending. For example, the first click on column 3 sorts ascending, the second
        // descending and the third ascending again.
        m_sortedAscending = !(m_sortedCol == pressed && m_sortedAscending);
        m_sortedCol = pressed;
        m_model->Sort(m_sortedAscending ? GridCodes::SortGenericAscending : GridCodes::SortGenericDescending, pressed);
        return;
    }
    // The visual section is moved in all four views so their column orders stay identical.
    for (QTableView* view : {m_corner, m_top, m_left, m_body}) {
        QHeaderView* header = view->horizontalHeader();
        header->moveSection(header->visualIndex(pressed), header->visualIndex(released));
    }
}

int FlexGrid::ColAtPosition(int position) const
{
    // Maps a visual position to a logical column through the body's header, whose order explore
    // changes.
    return m_body->horizontalHeader()->logicalIndex(position);
}

int FlexGrid::Row() const
{
    // With no current cell, the first scrolling row stands in; Col does the same with the fixed
    // columns.
    return m_body->currentIndex().isValid() ? m_body->currentIndex().row() : m_model->FixedRows();
}

void FlexGrid::SetRow(int row)
{
    // Keeps the current column; the current cell lives on the body's index.
    m_body->setCurrentIndex(m_model->index(row, Col()));
}

int FlexGrid::Col() const
{
    return m_body->currentIndex().isValid() ? m_body->currentIndex().column() : m_model->FixedCols();
}

void FlexGrid::SetCol(int col)
{
    m_body->setCurrentIndex(m_model->index(Row(), col));
}

int FlexGrid::TopRow() const
{
    const int row = m_body->rowAt(0);
    // rowAt(0) is -1 when no row sits at the top, as in an empty body.
    return row < 0 ? m_model->FixedRows() : row;
}

void FlexGrid::SetTopRow(int row)
{
    row = std::clamp(row, m_model->FixedRows(), m_model->Rows() - 1);
    if (row < 0)
        return;
    // rowViewportPosition is relative to the current scroll, so adding the scroll value gives the
    // absolute offset that puts the row at the top.
    m_body->verticalScrollBar()->setValue(m_body->rowViewportPosition(row) + m_body->verticalScrollBar()->value());
}

void FlexGrid::SetRedraw(bool redraw)
{
    // Pauses both the widget's painting and the model's signals; switching back on lets the model
    // emit what it held back.
    setUpdatesEnabled(redraw);
    m_model->SetRedraw(redraw);
}
