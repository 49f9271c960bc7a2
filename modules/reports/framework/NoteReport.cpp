/*
 * A report widget built entirely from a ReportDescription, with a title, condition boxes, command
 * buttons and a FlexGrid of notes. Init attaches the system and program, sets up the grid and
 * shows the header rows. Refresh then lets the description's condition read the boxes and runs its
 * select ordered by number and ID. The results are loaded column by column, with flag text, goods
 * totals from GoodsSummary and any saved grid layout applied. The hidden key columns at the end
 * identify each row's note for opening, ticking and StepNotes.
 */
#include "NoteReport.h"

#include "GoodsSummary.h"
#include "ReportCondition.h"
#include "platform/contracts/PickerHost.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/NumberText.h"
#include "platform/grid/RedrawPause.h"
#include "platform/layout/mPub.h"
#include "platform/parameters/ParameterList.h"
#include "platform/system/AppSystem.h"
#include "platform/system/SystemRecords.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Rows per wheel notch when the system setting is missing, unparsable or not positive.
constexpr int kDefaultScrollRate = 5;
const QString kLibraryTitle = QStringLiteral("CNOTE");
const QString kTick = QStringLiteral("√");

// A field value as grid text: dates as yyyy-mm-dd, numbers in plain decimals.
QString cellText(const QVariant& value)
{
    // Null fields show as empty cells.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Date-times show only their date.
        return value.toDateTime().date().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::Plain(value.toDouble());
    default:
        return value.toString();
    }
}

double cellNumber(const QString& text)
{
    // Unparsable text counts as 0. Flags and keys that are not numbers are treated as 0.
    return NumberText::Parse(text).value_or(0);
}

}  // namespace

// m_noRows is a child of the grid's viewport, so it floats over the body. The layout below keeps
// it centred there.
NoteReport::NoteReport(ReportDescription description, QWidget* parent)
    : ReportComponent(parent),
      m_description(std::move(description)),
      m_title(new QLabel(m_description.title, this)),
      m_commands(new QHBoxLayout),
      m_message(new QLabel(QStringLiteral("*"), this)),
      m_boxRow(new QHBoxLayout),
      m_grid(new FlexGrid(this)),
      m_noRows(new QLabel(QStringLiteral("没有符合条件的记录"), m_grid->Body()->viewport()))
{
    m_title->setObjectName(QStringLiteral("lbl"));
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(15.75);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->hide();
    m_grid->setObjectName(QStringLiteral("Vs"));
    m_noRows->setObjectName(QStringLiteral("lblNoRows"));
    // The label ignores mouse events, so clicks reach the grid beneath it.
    m_noRows->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noRows->hide();
    auto* overGrid = new QVBoxLayout(m_grid->Body()->viewport());
    overGrid->addWidget(m_noRows, 0, Qt::AlignCenter);

    for (const ReportBox& box : m_description.boxes)
        addBox(box);
    for (kvTxt_S* box : std::as_const(m_boxes))
        m_boxRow->addWidget(box);
    // The stretch pushes the command buttons to the right end of the box row.
    m_boxRow->addStretch();
    m_boxRow->addLayout(m_commands);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(m_boxRow);
    layout->addWidget(m_grid, 1);
    setAutoFillBackground(true);

    connect(m_grid, &FlexGrid::DblClick, this, &NoteReport::OpenCurrentRow);
    // Clicks tick only in the description's tick column, offset by the fixed columns.
    if (m_description.tickColumn >= 0) {
        connect(m_grid->Body(), &QTableView::clicked, this, [this](const QModelIndex& index) {
            if (index.column() == m_grid->Grid().FixedCols() + m_description.tickColumn)
                ToggleTick(index.row());
        });
    }
    // Moving the current cell, a refresh, a sort or subtotals may put another note on the current row.
    connect(m_grid->Body()->selectionModel(), &QItemSelectionModel::currentChanged, this, &NoteReport::CurrentDocumentChanged);
    // A model reset or a data change also re-announces the current document.
    connect(&m_grid->Grid(), &QAbstractItemModel::modelReset, this, &NoteReport::CurrentDocumentChanged);
    connect(&m_grid->Grid(), &QAbstractItemModel::dataChanged, this, &NoteReport::CurrentDocumentChanged);
    connect(m_grid, &FlexGrid::MouseDown, this,
            [this](int button, int shift, float x, float y) { emit VsMouseDown(short(button), short(shift), x, y); });
    // The viewport filter intercepts wheel events; see eventFilter.
    m_grid->Body()->viewport()->installEventFilter(this);
}

