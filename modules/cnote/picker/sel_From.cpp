/*
 * Offers the notes' distinct shippers in a grid for the operator to pick from, and hands the pick
 * back through the clsFrMess object that Objects() returns. Init reads the picker's settings and
 * the grid headings, Refresh loads the rows, and the search box either hides rows that do not
 * match or jumps to the first match. Enter, a double-click or OK takes the current visible row and
 * raises DoSelect. Validate picks a shipper straight from typed text without the grid. The ticked
 * search fields and the filter box persist in selfbb/sel_From.txt under the application path;
 * DoGetFormStatus reads them, and each selection and Clear write them.
 */
#include "sel_From.h"

#include "platform/controls/DesignSize.h"
#include "platform/controls/kvSearch.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridCodes.h"
#include "platform/navigation/ValueReader.h"
#include "platform/parameters/BackColor.h"
#include "platform/parameters/ParameterList.h"
#include "platform/settings/SettingsFile.h"
#include "platform/system/AppSystem.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>

namespace {

constexpr int kColumns = 4;
constexpr int kDesignWidth = 8250 / 15;
constexpr int kDesignHeight = 5445 / 15;
const QString kSection = QStringLiteral("Search");
const QString kSelected = QStringLiteral("101");
// Longest gap between keys that still extends the text autoSearch collects in the grid.
constexpr qint64 kTypingPause = 1000;  // milliseconds

// Typed text as the start of a LIKE pattern whose escape character is "!": the operator's
// "%", "_" and "[" stay ordinary characters.
QString LikePrefix(const QString& text)
{
    QString pattern;
    for (const QChar c : text) {
        // Each of these characters gets "!" in front of it, "!" included so that a typed "!" is
        // not read as an escape. For example "a%b" becomes "a!%b%", which matches only text that
        // starts with the literal "a%b".
        if (c == u'!' || c == u'%' || c == u'_' || c == u'[')
            pattern += u'!';
        pattern += c;
    }
    return pattern + u'%';
}

}  // namespace

// m_chosen is a child of the picker, so Qt deletes it with the widget, and Objects() hands out the
// same pointer for as long as the picker exists.
sel_From::sel_From(QWidget* parent)
    : PickerComponent(parent)
    , m_chosen(new clsFrMess(this))
{
    buildControls();
    resize(EnlargedDesignSize(QSize(kDesignWidth, kDesignHeight)));
}

