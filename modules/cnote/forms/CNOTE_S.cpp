/*
 * Ties the note form's parts together around one shared CnoteState. The constructor builds the
 * view, keyboard, payment split, loader, writer, audit and journey parts, and gives them callbacks
 * that raise ErrMessage, Message or FormRefreshed. Init binds every part to the host's AppSystem
 * and Clear unbinds them, so the host calls Init before it issues commands. Box signals go to the
 * handlers set up in connectBoxes, which keep the subtotal and payment split current and mark the
 * note changed. The host's commands hand their work to the parts and switch the view between
 * editable and read-only. resizeEvent grows the font with the window, and the form-status methods
 * store grid widths at the designed size.
 */
#include "CNOTE_S.h"

#include "CnoteGoodsLines.h"
#include "CnotePrintFile.h"
#include "CnoteSearch.h"
#include "QuickSearchBox.h"
#include "platform/contracts/PvData.h"
#include "platform/controls/DesignSize.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/NumberText.h"
#include "platform/layout/mPub.h"
#include "platform/parameters/BackColor.h"
#include "platform/parameters/ParameterList.h"
#include "platform/system/AppSystem.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>

using namespace CnoteFields;

namespace {

// The base point size, which resizeEvent multiplies by the window's scale against the design size.
constexpr double kFontPoints = 9.5;
// This caps the scale, so the font reaches at most 9.5 × 1.45 ≈ 13.8 points however large the
// window gets.
constexpr double kMaxFontScale = 1.45;

// The columns the host's find and filter dialogs offer ("column=caption").
const QStringList kSearchColumns{
    QStringLiteral("cnoteNumber=运单号"), QStringLiteral("cnoteDate=托运日期"), QStringLiteral("startway=发站"),
    QStringLiteral("endway=到站"),        QStringLiteral("midway1=由经"),       QStringLiteral("midway2=中转至"),
    QStringLiteral("fromName=托运人"),    QStringLiteral("fromLxr=托运人联系人"), QStringLiteral("fromPhone=托运人电话"),
    QStringLiteral("toName=收货人"),      QStringLiteral("toLxr=收货人联系人"), QStringLiteral("toPhone=收货人电话"),
    QStringLiteral("comments=备注"),      QStringLiteral("zdr=制单人"),        QStringLiteral("shr=审核人"),
};

}  // namespace

// Members are built in the header's declaration order, which this list follows; m_writer receives
// m_loader, which is declared and so built before it.
CNOTE_S::CNOTE_S(QWidget* parent)
    : FormComponent(parent)
    , m_view(this)
    , m_keyboard(this, m_view)
    , m_split(m_view)
    , m_loader(m_view, m_state,
               {[this](const QString& text) { raiseError(text); }, [this] { emit FormRefreshed(); }, [this] { clearForm(); }})
    , m_writer(m_view, m_state, m_loader,
               {[this](const QString& text) { raiseError(text); }, [this](const QString& text) { emit Message(text); }})
    , m_audit(m_state, [this](const QString& text) { raiseError(text); })
    , m_journey(this, m_view, m_state, [this] {
        // After a journey command the current note is shown again from the database, and
        // FormRefreshed also refreshes the journal.
        m_loader.ShowSaved(m_state.currentId);
        emit FormRefreshed();
    })
{
    // The families are listed in order of preference; -1 leaves the size to the setPointSizeF call
    // that follows.
    QFont font(QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei")},
               -1);
    font.setPointSizeF(kFontPoints);
    setFont(font);
    // Kept apart from font() because resizeEvent changes the font; fontScale divides by this
    // value.
    m_baseFontPoints = kFontPoints;
    setAutoFillBackground(true);
    m_quickSearch = createQuickSearch();
    connectBoxes();
    // Every refresh, whether it comes from the loader or from a journey command, also reloads the
    // journey's journal.
    connect(this, &FormComponent::FormRefreshed, this, [this] { m_journey.RefreshJournal(); });
    // The form opens read-only; only FileNew and FileEdit make it editable.
    setEditable(false);
    // Starts at the enlarged design size; resizeEvent measures each size against kDesignWidth and
    // kDesignHeight to scale the font.
    resize(EnlargedDesignSize(QSize(CnoteFormView::kDesignWidth, CnoteFormView::kDesignHeight)));
}