void NoteReport::addBox(const ReportBox& description)
{
    auto* box = new kvTxt_S(this);
    box->setObjectName(QStringLiteral("kvTxt"));
    box->setProperty(mPub::ControlIndexProperty, description.index);
    box->SetIndex(description.index);
    box->SetCaption(description.caption);
    // The error text is the trimmed caption followed by "输入有误，请重新输入！".
    box->SetErrorText(description.caption.trimmed() + QStringLiteral("输入有误，请重新输入！"));
    switch (description.kind) {
    case ReportBox::Kind::Date:
        box->SetBoxKind(kvTxt_S::Kind::Date);
        break;
    case ReportBox::Kind::Lookup:
        box->SetBoxKind(kvTxt_S::Kind::Lookup);
        box->SetLookupSql(description.lookupSql);
        box->SetHelpCode(description.helpCode);
        // The statement's second column is empty: the station found is its own name.
        box->SetCodeField(description.field);
        box->SetNameField(description.field);
        break;
    case ReportBox::Kind::Picker:
        box->SetBoxKind(kvTxt_S::Kind::Picker);
        break;
    // Choice boxes behave as lookups, but connectChoices supplies their list instead of SQL.
    case ReportBox::Kind::Choice:
        box->SetBoxKind(kvTxt_S::Kind::Lookup);
        break;
    }
    box->SetHelpEnabled(true);
    // Choice boxes get only the fixed-list handlers; all other kinds share connectBox.
    if (description.kind == ReportBox::Kind::Choice)
        connectChoices(box, description.choices);
    else
        connectBox(box, description.kind);
    m_boxes.insert(description.index, box);
}

void NoteReport::connectBox(kvTxt_S* box, ReportBox::Kind kind)
{
    connect(box, &kvTxt_S::HelpRequest, this, [this, box](int, const QString& value, int a, int b, int c) {
        // Help does nothing until Init attaches a system.
        if (m_system)
            box->ShowCodeList(m_system->CodeHelp(value, a, b, c, true));
    });
    // A picker box shows the shipper picker on help and checks typed text with it.
    if (kind == ReportBox::Kind::Picker) {
        connect(box, &kvTxt_S::PickerRequest, this, [this, box](int, int x, int y, QString& text, QVariant& value) {
            // The picker is used only when shipperPicker returns one for the current program.
            if (PickerHost* picker = shipperPicker(); picker && picker->Pick(x, y, text, value, 0, QString()))
                takeShipper(*picker, box, text);
        });
    }
    // The lookup runs the box's own statement with the typed text bound.
    connect(box, &kvTxt_S::ValidationRequest, this,
            [this, box, kind](int, const QString& sql, const QString& codeField, const QString& nameField, QString& code, QString& name) {
                const QString typed = box->Text();
                // Lookup boxes let the system fill code and name from the box's statement. Without
                // a system, they fall through to keeping the typed text.
                if (kind == ReportBox::Kind::Lookup && m_system) {
                    m_system->CodeLookup(sql, codeField, nameField, typed, &code, &name);
                    return;
                }
                PickerHost* picker = kind == ReportBox::Kind::Picker ? shipperPicker() : nullptr;
                // A validated shipper takes its name from the picked object, and the code is set
                // to that same name.
                if (picker && picker->Validate(sql, codeField, nameField, typed, code, name)) {
                    takeShipper(*picker, box, name);
                    code = name;
                    return;
                }
                // A shipper the picker does not know, or no picker: the typed shipper stands.
                code = typed;
                name = typed;
            });
}