void sel_From::buildControls()
{
    m_searchLabel = new QLabel(QStringLiteral("搜索(&F):"), this);
    m_search = new kvSearch(this);
    m_search->setObjectName(QStringLiteral("SearchBox1"));
    m_searchLabel->setBuddy(m_search);
    m_filter = new QCheckBox(QStringLiteral("过滤(&F)"), this);
    m_filter->setObjectName(QStringLiteral("Check"));
    m_filter->setChecked(true);
    m_wholeWord = new QCheckBox(QStringLiteral("全字匹配(&A)"), this);
    m_wholeWord->setObjectName(QStringLiteral("ChkFind"));
    m_wholeWord->hide();
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("Vs"));
    m_gridLabel = new QLabel(QStringLiteral("Vs(&V)"), this);
    m_gridLabel->setBuddy(m_grid->Body());
    m_gridLabel->hide();
    m_count = new QLabel(QStringLiteral("**"), this);
    m_count->setObjectName(QStringLiteral("LblCount"));
    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_cancel = new QPushButton(QStringLiteral("取消(&U)"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_searchLabel, 0, 0);
    layout->addWidget(m_search, 0, 1, 1, 2);
    layout->addWidget(m_filter, 0, 3);
    layout->addWidget(m_grid, 1, 0, 1, 4);
    layout->addWidget(m_count, 2, 0, 1, 2);
    layout->addWidget(m_ok, 2, 2);
    layout->addWidget(m_cancel, 2, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    // OK and a double-click share SelectRow with Enter in handleKey, so every way of choosing
    // saves the form status and fills the same clsFrMess.
    connect(m_ok, &QPushButton::clicked, this, &sel_From::SelectRow);
    connect(m_cancel, &QPushButton::clicked, this, &sel_From::DoCancel);
    connect(m_grid, &FlexGrid::DblClick, this, &sel_From::SelectRow);
    // The search runs with the filter box's state at that moment, so the box decides how this
    // search treats rows.
    connect(m_search, &kvSearch::Search, this, [this](const QString& text) { ApplySearch(text, m_filter->isChecked()); });
    connect(m_search, &kvSearch::Cleared, this, &sel_From::showAllRows);
    // Ticking or unticking the box reapplies the current text at once, then returns focus to the
    // search box. Ticked hides the rows that do not match; unticked shows every row again and
    // moves to the first match.
    connect(m_filter, &QCheckBox::clicked, this, [this](bool ticked) {
        m_search->SetFilter(ticked);
        ApplySearch(m_search->text(), ticked);
        focusSearch();
    });
    // Every interactive control routes its key events through eventFilter, so Enter, Up/Down and
    // Ctrl+B/L work wherever the focus is.
    for (QWidget* control : QList<QWidget*>{m_search, m_filter, m_grid->Body(), m_ok, m_cancel})
        control->installEventFilter(this);
    // Wheel events arrive at the viewport, not at the view, so only this filter lets handleWheel
    // see them.
    m_grid->Body()->viewport()->installEventFilter(this);
}

// A null pcSystem is allowed. The layout folder then becomes a relative "selfbb", the scroll rate
// stays 5, and loadShippers later finds no database and loads nothing.
bool sel_From::Init(AppSystem* pcSystem, int, const QString&)
{
    m_system = pcSystem;
    const QString appPath = pcSystem ? pcSystem->AppInfo().AppPath : QString();
    m_layoutFolder = QDir(appPath).filePath(QStringLiteral("selfbb"));
    m_parameters = std::make_shared<ParameterList>();
    m_chosen->Reset();
    const double rate = pcSystem ? pcSystem->SystemSetting(12, QStringLiteral("mouseeventscrollrate")).Value.toDouble() : 0;
    // A missing, zero or negative setting reads as 0 here and falls back to 5 rows per wheel
    // notch.
    m_scrollRate = rate > 0 ? rate : 5;
    // The grid must get its heading row before the captions below are read from row 0. Those
    // captions become the field names the search box can tick, with field 1 being column 0.
    setupGrid();
    m_search->SetSetting(QStringLiteral("500"));
    QStringList captions;
    for (int col = 0; col < kColumns; ++col)
        captions << m_grid->Grid().TextMatrix(0, col).trimmed();
    m_search->SetFields(captions);
    return true;
}

void sel_From::setupGrid()
{
    GridModel& grid = m_grid->Grid();
    grid.SetCols(kColumns);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetFrozenCols(0);
    // Setting Rows to FixedRows leaves only the heading row; Refresh uses the same call to empty
    // the list before it reloads.
    grid.SetRows(grid.FixedRows());
    grid.SetFormatString(QStringLiteral("托运人单位                   |托运人地址                             |托运人电话         |联系人       "));
    for (int col = 0; col < kColumns; ++col) {
        grid.SetFixedAlignment(col, GridCodes::CenterCenter);
        grid.SetColAlignment(col, GridCodes::LeftCenter);
    }
    grid.SetRowHeight(0, 338);
    grid.SetDefaultRowHeight(250);
    m_grid->Body()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->Body()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->SetExplorerBar(true);
    m_grid->setToolTip(QStringLiteral("提示：双击或按回车键选择完毕！"));
}

// Status is saved only while a system is attached, and Clear detaches it, so a second Clear saves
// nothing. Init must run again before Refresh can load data.
bool sel_From::Clear()
{
    if (m_system)
        DoSaveFormStatus();
    m_parameters.reset();
    m_chosen->Reset();
    m_system = nullptr;
    return true;
}

bool sel_From::Refresh()
{
    m_grid->Grid().SetRows(m_grid->Grid().FixedRows());
    loadShippers();
    return true;
}

// Without a database it returns before touching the grid, so the heading-only grid that Refresh
// left stays in place.
void sel_From::loadShippers()
{
    Database* db = m_system ? m_system->Database() : nullptr;
    if (!db)
        return;
    GridModel& grid = m_grid->Grid();
    const QList<QVariantList> rows =
        db->Execute(QStringLiteral(" SELECT distinct fromName,fromAddr,fromPhone,fromLxr    FROM cnote   ORDER BY fromName "))
            .Recordset()
            .GetRows();
    // The error is taken from the database and shown, and the grid stays as Refresh emptied it;
    // the count label keeps its earlier text.
    if (!db->LastError().IsEmpty()) {
        showFailure(db->TakeError().Message);
        return;
    }
    grid.SetRedraw(false);
    // The whole grid is filled with redraw off. Data rows start at FixedRows, so the first shipper
    // lands in row 1.
    grid.SetRows(grid.FixedRows() + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < kColumns; ++col)
            grid.SetTextMatrix(grid.FixedRows() + r, col, ValueReader::ToText(rows.at(r).value(col)));
    m_grid->SetRedraw(true);
    // The first shipper becomes current whenever one exists, so pressing Enter right after loading
    // takes it.
    if (grid.Rows() > grid.FixedRows())
        m_grid->SetRow(grid.FixedRows());
    // Example: 37 distinct shippers give 38 rows, and the label shows 共:37条.
    m_count->setText(QStringLiteral("共:%1条").arg(grid.Rows() - grid.FixedRows()));
    m_grid->Body()->setFocus();
}

void sel_From::ApplySearch(const QString& text, bool filter)
{
    m_searching = true;
    GridModel& grid = m_grid->Grid();
    grid.SetRedraw(false);
    const QString wanted = text.toLower();
    // The column under the cursor is always searched; it is clamped into 0..3 so a stray column
    // index cannot read outside the grid. The ticked fields add their own columns, and since
    // fields are 1-based each one reads column field - 1.
    const int current = std::clamp(m_grid->Col(), 0, kColumns - 1);
    const QList<int> fields = m_search->TickedFields();
    int found = -1;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        QString s = grid.TextMatrix(row, current);
        // The texts are joined with "%" into one string and then lowered. For example, with column
        // 0 current and field 2 ticked, a row "Acme|Main St" is searched as "acme%main st".
        for (int field : fields)
            s += u'%' + grid.TextMatrix(row, field - 1);
        const bool match = s.toLower().contains(wanted);
        // With the filter on, each row's visibility follows its match. With it off, every row is
        // shown and found keeps only the first match.
        if (filter) {
            grid.SetRowHidden(row, !match);
        } else {
            grid.SetRowHidden(row, false);
            if (match && found < 0)
                found = row;
        }
    }
    m_grid->SetRedraw(true);
    // With the filter the current row stays visible: the first shown row when it was hidden.
    if (filter && m_grid->Row() >= grid.FixedRows() && grid.RowHidden(m_grid->Row()))
        found = firstVisibleRow();
    // When nothing was found (no match with the filter off, or no visible row left with it on),
    // the current row stays where it is. A found row becomes current and is scrolled to the top.
    if (found >= 0) {
        m_grid->SetRow(found);
        m_grid->SetTopRow(found);
    }
    m_searching = false;
}