// The box belongs to the form until a host puts it into its toolbar.
QWidget* CNOTE_S::createQuickSearch()
{
    auto* box = new QuickSearchBox(
        [this](const QString& text) {
            // While no system or database is bound, the search answers an empty list of hits.
            return m_system && m_system->Database() ? QuickSearch(*m_system->Database()).Find(m_state.program, text) : QList<QuickSearchHit>{};
        },
        this);
    // Hidden until a host takes it through QuickSearchWidget.
    box->hide();
    return box;
}

void CNOTE_S::connectBoxes()
{
    for (int index = 0; index < kBoxCount; ++index) {
        kvTxt_S* box = m_view.Box(index);
        // Each box passes its own index, so one handler serves every box.
        connect(box, &kvTxt_S::ValueChanged, this, [this](int i) {
            // A fee box in the range Freight..OtherFee recomputes the subtotal; the test relies on
            // the fee boxes being numbered consecutively.
            if (i >= Freight && i <= OtherFee)
                updateSubtotal();
            // The payment split follows the subtotal and the three payment boxes.
            if (i == Subtotal || i == Cash || i == Owed || i == OnCollection)
                m_split.Update();
            markEdited();
        });
        // Unlike markEdited, a help request sets dirty even while the form is read-only.
        connect(box, &kvTxt_S::HelpRequest, this, [this](int index, const QString& value, int a, int b, int c) {
            if (m_system)
                m_view.Box(index)->ShowCodeList(m_system->CodeHelp(value, a, b, c, true));
            m_state.dirty = true;
        });
        connect(box, &kvTxt_S::ValidationRequest, this, &CNOTE_S::onValidationRequest);
    }
    // The four collection check boxes count as edits when clicked.
    for (int i = 0; i < 4; ++i)
        connect(m_view.Collection(i), &QCheckBox::clicked, this, &CNOTE_S::markEdited);
    connect(m_view.GoodsLines(), &CnoteGoodsLines::Edited, this, &CNOTE_S::markEdited);
    // Only the shipper name box opens the shipper picker.
    connect(m_view.Box(FromName), &kvTxt_S::PickerRequest, this,
            &CNOTE_S::onPickerRequest);
}

void CNOTE_S::markEdited()
{
    // Loads fill the boxes while the form is read-only, so the ValueChanged signals they cause do
    // not mark the note changed.
    if (m_view.Editable())
        m_state.dirty = true;
}

void CNOTE_S::updateSubtotal()
{
    // Example: freight 120, insurance 5, an empty direct fee and an unreadable other fee give 120
    // + 5 + 0 + 0 = 125, because empty and unreadable boxes count as 0.
    double sum = 0;
    for (int index : {Freight, InsuranceFee, DirectFee, OtherFee})
        sum = NumberText::Sum(sum, ReadAmount(m_view.Box(index)->Text()).value_or(0));
    m_view.Box(Subtotal)->SetText(NumberText::Plain(sum));
}

// Shipper boxes change only when the operator chose a shipper: a cancelled list keeps them.
void CNOTE_S::onPickerRequest(int index, int x, int y, QString& text, QVariant& value)
{
    // Pick shows the list at x,y; the shipper boxes are copied only when Pick reports a choice.
    if (PickerHost* picker = shipperPicker(); picker && picker->Pick(x, y, text, value, 0, QString()))
        copyShipper(*picker);
    // If nothing was chosen, the box's own text serves as both the shown text and the value.
    if (text.isEmpty()) {
        text = m_view.Box(index)->Text();
        value = text;
    }
}

// The lookup runs the box's statement with the typed text bound.
void CNOTE_S::onValidationRequest(int index, const QString& sql, const QString& codeField, const QString& nameField,
                                  QString& code, QString& name)
{
    const QString content = m_view.Box(index)->Text();
    if (index == FromName) {
        // A typed shipper that matches none keeps the address, telephone and contact typed.
        if (PickerHost* picker = shipperPicker(); picker && picker->Validate(sql, codeField, nameField, content, code, name))
            copyShipper(*picker);
    } else if (m_system) {
        m_system->CodeLookup(sql, codeField, nameField, content, &code, &name);
    }
    // With no match, the typed text stands as both code and name, so a free-typed value is kept.
    if (name.isEmpty()) {
        name = content;
        code = content;
    }
    // Set whether or not the form is editable.
    m_state.dirty = true;
}

