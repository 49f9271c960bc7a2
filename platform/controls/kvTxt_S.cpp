/*
 * A composite entry box made of a caption label, a line edit and a help button. Typing goes
 * through onEdited, which marks the text pending and, for Lookup and Picker, copies it into
 * m_code. onEditingFinished then normalises numbers and dates, or for Lookup and Picker asks the
 * owner through Validate. applyKind turns the kind, settings and lock into the editor's alignment,
 * validator and help button. setError keeps m_rejected, the tooltip and the error style in step,
 * and fitsKind reads m_rejected for Lookup and Picker. Help goes to a calendar or code list
 * created on first use, or out through HelpRequest and PickerRequest.
 */
#include "kvTxt_S.h"

#include "BoxFormat.h"
#include "CalendarPopup.h"
#include "CodeListPopup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {
const char* const kDefaultError = "输入有误，请重新输入！";
const char* const kErrorStyle = "QLineEdit { border: 1px solid #d32f2f; background: #fff3f3; }";
}

kvTxt_S::kvTxt_S(QWidget* parent)
    : QWidget(parent)
    , m_caption(new QLabel(this))
    , m_editor(new QLineEdit(this))
    , m_helpButton(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_caption);
    layout->addWidget(m_editor, 1);
    layout->addWidget(m_helpButton);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_caption->setBuddy(m_editor);
    // One text line's height plus 10 pixels of padding.
    m_editor->setMinimumHeight(m_editor->fontMetrics().height() + 10);
    // F4 and Alt+Down are caught in eventFilter.
    m_editor->installEventFilter(this);
    m_helpButton->setText(QStringLiteral("…"));
    // Clicking help keeps the focus in the editor.
    m_helpButton->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_editor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // textEdited fires only for the operator's typing, so text set through setEditorText is not
    // marked pending. textChanged below fires for both.
    connect(m_editor, &QLineEdit::textEdited, this, &kvTxt_S::onEdited);
    connect(m_editor, &QLineEdit::textChanged, this, [this] { emit ValueChanged(m_index); });
    connect(m_editor, &QLineEdit::editingFinished, this, &kvTxt_S::onEditingFinished);
    connect(m_helpButton, &QToolButton::clicked, this, &kvTxt_S::RequestHelp);
    // Applied once so the starting Text kind has no validator and a hidden help button.
    applyKind();
}

QString kvTxt_S::Caption() const
{
    return m_caption->text();
}

void kvTxt_S::SetCaption(const QString& caption)
{
    m_caption->setText(caption);
}

void kvTxt_S::SetCaptionWidth(int pixels)
{
    m_caption->setMinimumWidth(qMax(pixels, 0));
    // A width of 0 or less leaves the maximum unlimited.
    m_caption->setMaximumWidth(pixels > 0 ? pixels : QWIDGETSIZE_MAX);
}

void kvTxt_S::SetBoxKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // Switching into Lookup or Picker makes the current text the code until one is accepted.
    if (checksText())
        m_code = Text();
    applyKind();
}

void kvTxt_S::SetKindSetting(int code)
{
    m_kindSetting = code;
    // Other codes are only recorded.
    switch (code) {
    case 0: SetBoxKind(Kind::Lookup); break;
    case 1: SetBoxKind(Kind::Date); break;
    case 2: SetBoxKind(Kind::Picker); break;
    default: break;
    }
}

void kvTxt_S::SetDataKind(int code)
{
    m_dataKind = code;
    // Codes other than 1, 2 and 3 are only recorded.
    if (code == 2)
        SetBoxKind(Kind::Date);
    else if (code == 3)
        SetBoxKind(Kind::Number);
    else if (code == 1 && (m_kind == Kind::Date || m_kind == Kind::Number))
        SetBoxKind(Kind::Text);
}

void kvTxt_S::SetInputMode(int code)
{
    m_inputMode = code;
    applyKind();
}

void kvTxt_S::SetHelpEnabled(bool enabled)
{
    m_helpEnabled = enabled;
    applyKind();
}

