/*
 * Creates a named picker once and lends its widget to a new modal dialog on each pick. Available
 * builds the component through ComponentSystem, keeps the owning object in m_object and the typed
 * pointer in m_picker. Until Available succeeds, Pick, Validate and Objects answer false or
 * nullptr. Pick reparents the picker into a temporary dialog and takes it back out afterwards, so
 * the picker outlives every dialog. A process-wide runner can replace exec for all hosts.
 */
#include "PickerHost.h"

#include "PickerComponent.h"
#include "platform/component/ComponentSystem.h"
#include "platform/system/AppSystem.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {

PickerHost::DialogRunner& Runner()
{
    // A function-local static shared by every host; it starts empty, and Pick then falls back to
    // exec.
    static PickerHost::DialogRunner runner;
    return runner;
}

// The dialog's top-left corner at (x, y), moved inside the screen that holds that point.
void PlaceNear(QDialog& dialog, int x, int y)
{
    QPoint at(x, y);
    // When no screen holds the point, the dialog goes to (x, y) unchanged.
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        // The upper bound is raised to at least the left edge so that clamp never gets a high
        // bound below the low one when the dialog is wider than the area. With area 0..1919, width
        // 400 and x 1800, the dialog lands at 1519.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - dialog.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - dialog.height())));
    }
    dialog.move(at);
}

}  // namespace

PickerHost::PickerHost(AppSystem* system, const QString& name, QObject* parent)
    : QObject(parent)
    , m_system(system)
    , m_name(name)
{
}

PickerHost::~PickerHost()
{
    // Clearing before m_object deletes the component lets the picker save its layout.
    if (m_picker)
        m_picker->Clear();
}

PickerHost::DialogRunner PickerHost::InstallDialogRunner(DialogRunner runner)
{
    return std::exchange(Runner(), std::move(runner));
}

bool PickerHost::Available(int program)
{
    // A picker that was created once is reused, and program is ignored on later calls.
    if (m_picker)
        return true;
    if (!m_system) {
        m_error.Message = QStringLiteral("no system object for the picker %1").arg(m_name);
        return false;
    }
    const QString identifier = m_system->Pickers(m_name).ClassName;
    if (identifier.isEmpty()) {
        m_error.Message = QStringLiteral("no picker is named %1").arg(m_name);
        return false;
    }
    ComponentSystem components(m_system->AppInfo().AppPath);
    TypedObject<PickerComponent> picker =
        components.CreateAs<PickerComponent>(identifier, QStringLiteral("%1 is not a picker").arg(identifier));
    if (!picker) {
        m_error = components.LastError();
        return false;
    }
    // On failure m_picker stays null, so a later Available tries again from the start.
    if (!picker->Init(m_system, program, m_name)) {
        m_error.Message = QStringLiteral("%1 did not start").arg(identifier);
        return false;
    }
    picker->DoGetFormStatus();
    m_object = std::move(picker.object);
    m_picker = picker.typed;
    return true;
}

bool PickerHost::Pick(int x, int y, QString& text, QVariant& value, int, const QString&)
{
    if (!m_picker)
        return false;
    m_picker->Refresh();
    // The picker's own size as designed; the grid's size hint alone would leave no room for rows.
    const QSize designed = m_picker->size();
    QDialog dialog;
    dialog.setWindowTitle(m_picker->windowTitle());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picker);
    m_picker->show();
    m_system->Theme().Apply(&dialog);
    const QMetaObject::Connection selected = connect(m_picker, &PickerComponent::DoSelect, &dialog, &QDialog::accept);
    const QMetaObject::Connection cancelled = connect(m_picker, &PickerComponent::DoCancel, &dialog, &QDialog::reject);
    dialog.resize(designed.expandedTo(dialog.sizeHint()));
    PlaceNear(dialog, x, y);
    m_picker->setFocus();
    // Only QDialog::Accepted counts as a choice; any other code a runner returns means none.
    const bool chosen = (Runner() ? Runner()(dialog) : dialog.exec()) == QDialog::Accepted;
    // Cutting both connections keeps the picker's later signals from reaching this dialog, which
    // is destroyed at the end of the call.
    disconnect(selected);
    disconnect(cancelled);
    layout->removeWidget(m_picker);
    // Taking the picker out of the dialog keeps it from being deleted along with the dialog's
    // children; m_object still owns it.
    m_picker->setParent(nullptr);
    if (chosen) {
        text = m_picker->Text();
        value = m_picker->Value();
    }
    return chosen;
}

bool PickerHost::Validate(const QString& sql, const QString& codeField, const QString& nameField, const QString& text,
                          QString& code, QString& name)
{
    return m_picker && m_picker->Validate(sql, codeField, nameField, text, code, name);
}

QObject* PickerHost::Objects() const
{
    return m_picker ? m_picker->Objects() : nullptr;
}