void sel_From::showAllRows()
{
    GridModel& grid = m_grid->Grid();
    grid.SetRedraw(false);
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.SetRowHidden(row, false);
    m_grid->SetRedraw(true);
}

void sel_From::SelectRow()
{
    // Status is saved before the row is read, so the ticked fields persist even when the choice
    // turns out empty.
    DoSaveFormStatus();
    takeRow(m_grid->Row());
    emit DoSelect();
}

int sel_From::firstVisibleRow() const
{
    const GridModel& grid = m_grid->Grid();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (!grid.RowHidden(row))
            return row;
    return -1;
}

// A hidden row is no choice: the filter shows what can be chosen.
void sel_From::takeRow(int row)
{
    const GridModel& grid = m_grid->Grid();
    // Covers an empty grid, the heading row, an index past the end and a row the filter hid; each
    // case leaves every field empty.
    if (grid.Rows() <= grid.FixedRows() || row < grid.FixedRows() || row >= grid.Rows() || grid.RowHidden(row)) {
        m_chosen->Reset();
    } else {
        m_chosen->iFromName = grid.TextMatrix(row, 0);
        m_chosen->iFromAddr = grid.TextMatrix(row, 1);
        m_chosen->iFromPhone = grid.TextMatrix(row, 2);
        m_chosen->iFromLxr = grid.TextMatrix(row, 3);
    }
    // m_value gets the same fixed code whether or not a shipper was taken; only m_text, the
    // shipper unit, tells an empty choice apart.
    m_value = kSelected;
    m_text = m_chosen->iFromName;
}