void kvTxt_S::applyKind()
{
    m_editor->setAlignment(m_kind == Kind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    QString allowed;
    // Typing is limited only with InputMode 7 on a Number or Date box; a Number box in that mode
    // refuses "12,5".
    if (m_inputMode == 7 && m_kind == Kind::Number)
        allowed = QStringLiteral("[+-]?\\d*\\.?\\d*");
    else if (m_inputMode == 7 && m_kind == Kind::Date)
        allowed = QStringLiteral("[0-9./-]{0,10}");
    // The old validator is deleted first, so repeated calls do not leave validators piling up on
    // the editor.
    delete m_editor->validator();
    m_editor->setValidator(allowed.isEmpty() ? nullptr
                                             : new QRegularExpressionValidator(QRegularExpression(allowed), m_editor));
    const bool hasHelp = m_kind == Kind::Date || m_kind == Kind::Lookup || m_kind == Kind::Picker;
    m_helpButton->setVisible(m_helpEnabled && hasHelp);
    // The lock is applied again because applyKind also runs after SetLocked.
    m_helpButton->setEnabled(!m_locked);
    m_helpButton->setToolTip(m_kind == Kind::Date ? QStringLiteral("日历 (F4)") : QStringLiteral("帮助 (F4)"));
}

QString kvTxt_S::Text() const
{
    return m_editor->text();
}

void kvTxt_S::SetText(const QString& text)
{
    setEditorText(text);
    // Text set from code counts as checked and clears any error mark.
    m_pending = false;
    setError(false);
}

QVariant kvTxt_S::Value() const
{
    switch (m_kind) {
    case Kind::Number:
        if (const auto number = BoxFormat::ParseNumber(Text()))
            return *number;
        return {};
    case Kind::Date:
        if (const auto date = BoxFormat::ParseDate(Text()))
            return *date;
        return {};
    case Kind::Lookup:
    case Kind::Picker:
        // m_code holds the typed text until a check, pick or SetValue replaces it.
        return m_code;
    case Kind::Text:
        break;
    }
    return Text();
}

void kvTxt_S::SetValue(const QVariant& value)
{
    m_pending = false;
    setError(false);
    // For Lookup and Picker only the code changes; the shown text stays.
    if (checksText()) {
        m_code = value;
        return;
    }
    if (value.isNull() || !value.isValid()) {
        setEditorText(QString());
        return;
    }
    QString text = value.toString();
    if (m_kind == Kind::Number) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A numeric variant is formatted with m_decimals directly, and a string is parsed first
        // and then formatted. A string that does not parse is shown as it came.
        if (ok && value.typeId() != QMetaType::QString)
            text = BoxFormat::FormatNumber(number, m_decimals);
        else if (const auto parsed = BoxFormat::ParseNumber(text))
            text = BoxFormat::FormatNumber(*parsed, m_decimals);
    } else if (m_kind == Kind::Date) {
        // A QDateTime keeps only its date.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            text = BoxFormat::FormatDate(value.toDate());
        else if (const auto parsed = BoxFormat::ParseDate(text))
            text = BoxFormat::FormatDate(*parsed);
    }
    setEditorText(text);
}

void kvTxt_S::Clear()
{
    setEditorText(QString());
    m_code = QVariant();
    // The state is reset, so a box resolved outside no longer counts as valid once cleared.
    m_state = 0;
    m_pending = false;
    setError(false);
}

void kvTxt_S::SetState(int state)
{
    m_state = state;
    // State 101 clears the pending flag and the error mark; other states are only recorded.
    if (state == StateResolvedOutside) {
        m_pending = false;
        setError(false);
    }
}

void kvTxt_S::SetLocked(bool locked)
{
    m_locked = locked;
    m_editor->setReadOnly(locked);
    m_helpButton->setEnabled(!locked);
    // Open popups are closed so nothing can be picked into a locked box.
    if (locked && m_calendar)
        m_calendar->hide();
    if (locked && m_codeList)
        m_codeList->hide();
}

bool kvTxt_S::Active() const
{
    return isEnabled() && !m_locked;
}

bool kvTxt_S::Valid()
{
    // Text, Number and Date boxes are marked again from their current text. Lookup and Picker
    // boxes check pending text here only when CheckOnLeave is on.
    if (!checksText())
        setError(!fitsKind());
    else if (m_pending && m_checkOnLeave)
        Validate();
    return fitsKind();
}

bool kvTxt_S::Validate()
{
    if (!checksText()) {
        setError(!fitsKind());
        return !m_rejected;
    }
    // A second call while a ValidationRequest receiver is still running returns the last result
    // instead of emitting again.
    if (m_checking)
        return !m_rejected;
    m_pending = false;
    const QString text = Text();
    // With no receiver connected, nothing can check the text, so it is accepted.
    const bool answered = isSignalConnected(QMetaMethod::fromSignal(&kvTxt_S::ValidationRequest));
    if (text.trimmed().isEmpty() || !answered) {
        setError(false);
        return true;
    }
    QString code;
    QString name;
    m_checking = true;
    emit ValidationRequest(m_index, m_lookupSql, m_codeField, m_nameField,
                           code, name);
    m_checking = false;
    // A non-empty name accepts the text: typed "01" answered with code "01" and name "Cash" keeps
    // code "01" and shows "Cash".
    if (!name.isEmpty()) {
        m_code = code;
        // This raises textChanged but not textEdited, so the new text is not marked pending again.
        if (name != text)
            setEditorText(name);
    }
    // A refusal only marks the text; the text itself stays.
    setError(name.isEmpty());
    return !m_rejected;
}