PickerHost* CNOTE_S::shipperPicker()
{
    // There is no picker without a system; once created, the host is kept until Clear resets it.
    if (!m_system)
        return nullptr;
    if (!m_picker)
        m_picker = std::make_unique<PickerHost>(m_system, QStringLiteral("selFrom"));
    // Availability is asked on every call for the current program, so a program without the picker
    // gets nullptr each time.
    return m_picker->Available(m_state.program) ? m_picker.get() : nullptr;
}

void CNOTE_S::copyShipper(const PickerHost& picker)
{
    const QObject* shipper = picker.Objects();
    if (!shipper)
        return;
    const QString name = shipper->property("iFromName").toString();
    // An empty name leaves the typed name alone; the address, phone and contact are overwritten
    // even with empty values.
    if (!name.isEmpty())
        m_view.Box(FromName)->SetText(name);
    m_view.Box(FromAddr)->SetText(shipper->property("iFromAddr").toString());
    m_view.Box(FromPhone)->SetText(shipper->property("iFromPhone").toString());
    m_view.Box(FromLxr)->SetText(shipper->property("iFromLxr").toString());
}

bool CNOTE_S::writePrintFile()
{
    // The name is built from the application path and the program, and kept so that
    // ReturnPrintName can hand it to the host.
    m_printName = CnotePrintFile::FileName(m_system ? m_system->AppInfo().AppPath : QString(), m_state.program);
    return sfSetToPrintFile(m_printName);
}

bool CNOTE_S::sfSetToPrintFile(const QString& fileName)
{
    ErrorInfo error;
    // Composes the file from the view's controls and grid; if saving fails, the save's error
    // message is appended to the raised error.
    if (CnotePrintFile::Compose(m_view.Controls(), m_view.Grid()->Grid()).Save(fileName, &error))
        return true;
    raiseError(QStringLiteral("CNOTE_S->sfSetToPrintFile:") + error.Message);
    return false;
}

void CNOTE_S::raiseError(const QString& text)
{
    emit ErrMessage(text, 8, m_state.title);
}

bool CNOTE_S::Init(AppSystem* pcSystem, int plCzID, int plID)
{
    // The program and the initial note id go into the shared state before any part is bound.
    m_state.program = plCzID;
    m_state.initialId = plID;
    m_system = pcSystem;
    Database* db = pcSystem ? pcSystem->Database() : nullptr;
    m_loader.Bind(db);
    m_writer.Bind(pcSystem);
    m_audit.Bind(pcSystem);
    m_journey.Bind(pcSystem);
    m_split.Bind(pcSystem);
    if (db) {
        // The title is the menu name of program plCzID; ClearError drops any error from this read
        // so it does not carry over to the next statement.
        m_state.title = db->Execute(QStringLiteral("select menuname from xt_menu where progID=?"), {plCzID})
                            .Value()
                            .toString();
        db->ClearError();
        m_view.Caption()->setText(m_state.title);
    }
    // The settings and the grid are set up even when there is no database.
    m_view.ApplySettings();
    m_view.SetupGrid();
    return true;
}

bool CNOTE_S::Clear()
{
    // The parts are unbound in turn; the loader releases its own binding.
    m_loader.Release();
    m_writer.Bind(nullptr);
    m_audit.Bind(nullptr);
    m_journey.Bind(nullptr);
    m_split.Bind(nullptr);
    m_picker.reset();
    m_system = nullptr;
    return false;
}

void CNOTE_S::setEditable(bool editable)
{
    m_view.SetEditable(editable);
}

void CNOTE_S::clearForm()
{
    // The shown id is kept in previousId, so FileCancel can go back to the note shown before the
    // form was cleared.
    m_state.previousId = m_state.currentId;
    m_state.currentId = 0;
    m_state.initialId = 0;
    m_view.ClearForm();
}