// Help lists the choices; typed text stands when it is one of them.
void NoteReport::connectChoices(kvTxt_S* box, const QStringList& choices)
{
    connect(box, &kvTxt_S::HelpRequest, this, [box, choices] {
        CodeHelpList list;
        list.Found = true;
        list.Title = box->Caption();
        for (const QString& choice : choices)
            list.Items.append({choice, choice});
        box->ShowCodeList(list);
    });
    connect(box, &kvTxt_S::ValidationRequest, this,
            [box, choices](int, const QString&, const QString&, const QString&, QString& code, QString& name) {
                // Text not in the list, after trimming, leaves code and name empty.
                const QString typed = box->Text().trimmed();
                code = choices.contains(typed) ? typed : QString();
                name = code;
            });
}

PickerHost* NoteReport::shipperPicker()
{
    if (!m_system)
        return nullptr;
    // The picker is created once and then reused. Clear drops it together with the system.
    if (!m_picker)
        m_picker = std::make_unique<PickerHost>(m_system, QStringLiteral("selFrom"));
    // Returns null when the picker is unavailable for the current program.
    return m_picker->Available(m_program) ? m_picker.get() : nullptr;
}

void NoteReport::takeShipper(const PickerHost& picker, kvTxt_S* box, QString& text)
{
    // Without a picked object, text keeps whatever the picker returned.
    if (const QObject* shipper = picker.Objects())
        text = shipper->property("iFromName").toString();
    box->SetState(101);
}

bool NoteReport::Init(AppSystem* pcSystem, int plCzID)
{
    // Refresh returns false until Init has set m_system.
    m_system = pcSystem;
    m_program = plCzID;
    // The grid's header rows must exist before showHeader writes into them.
    setupGrid();
    showHeader();
    // The rate is read from a system setting. "3" gives 3 rows per notch; an empty or non-positive
    // value gives kDefaultScrollRate.
    const double rate = pcSystem ? cellNumber(pcSystem->SystemSetting(12, QStringLiteral("mouseeventscrollrate")).Value) : 0;
    m_scrollRate = rate > 0 ? rate : kDefaultScrollRate;
    return true;
}

void NoteReport::setupGrid()
{
    GridModel& grid = m_grid->Grid();
    grid.SetFixedCols(0);
    // Two header rows are laid out from the description's format string. Otherwise one header row
    // is later filled with the field names.
    if (m_description.TwoHeaderRows()) {
        grid.SetRows(2);
        grid.SetFixedRows(2);
        grid.SetFormatString(m_description.headerFormat);
    } else {
        grid.SetRows(1);
        grid.SetFixedRows(1);
    }
    GridTool::Setup(*m_grid);
    QPalette palette = m_grid->Body()->palette();
    // Alternating rows are tinted light yellow.
    palette.setColor(QPalette::AlternateBase, QColor(255, 255, 192));
    m_grid->Body()->setPalette(palette);
    m_grid->Body()->setAlternatingRowColors(true);
}

NoteReport::~NoteReport() = default;

bool NoteReport::Clear()
{
    // Detaches from the system. The picker is dropped because it was made for that system.
    m_picker.reset();
    m_system = nullptr;
    return true;
}

// The search definition is not used: the tool asks for the text and keeps it.
bool NoteReport::Find(const QVariant&)
{
    const int col = m_grid->Col();
    // A hidden current column is passed as -1. The search starts from row 1.
    m_searchCol = m_grid->Grid().ColHidden(col) ? -1 : col;
    m_foundRow = 1;
    return m_tool.Find(*m_grid, m_searchCol, 1, m_searchText, m_foundRow);
}

bool NoteReport::FindNext()
{
    // Continues with the column, text and row kept by Find.
    return m_tool.FindNext(*m_grid, m_searchCol, m_searchText, m_foundRow);
}

