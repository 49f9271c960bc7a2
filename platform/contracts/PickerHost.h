#pragma once

#include "ContractsExport.h"
#include "platform/database/ErrorInfo.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class AppSystem;
class PickerComponent;
class QDialog;

// Shows a named picker for a form: creates the component class that AppSystem::Pickers names,
// shows it in a modal dialog near the box that asked, and hands back the chosen record.
// The picker lives as long as the host; the host's end clears it (which saves its layout).
class ORVEL_CONTRACTS_EXPORT PickerHost : public QObject {
    Q_OBJECT
public:
    // Shows the dialog and answers its result; QDialog::exec unless a test installed another.
    using DialogRunner = std::function<int(QDialog&)>;

    PickerHost(AppSystem* system, const QString& name, QObject* parent = nullptr);
    ~PickerHost() override;

    // True when the picker exists or could be created and initialised for program.
    bool Available(int program);
    // Shows the picker near the screen position (x, y). True when the operator chose a record:
    // text and value then hold its display text and code; otherwise they stay as they were.
    bool Pick(int x, int y, QString& text, QVariant& value, int mode, const QString& condition);
    // The picker's own Validate; false without a picker.
    bool Validate(const QString& sql, const QString& codeField, const QString& nameField, const QString& text,
                  QString& code, QString& name);
    // The chosen record; nullptr without a picker.
    QObject* Objects() const;
    PickerComponent* Picker() const { return m_picker; }
    // Why Available failed.
    const ErrorInfo& LastError() const { return m_error; }

    // Replaces the showing of every picker dialog; an empty runner restores exec. Returns the
    // runner installed before.
    static DialogRunner InstallDialogRunner(DialogRunner runner);

private:
    AppSystem* m_system;
    QString m_name;
    std::unique_ptr<QObject> m_object;
    PickerComponent* m_picker = nullptr;
    ErrorInfo m_error;
};