bool CNOTE_S::FileNew()
{
    clearForm();
    setEditable(true);
    QString number;
    const QDate today = m_system ? m_system->AppInfo().OperationDate : QDate();
    // The next number of the program on the operation date; when none comes back, the number box
    // stays empty and takes the focus, otherwise the note date does.
    if (m_system)
        m_system->NextNumber(m_state.program, today, &number, true);
    m_view.Box(Number)->SetText(number);
    m_view.Box(NoteDate)->SetText(today.toString(QStringLiteral("yyyy-MM-dd")));
    m_view.Box(MakeDate)->SetText(today.toString(QStringLiteral("yyyy-MM-dd")));
    m_view.Box(Maker)->SetText(m_system ? m_system->AppInfo().UserName : QString());
    m_keyboard.Focus(m_view.Box(number.isEmpty() ? Number : NoteDate));
    m_view.Record()->setText(QStringLiteral("新建记录..."));
    // The view was already editable while the boxes were filled, so those fills counted as edits;
    // resetting dirty leaves a fresh note unchanged until the operator types.
    m_state.dirty = false;
    emit Message(QStringLiteral("正在新建单据中..."));
    return true;
}

bool CNOTE_S::FileEdit()
{
    // Editing needs a shown note; with currentId 0, after clearForm or before any load, a notice
    // is shown instead.
    if (m_state.currentId <= 0) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("请注意！"), QStringLiteral("没有选择单据"));
        return false;
    }
    setEditable(true);
    // Reset so that only edits made from here on count.
    m_state.dirty = false;
    emit Message(QStringLiteral("正在修改单据中..."));
    return true;
}

// A saved note is shown read-only: later loads of the form do not count as edits. The split
// question comes after the boxes passed their checks.
bool CNOTE_S::FileSave()
{
    // The writer's checks run first, then the split question, then the write; a false at any step
    // skips the rest and leaves the form editable.
    if (!m_writer.IsCanSave() || !m_split.ConfirmSave() || !m_writer.FileSave())
        return false;
    setEditable(false);
    return true;
}

bool CNOTE_S::FileCancel()
{
    // Reloads the note whose id clearForm saved; if that load fails, the form is left as it is.
    if (!m_loader.FindData(QStringLiteral(" cnoteID=") + QString::number(m_state.previousId), 0))
        return false;
    setEditable(false);
    m_state.dirty = false;
    emit Message(QString());
    return true;
}

bool CNOTE_S::Find(const QVariant& pvData)
{
    const std::optional<PvData> definition = PvData::FromVariant(pvData);
    // A variant that is null or does not convert to PvData is ignored.
    if (pvData.isNull() || !definition)
        return false;
    if (!m_system)
        return false;
    // The condition is kept in the state for FindNext.
    m_state.findCondition = CnoteSearch::BuildCondition(*definition, PvData::FindSlot, *m_system->Database());
    m_loader.FindData(m_state.findCondition, 0);
    return false;
}

bool CNOTE_S::FindNext()
{
    if (!m_state.findCondition.IsEmpty())
        m_loader.FindData(BoundSql::Both(m_state.findCondition, {QStringLiteral("cnoteID > ?"), {m_state.currentId}}), -1);
    return false;
}

bool CNOTE_S::Filter(const QVariant& pvData)
{
    const std::optional<PvData> definition = PvData::FromVariant(pvData);
    if (pvData.isNull() || !definition)
        return false;
    if (!m_system)
        return false;
    // Stored in the CnoteState shared with the loader; the last note is then loaded.
    m_state.filterCondition = CnoteSearch::BuildCondition(*definition, PvData::FilterSlot, *m_system->Database());
    m_loader.LoadData(RecordNavigator::Last);
    return false;
}

bool CNOTE_S::DoSetStatus(const QString& psStatusName, bool pbStatus)
{
    // The status name "change" only reloads the shown note; any other name switches the audit mark
    // shown.
    if (psStatusName == QLatin1String("change"))
        return m_loader.FindData(QStringLiteral(" cnoteID=") + QString::number(m_state.currentId), 0);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    emit Message(QStringLiteral("数据正在切换状态"));
    setEditable(false);
    // The visibility of this label is what CheckStatus reports.
    m_view.Audited()->setVisible(pbStatus);
    // The note whose state changed stays in view; loading the last note would show another one.
    bool result = false;
    if (m_state.currentId > 0) {
        result = m_loader.FindData(QStringLiteral(" cnoteID=") + QString::number(m_state.currentId), 0);
        emit FormRefreshed();
    } else {
        // With no note shown, the last note is loaded instead.
        result = m_loader.LoadData(RecordNavigator::Last);
    }
    emit Message(QString());
    QGuiApplication::restoreOverrideCursor();
    return result;
}