bool NoteReport::Filter(const QVariant&)
{
    return m_tool.Filter(*m_grid, m_grid->Col());
}

// Any failure past the query, an exception included, is raised with the component's name and
// leaves the header rows only; the drawing is back on in every case.
bool NoteReport::Refresh()
{
    // Without a system or database, nothing is raised and nothing changes.
    if (!m_system || !m_system->Database())
        return false;
    Database& db = *m_system->Database();
    DbRecordset notes;
    ErrorInfo failure;
    bool done = false;
    try {
        // Exceptions from refresh are turned into failure messages.
        done = refresh(db, notes, &failure);
    } catch (const std::exception& e) {
        failure.Message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure.Message = QStringLiteral("未知异常");
    }
    // Errors that refresh already raised itself return false with an empty failure, so they are
    // not raised twice. Only failures from load or exceptions clear the rows here.
    if (!failure.IsEmpty()) {
        done = false;
        // Only the header rows remain after a failure.
        m_grid->Grid().SetRows(m_grid->Grid().FixedRows());
        raiseError(QString::fromLatin1(metaObject()->className()) + QStringLiteral("-->IRptUI_Refresh::") + failure.Message);
    }
    // The recordset is closed and the database error cleared on every path, success included.
    notes.Close();
    db.ClearError();
    return done;
}

bool NoteReport::refresh(Database& db, DbRecordset& notes, ErrorInfo* failure)
{
    GridModel& grid = m_grid->Grid();
    // Rows are cleared before the condition runs, so a refused condition or failed query leaves an
    // empty grid.
    grid.SetRows(grid.FixedRows());
    m_noRows->hide();
    ReportCondition condition(m_boxes, m_system->AppInfo().OperationDate, db);
    m_description.condition(condition);
    // The refusal text is raised as it is, without the class-name prefix.
    if (condition.Refused()) {
        raiseError(condition.Refusal());
        return false;
    }
    // Ordering by number and then ID is what lets writeGoods match the goods lines in one pass.
    notes = db.Execute(m_description.select + condition.Sql().Text + QStringLiteral("  order by cnote.cnoteNumber,cnote.cnoteID"),
                       condition.Sql().Values)
                .Recordset();
    if (!db.LastError().IsEmpty()) {
        raiseError(db.LastError().Message);
        return false;
    }
    // Drawing stays paused until pause goes out of scope at the end of this method.
    const RedrawPause pause(*m_grid);
    return load(notes, condition.Sql(), failure);
}

bool NoteReport::load(DbRecordset& notes, const BoundSql& condition, ErrorInfo* failure)
{
    GridModel& grid = m_grid->Grid();
    // The header takes this recordset's field names.
    writeHeader(notes);
    emit RefreshGetGridStatus();
    // The notes column by column, as they come.
    const int fields = notes.FieldCount();
    // Text is gathered per column so each column is written with one SetColTexts call.
    QList<QStringList> columns(fields);
    int rows = 0;
    for (; !notes.Eof(); notes.MoveNext(), ++rows) {
        for (int f = 0; f < fields; ++f)
            columns[f].append(cellText(notes.Field(f)));
    }
    // A fetch error discards the rows read so far and returns the message as a failure.
    if (!notes.FetchError().isEmpty()) {
        failure->Message = notes.FetchError();
        return false;
    }
    if (rows > 0) {
        if (m_description.flagColumn >= 0) {
            // Flags are indexed in the column list, hence the fixed columns are subtracted. "1"
            // becomes "是"; "0", "" or any other text becomes empty.
            for (QString& flag : columns[m_description.flagColumn - grid.FixedCols()])
                flag = cellNumber(flag) == 1 ? QStringLiteral("是") : QString();
        }
        if (m_description.goodsColumns > 0)
            writeGoods(columns, rows, condition);
        const int first = grid.FixedRows();
        // The row count is set once, then each column is written in bulk.
        grid.SetRows(first + rows);
        for (int f = 0; f < fields; ++f)
            grid.SetColTexts(grid.FixedCols() + f, first, columns.at(f));
        // A saved grid layout is applied after the data, and only once DoGetFormStatus has named a
        // file.
        if (!m_layoutFile.isEmpty()) {
            AppSystem* system = m_system;
            mPub::LoadGridLayout(m_layoutFile, *m_grid, false,
                                 [system](int group, const QString& key) { return system->Setting(group, key).Value; });
        }
    }
    finishHeader();
    // The "没有符合条件的记录" label shows only when the query returned no rows.
    m_noRows->setVisible(rows == 0);
    return true;
}

