#pragma once

#include "ContractsExport.h"
#include "platform/hosts/HostEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

// Turns the events of one component into host events with ordered values, as the windows of
// the shell receive them from an embedded host: Message (psMsg), ErrMessage (psMsg, plLevel,
// psTitle), Detaile (plCzID, plID); the other events with their arguments in order.
class ORVEL_CONTRACTS_EXPORT ComponentEventRelay : public QObject {
    Q_OBJECT
public:
    explicit ComponentEventRelay(QObject* parent = nullptr);

    // Relays the events of component (a form, report or picker); false for any other widget.
    // A component attached before is detached first.
    bool Attach(QWidget* component);
    void Detach();

signals:
    void Event(const HostEvent& event);

private:
    void attachCommon(class ComponentBase* component);
    void attachForm(class FormComponent* form);
    void attachReport(class ReportComponent* report);
    void attachPicker(class PickerComponent* picker);
    template <typename Sender, typename Signal>
    void relay(Sender* sender, Signal signal, HostEventKind kind);

    QList<QMetaObject::Connection> m_connections;
};