bool CNOTE_S::CheckStatus(const QString&) const
{
    // The audited label's visibility answers for any status name asked.
    return !m_view.Audited()->isHidden();
}

QString CNOTE_S::Attributes(const QString& psName) const
{
    bool ok = false;
    // Only 98 answers "check", and only while CanAudit holds; " 98 " and "98.0" both parse to 98,
    // while "x" fails to parse and answers empty.
    const double value = psName.trimmed().toDouble(&ok);
    return ok && value == 98 && CanAudit() ? QStringLiteral("check") : QString();
}

QStringList CNOTE_S::SearchColumns() const
{
    return kSearchColumns;
}

void CNOTE_S::SetDesignParameters(const ParameterList& parameters)
{
    ApplyBackColor(*this, parameters);
}

QString CNOTE_S::layoutFile() const
{
    // One layout file per program; program 5, for example, uses the name CNOTE_S5 under the
    // application path.
    return mPub::LayoutFilePath(QStringLiteral("CNOTE_S") + QString::number(m_state.program),
                                m_system ? m_system->AppInfo().AppPath : QString());
}

double CNOTE_S::fontScale() const
{
    // Answers 1.0 before the base size is set; otherwise, for example, 11.875 / 9.5 = 1.25.
    return m_baseFontPoints > 0 ? font().pointSizeF() / m_baseFontPoints : 1.0;
}

// Widths are stored for the designed font size: stored at a larger size, they would grow again
// with every start on a large screen.
void CNOTE_S::DoGetFormStatus()
{
    // Stored widths are at the designed size, so they are scaled up on load; a stored 80 at scale
    // 1.25 shows as 100.
    mPub::LoadFormState(layoutFile(), {m_view.Grid()}, true, {});
    m_view.ScaleGridColumns(fontScale());
    m_view.FitGridHeadings();
}

void CNOTE_S::DoSaveFormStatus()
{
    GridModel& grid = m_view.Grid()->Grid();
    QList<int> shown;
    // The widths as shown are kept so they can be put back after saving.
    for (int col = 0; col < grid.Cols(); ++col)
        shown << grid.ColWidth(col);
    // Scales down to the design size before saving, so 100 at scale 1.25 is stored as 80.
    m_view.ScaleGridColumns(1.0 / fontScale());
    mPub::SaveFormState(layoutFile(), {m_view.Grid()}, true);
    // The exact shown widths are restored, so rounding in the down-and-up scaling never changes
    // what the operator sees.
    for (int col = 0; col < grid.Cols(); ++col)
        grid.SetColWidth(col, shown.at(col));
}

void CNOTE_S::focusInEvent(QFocusEvent* event)
{
    FormComponent::focusInEvent(event);
    // Passes the focus on with the same reason the form received.
    m_keyboard.FocusTarget()->setFocus(event->reason());
}

void CNOTE_S::resizeEvent(QResizeEvent* event)
{
    FormComponent::resizeEvent(event);
    // The tighter of the two ratios is used so that both dimensions fit; a window 1.5 times wider
    // and 1.2 times taller gives 1.2.
    const double scale = std::min(double(event->size().width()) / CnoteFormView::kDesignWidth,
                                  double(event->size().height()) / CnoteFormView::kDesignHeight);
    QFont scaled = font();
    // Clamped to 1.0..1.45, so a window smaller than the design never shrinks the font; at scale
    // 1.2 the font is 11.4 points.
    scaled.setPointSizeF(m_baseFontPoints * std::clamp(scale, 1.0, kMaxFontScale));
    // Columns are rescaled only on a real change, and before setFont, so the ratio uses the old
    // size: 11.4 / 9.5 = 1.2.
    if (scaled != font()) {
        m_view.ScaleGridColumns(scaled.pointSizeF() / font().pointSizeF());
        setFont(scaled);
        m_view.FitGridHeadings();
    }
    // The layout runs on every resize, even when the font stays the same.
    m_view.Relayout(event->size());
}