bool NoteReport::focusNextPrevChild(bool next)
{
    QList<QWidget*> chain;
    // The tab order is the boxes in description order, then the grid.
    for (const ReportBox& box : m_description.boxes)
        chain.append(m_boxes.value(box.index));
    chain.append(m_grid);
    qsizetype at = -1;
    for (qsizetype i = 0; i < chain.size() && at < 0; ++i) {
        if (QWidget* focus = focusWidget(); focus && (focus == chain[i] || chain[i]->isAncestorOf(focus)))
            at = i;
    }
    const qsizetype count = chain.size();
    // Wraps around. With three boxes and the grid (count 4), Tab from the grid goes to box 0, and
    // Shift+Tab from box 0 goes to the grid (index 3). With focus outside the chain, Tab picks the
    // first widget and Shift+Tab the last.
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Always returns true, so Qt's own tab order is not used.
    return true;
}

// The header rows as a refresh writes them, hidden keys and merged headings included, so they
// show before the first refresh.
void NoteReport::showHeader()
{
    Database* db = m_system ? m_system->Database() : nullptr;
    if (!db)
        return;
    // "where 1=0" returns no rows but all field names, which is enough for the header.
    DbRecordset none = db->Execute(m_description.select + QStringLiteral(" where 1=0")).Recordset();
    if (db->LastError().IsEmpty()) {
        writeHeader(none);
        finishHeader();
    }
    none.Close();
    db->ClearError();
}

void NoteReport::finishHeader()
{
    // The last keyColumns columns are hidden; fromEnd 1 is the last column.
    for (int fromEnd = 1; fromEnd <= m_description.keyColumns; ++fromEnd)
        m_grid->Grid().SetColHidden(KeyColumn(fromEnd), true);
    // A layout stored before the report had a tick column may hide the column it now is; ticks
    // are for the screen, not for paper or export.
    if (m_description.tickColumn >= 0) {
        const int tick = m_grid->Grid().FixedCols() + m_description.tickColumn;
        m_grid->Grid().SetColHidden(tick, false);
        // The tick column stays visible but is left out of printing.
        m_grid->Grid().SetColPrintable(tick, false);
    }
    if (m_description.TwoHeaderRows())
        mergeHeaders();
}