// Names and addresses that begin with the text, telephones and contacts equal to it; an exact
// name first, then by name, so that the same text always gives the same shipper.
bool sel_From::Validate(const QString&, const QString&, const QString&, const QString& psText,
                        QString& sReturnField_Code, QString& sReturnField_Name)
{
    // Cleared first so that a failed or empty lookup leaves no shipper from an earlier call.
    m_chosen->Reset();
    Database* db = m_system ? m_system->Database() : nullptr;
    if (!db)
        return false;
    const QString like = LikePrefix(psText);
    // Five values are bound: the escaped prefix twice, for name and address, and the raw text
    // three times, for telephone, contact and the exact-name test. For example, "Acme" matches
    // both "Acme Ltd" and "Acme" by name, and "Acme" sorts first because its name equals the text.
    DbRecordset rs = db->Execute(QStringLiteral("SELECT fromName,fromAddr,fromPhone,fromLxr FROM cnote "
                                                "WHERE (fromName LIKE ? ESCAPE '!' OR fromAddr LIKE ? ESCAPE '!' "
                                                "OR fromPhone=? OR fromLxr=?) "
                                                "ORDER BY CASE WHEN fromName=? THEN 0 ELSE 1 END, fromName, fromAddr, "
                                                "fromPhone, fromLxr"),
                                 {like, like, psText, psText, psText})
                          .Recordset();
    // A database error is cleared and reported only as false, and the two return fields are left
    // untouched.
    if (!db->LastError().IsEmpty()) {
        db->ClearError();
        return false;
    }
    // Only the first row of the ordering is taken; any further matches are ignored.
    const bool found = !rs.Eof();
    if (found) {
        m_chosen->iFromName = ValueReader::ToText(rs.Field(0));
        m_chosen->iFromAddr = ValueReader::ToText(rs.Field(1));
        m_chosen->iFromPhone = ValueReader::ToText(rs.Field(2));
        m_chosen->iFromLxr = ValueReader::ToText(rs.Field(3));
    }
    m_value = kSelected;
    m_text = m_chosen->iFromName;
    // With no match, both return fields are still written: the fixed code and an empty name.
    sReturnField_Code = m_value;
    sReturnField_Name = m_text;
    return found;
}

void sel_From::SetText(const QString& text)
{
    m_text = text;
    m_search->clear();
    m_search->setText(text);
}

QString sel_From::LayoutFile() const
{
    return QDir(m_layoutFolder).filePath(QStringLiteral("sel_From.txt"));
}

void sel_From::DoGetFormStatus()
{
    SettingsFile file;
    file.Open(LayoutFile());
    for (int field = 1; field <= m_search->FieldCount(); ++field)
        m_search->SetFieldTicked(field, file.ReadBool(kSection, QStringLiteral("Field%1").arg(field), false));
    m_filter->setChecked(file.ReadBool(kSection, QStringLiteral("Filter"), true));
    // A file that ticks no field would leave searches looking only at the current column, so the
    // first two columns, unit and address, are ticked instead.
    if (m_search->TickedFields().isEmpty()) {
        m_search->SetFieldTicked(1, true);
        m_search->SetFieldTicked(2, true);
    }
    m_search->SetFilter(m_filter->isChecked());
}

void sel_From::DoSaveFormStatus()
{
    // Saving never creates the folder; when it is missing, the settings are dropped.
    if (!QDir(m_layoutFolder).exists())
        return;
    SettingsFile file;
    file.Open(LayoutFile());
    for (int field = 1; field <= m_search->FieldCount(); ++field)
        file.WriteBool(kSection, QStringLiteral("Field%1").arg(field), m_search->FieldTicked(field));
    file.WriteBool(kSection, QStringLiteral("Filter"), m_filter->isChecked());
    file.Flush();
}

QList<QWidget*> sel_From::Controls() const
{
    // The list includes the hidden whole-word box and grid label, so every control buildControls
    // made is reported.
    return {m_searchLabel, m_search, m_filter, m_wholeWord, m_grid, m_count, m_ok, m_cancel, m_gridLabel};
}

void sel_From::SetDesignParameters(const ParameterList& parameters)
{
    // Background fill is switched on only when a back colour was applied.
    if (ApplyBackColor(*this, parameters))
        setAutoFillBackground(true);
}