void kvTxt_S::RequestHelp()
{
    if (m_locked || !m_helpEnabled)
        return;
    const QPoint at = popupPosition();
    if (m_kind == Kind::Date) {
        showCalendar();
    } else if (m_kind == Kind::Lookup) {
        emit HelpRequest(m_index, m_helpCode, at.x(), at.y(), m_editor->width());
    } else if (m_kind == Kind::Picker) {
        QString text = Text();
        QVariant value = m_code;
        emit PickerRequest(m_index, at.x(), at.y(), text, value);
        // A receiver that leaves the text empty cancels, and the box keeps its content.
        if (text.isEmpty())
            return;
        // When only the value changed, setEditorText emits nothing, so ValueChanged is raised by
        // hand. A text change has already raised it through textChanged.
        const bool valueOnly = text == Text() && value != m_code;
        m_code = value;
        setEditorText(text);
        m_pending = false;
        setError(false);
        if (valueOnly)
            emit ValueChanged(m_index);
    }
}

bool kvTxt_S::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Alt+Down with no other modifier opens help.
        const bool altDown = key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier;
        if (key->key() == Qt::Key_F4 || altDown) {
            RequestHelp();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void kvTxt_S::onEdited(const QString& text)
{
    m_pending = true;
    m_state = 0;
    // For Lookup and Picker the typed text becomes the code until one is accepted. Any old error
    // mark is cleared while typing.
    if (checksText())
        m_code = text;
    setError(false);
}

void kvTxt_S::onEditingFinished()
{
    // editingFinished also fires when the editor loses the focus without edits; those cases, and
    // locked boxes, are skipped.
    if (m_locked || !m_pending)
        return;
    // A Lookup or Picker box with CheckOnLeave off keeps its text pending.
    if (checksText()) {
        if (m_checkOnLeave)
            Validate();
        return;
    }
    m_pending = false;
    // Readable numbers and dates are rewritten in standard form; a date typed as yyyy/m/d becomes
    // yyyy-MM-dd. Unreadable text stays and is marked by the setError below.
    if (m_kind == Kind::Number) {
        if (const auto number = BoxFormat::ParseNumber(Text()))
            setEditorText(BoxFormat::FormatNumber(*number, m_decimals));
    } else if (m_kind == Kind::Date) {
        if (const auto date = BoxFormat::ParseDate(Text()))
            setEditorText(BoxFormat::FormatDate(*date));
    }
    setError(!fitsKind());
}

void kvTxt_S::showCalendar()
{
    // The calendar is created on first use with a single connection, then reused.
    if (!m_calendar) {
        m_calendar = new CalendarPopup(this);
        connect(m_calendar, &CalendarPopup::DatePicked, this, [this](const QDate& date) {
            setEditorText(BoxFormat::FormatDate(date));
            m_pending = false;
            setError(false);
            m_editor->setFocus();
        });
    }
    // Value is a QDate only for a readable Date box; otherwise toDate gives an invalid date and
    // the calendar opens on today.
    m_calendar->ShowBelow(m_editor, Value().toDate());
}

void kvTxt_S::ShowCodeList(const CodeHelpList& list)
{
    // A list that was not found, or a locked box, shows nothing.
    if (!list.Found || m_locked)
        return;
    if (!m_codeList) {
        m_codeList = new CodeListPopup(this);
        connect(m_codeList, &CodeListPopup::Picked, this, [this](const QString& code, const QString& name) {
            m_code = code;
            setEditorText(name);
            m_pending = false;
            setError(false);
            m_editor->setFocus();
        });
    }
    // The box's text is the starting filter.
    m_codeList->ShowBelow(m_editor, list, Text());
}

void kvTxt_S::setEditorText(const QString& text)
{
    // Equal text is skipped, so no extra textChanged, and therefore no ValueChanged, is raised.
    if (m_editor->text() != text)
        m_editor->setText(text);
}

void kvTxt_S::setError(bool rejected)
{
    m_rejected = rejected;
    // ErrorText is shown when it is set; otherwise the built-in message is shown.
    m_shownError = rejected ? (m_errorText.isEmpty() ? QString::fromUtf8(kDefaultError) : m_errorText) : QString();
    m_editor->setToolTip(m_shownError);
    m_editor->setStyleSheet(rejected ? QString::fromLatin1(kErrorStyle) : QString());
}

bool kvTxt_S::fitsKind() const
{
    // Empty text fits every kind.
    if (Text().trimmed().isEmpty())
        return true;
    switch (m_kind) {
    case Kind::Number: return BoxFormat::ParseNumber(Text()).has_value();
    case Kind::Date: return BoxFormat::ParseDate(Text()).has_value();
    case Kind::Lookup:
    // Lookup and Picker text fits unless the last check refused it; state 101 overrides a refusal.
    case Kind::Picker: return !m_rejected || m_state == StateResolvedOutside;
    case Kind::Text: break;
    }
    return true;
}

QPoint kvTxt_S::popupPosition() const
{
    // The screen point at the editor's bottom-left corner, where popups open.
    return m_editor->mapToGlobal(QPoint(0, m_editor->height()));
}