// The goods columns from column 3 (names, pieces, packagings, weight and, with five, volume):
// the totals of each note's lines, nothing and zeros for a note without lines.
void NoteReport::writeGoods(QList<QStringList>& columns, int rows, const BoundSql& condition)
{
    const QString zero = QStringLiteral("0");
    // Columns 3 to 7 receive names, pieces, packaging, weight and volume; only the first
    // goodsColumns are written.
    QStringList* goods[] = {&columns[3], &columns[4], &columns[5], &columns[6], &columns[7]};
    for (int g = 0; g < m_description.goodsColumns; ++g)
        goods[g]->fill(g == 1 || g >= 3 ? zero : QString(), rows);
    // The numbers come in the rows' order: each is looked for from the last row found on, and
    // its totals go to every row of that number. An engine whose collation orders numbers apart
    // from their text (case-blind) can break that order; the search then starts over.
    const QStringList& numbers = columns[1];
    qsizetype next = 0;
    const GoodsSummary::Take take = [&](const QString& number, const GoodsSummary::Totals& totals) {
        // The search starts at the row after the last matched run and falls back to the top when
        // the number is not found there.
        qsizetype row = numbers.indexOf(number, next);
        if (row < 0)
            row = numbers.indexOf(number);
        // Every consecutive row with this number gets the totals, and next moves past them. For
        // numbers [A, A, B], take(A) fills rows 0 and 1 and sets next to 2, where the search for B
        // begins.
        for (; row >= 0 && row < numbers.size() && numbers.at(row) == number; next = ++row) {
            (*goods[0])[row] = totals.goods;
            (*goods[1])[row] = QString::number(totals.pieces);
            (*goods[2])[row] = totals.packaging;
            (*goods[3])[row] = NumberText::Plain(totals.weight);
            // Volume is written only with five goods columns.
            if (m_description.goodsColumns > 4)
                (*goods[4])[row] = NumberText::Plain(totals.volume);
        }
    };
    ErrorInfo error;
    // A failed goods read shows a dialog, but the load goes on with the default texts.
    if (!GoodsSummary::Read(*m_system->Database(), condition, m_description.goodsColumns > 4, take, &error))
        DialogService::Current().Show(DialogIcon::Critical, kLibraryTitle, QStringLiteral("GetYunMx::") + error.Message);
}

void NoteReport::writeHeader(const DbRecordset& notes)
{
    GridModel& grid = m_grid->Grid();
    const int fields = notes.FieldCount();
    // Field names go into the last fixed row.
    const int headerRow = grid.FixedRows() - 1;
    // Columns are rebuilt only with two header rows or when the grid is narrower than the fields.
    // Otherwise existing headings stay.
    if (m_description.TwoHeaderRows() || grid.Cols() < grid.FixedCols() + fields) {
        grid.SetCols(grid.FixedCols() + fields);
        for (int f = 0; f < fields; ++f)
            grid.SetTextMatrix(headerRow, grid.FixedCols() + f, notes.FieldName(f));
    }
    for (int col = 0; col < grid.Cols(); ++col)
        grid.SetFixedAlignment(col, GridCodes::CenterCenter);
}

// Headings written in both header rows show once; spanning headings of row 0 span their columns.
void NoteReport::mergeHeaders()
{
    GridModel& grid = m_grid->Grid();
    grid.SetMergeCells(GridCodes::MergeFixedOnly);
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
        grid.SetMergeCol(col, col < m_description.firstUnmergedColumn || col > m_description.lastUnmergedColumn);
    // Row 0 merges across, so repeated group headings such as "收入项目" span their columns.
    grid.SetMergeRow(0, true);
    grid.SetMergeRow(1, m_description.mergeFieldRow);
}

int NoteReport::KeyColumn(int fromEnd) const
{
    // fromEnd 1 is the last column, 2 the one before it.
    return m_grid->Grid().Cols() - fromEnd;
}

std::optional<DocumentKey> NoteReport::NoteAt(int row) const
{
    const GridModel& grid = m_grid->Grid();
    // Header rows, out-of-range rows and subtotal rows have no note.
    if (row < grid.FixedRows() || row >= grid.Rows() || grid.IsSubtotal(row) || grid.Cols() < m_description.keyColumns)
        return std::nullopt;
    // The program is in the second-last column and the ID in the last. Either being non-numeric or
    // not positive means no note.
    const double program = cellNumber(grid.TextMatrix(row, KeyColumn(2)));
    const double id = cellNumber(grid.TextMatrix(row, KeyColumn(1)));
    if (program <= 0 || id <= 0)
        return std::nullopt;
    return DocumentKey{int(program), qint64(id)};
}

std::optional<DocumentKey> NoteReport::CurrentDocument() const
{
    return NoteAt(m_grid->Row());
}

// A row counts as ticked only when its tick cell holds exactly "√".
bool NoteReport::ticked(int row) const
{
    return m_description.tickColumn >= 0
           && m_grid->Grid().TextMatrix(row, m_grid->Grid().FixedCols() + m_description.tickColumn) == kTick;
}