int sel_From::visibleNeighbour(int step) const
{
    const GridModel& grid = m_grid->Grid();
    // Walks from the row next to the current one in direction step and skips hidden rows; it stops
    // at the heading row or past the last row.
    for (int row = m_grid->Row() + step; row >= grid.FixedRows() && row < grid.Rows(); row += step)
        if (!grid.RowHidden(row))
            return row;
    return m_grid->Row();
}

bool sel_From::handleKey(QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter acts on its release, and its press is swallowed, so one key stroke selects once and
    // the press reaches neither the grid nor a button. Auto-repeated releases are ignored.
    if (enter) {
        if (key->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
            // Events already queued run first, before the search check and the row are read.
            QCoreApplication::processEvents();
            // A search still waiting for its typing pause runs before the row is taken.
            if (m_search->SearchPending())
                m_search->SearchNow();
            SelectRow();
        }
        return true;
    }
    if (key->type() != QEvent::KeyPress)
        return false;
    // Ctrl+B and Ctrl+L return to the search box from any filtered control.
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_B || key->key() == Qt::Key_L)) {
        focusSearch();
        return true;
    }
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        // Up and Down skip rows the filter hid; at either end the current row stays.
        m_grid->SetRow(visibleNeighbour(key->key() == Qt::Key_Down ? 1 : -1));
        return true;
    }
    return false;
}

bool sel_From::handleWheel(QWheelEvent* wheel)
{
    const GridModel& grid = m_grid->Grid();
    // One wheel notch reports 120, so steps counts whole notches, and rolling up gives positive
    // steps that move the top row up. Example: top row 20, one notch up and rate 5 give 15. Deltas
    // smaller than a notch give 0, and the event passes on.
    const int steps = wheel->angleDelta().y() / 120;
    if (steps == 0)
        return false;
    const int top = m_grid->TopRow() - int(steps * m_scrollRate);
    // The clamp keeps the heading row out of the scroll range. max covers a grid with no data
    // rows, where both bounds are FixedRows.
    m_grid->SetTopRow(std::clamp(top, grid.FixedRows(), std::max(grid.FixedRows(), grid.Rows() - 1)));
    return true;
}

// Typing in the list jumps to the first shown row whose current column begins with the typed
// text; after a pause of a second typing starts a new text.
bool sel_From::autoSearch(const QKeyEvent* key)
{
    const QString text = key->text();
    // Non-printing keys such as Enter and the arrows, and keys held with Ctrl or Alt, return false
    // so that handleKey can still act on them.
    if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Example: "z" then "h" within a second searches for "zh"; after more than a second, the next
    // key starts over with just that key.
    if (!m_typing.isValid() || m_typing.elapsed() > kTypingPause)
        m_typed.clear();
    m_typing.start();
    m_typed += text;
    const GridModel& grid = m_grid->Grid();
    // A match is a case-insensitive prefix of the current column; it never lands on a hidden row,
    // and no match leaves the current row alone.
    const int col = std::clamp(m_grid->Col(), 0, kColumns - 1);
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        if (!grid.RowHidden(row) && grid.TextMatrix(row, col).startsWith(m_typed, Qt::CaseInsensitive)) {
            m_grid->SetRow(row);
            break;
        }
    }
    // The key is consumed even when no row matched, so it does not reach the grid.
    return true;
}

bool sel_From::eventFilter(QObject* watched, QEvent* event)
{
    // Only printable keys on the grid body reach autoSearch; whatever it declines falls to
    // handleKey, together with the keys of every other control.
    if (event->type() == QEvent::KeyPress && watched == m_grid->Body() && autoSearch(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return handleKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Wheel && watched == m_grid->Body()->viewport())
        return handleWheel(static_cast<QWheelEvent*>(event));
    return PickerComponent::eventFilter(watched, event);
}

void sel_From::focusInEvent(QFocusEvent* event)
{
    PickerComponent::focusInEvent(event);
    // Focus given to the picker passes on to the search box.
    focusSearch();
}

void sel_From::focusSearch()
{
    if (m_search->isVisible())
        m_search->setFocus();
}

void sel_From::showFailure(const QString& text)
{
    // Load failures go to a critical dialog instead of the count label.
    DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误："), text);
}