bool NoteReport::ToggleTick(int row)
{
    // Only rows that carry a note can be ticked.
    if (m_description.tickColumn < 0 || !NoteAt(row))
        return false;
    m_grid->Grid().SetTextMatrix(row, m_grid->Grid().FixedCols() + m_description.tickColumn, ticked(row) ? QString() : kTick);
    return true;
}

QList<NoteReport::ListedNote> NoteReport::StepNotes() const
{
    const GridModel& grid = m_grid->Grid();
    QList<ListedNote> listed;
    QList<ListedNote> tickedNotes;
    bool anyTicked = false;  // a tick on a row the filter hides still means "only the ticked ones"
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const std::optional<DocumentKey> note = NoteAt(row);
        if (!note)
            continue;
        // Ticks are counted before hidden rows are skipped.
        anyTicked = anyTicked || ticked(row);
        if (grid.RowHidden(row))
            continue;
        // The version comes from the third-last column only when there are at least three key
        // columns; otherwise it is 0.
        const ListedNote entry{*note, m_description.keyColumns > 2 ? int(cellNumber(grid.TextMatrix(row, KeyColumn(3)))) : 0};
        listed << entry;
        if (ticked(row))
            tickedNotes << entry;
    }
    // With any tick, only visible ticked rows are returned, so ticks only on hidden rows give an
    // empty list. With no ticks, every visible note is returned.
    return anyTicked ? tickedNotes : listed;
}

QPushButton* NoteReport::AddCommand(const QString& text)
{
    auto* button = new QPushButton(text, this);
    m_commands->addWidget(button);
    return button;
}

void NoteReport::OpenCurrentRow()
{
    if (const std::optional<DocumentKey> note = CurrentDocument())
        emit Detaile(note->program, int(note->id));
}

// A wheel step scrolls ScrollRate rows.
bool NoteReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return ReportComponent::eventFilter(watched, event);
    // One notch is 120 units, so smaller partial deltas give 0 steps. One notch up with rate 5
    // moves the top row up 5.
    const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
    const GridModel& grid = m_grid->Grid();
    const int top = m_grid->TopRow() - int(std::lround(steps * m_scrollRate));
    // The top row is kept between the first data row and the last row.
    m_grid->SetTopRow(std::clamp(top, grid.FixedRows(), std::max(grid.FixedRows(), grid.Rows() - 1)));
    return true;
}

void NoteReport::DoGetFormStatus(const QString& psFile)
{
    // The file is remembered so load can reapply its grid layout after each refresh.
    m_layoutFile = psFile;
    mPub::LoadFormState(psFile, controlObjects(), true, {});
}

void NoteReport::DoSaveFormStatus(const QString& psFile)
{
    mPub::SaveFormState(psFile, controlObjects(), false);
}

QList<QObject*> NoteReport::controlObjects() const
{
    const QList<QWidget*> widgets = Controls();
    // The same widgets, typed as QObject for the form-state functions.
    return {widgets.begin(), widgets.end()};
}

QWidget* NoteReport::oTable() const
{
    return m_grid;
}

QList<QWidget*> NoteReport::Controls() const
{
    QList<QWidget*> controls{m_title};
    for (kvTxt_S* box : m_boxes)
        controls << box;
    controls << m_grid << m_message;
    return controls;
}

void NoteReport::SetDesignParameters(const ParameterList& parameters)
{
    if (!parameters.Exists(QStringLiteral("backcolor")))
        return;
    // A 32-bit colour of the form 0x00BBGGRR.
    const quint32 bgr = parameters.Item(QStringLiteral("backcolor")).Value.toUInt();
    QPalette palette = this->palette();
    // Red comes from the low byte. 0x00C08040 gives red 0x40, green 0x80 and blue 0xC0.
    palette.setColor(QPalette::Window, QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    setPalette(palette);
}

void NoteReport::raiseError(const QString& text)
{
    // Every raised error goes out through ErrMessage under the "CNOTE" title.
    emit ErrMessage(text, 8, kLibraryTitle);
}
