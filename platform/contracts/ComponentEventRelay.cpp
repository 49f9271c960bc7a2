/*
 * Forwards one component's signals as HostEvent signals. Attach chooses an attach routine by the
 * component's base type, and each routine wires its signals through relay. Every connection is
 * kept so that Detach can cut them all before the next Attach.
 */
#include "ComponentEventRelay.h"

#include "FormComponent.h"
#include "PickerComponent.h"
#include "ReportComponent.h"

ComponentEventRelay::ComponentEventRelay(QObject* parent)
    : QObject(parent)
{
}

bool ComponentEventRelay::Attach(QWidget* component)
{
    // Detaching first means the relay never forwards two components at once, and a failed Attach
    // still leaves it with no connections.
    Detach();
    // A null or unrelated widget fails all three casts, so Attach returns false.
    if (auto* form = qobject_cast<FormComponent*>(component)) {
        attachForm(form);
        return true;
    }
    if (auto* report = qobject_cast<ReportComponent*>(component)) {
        attachReport(report);
        return true;
    }
    if (auto* picker = qobject_cast<PickerComponent*>(component)) {
        attachPicker(picker);
        return true;
    }
    return false;
}

void ComponentEventRelay::Detach()
{
    // Only the connections this relay made are cut; other receivers of the component are
    // untouched.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

// Connects signal so that its arguments, in order, become the values of an event of kind.
template <typename Sender, typename Signal>
void ComponentEventRelay::relay(Sender* sender, Signal signal, HostEventKind kind)
{
    // The lambda takes the signal's arguments as a pack, so one template serves signals of any
    // arity. Each argument is wrapped with QVariant::fromValue in signal order: ErrMessage("x", 8,
    // "t") gives the values {"x", 8, "t"}.
    m_connections.append(connect(sender, signal, this, [this, kind](auto... arguments) {
        emit Event(HostEvent{kind, QVariantList{QVariant::fromValue(arguments)...}});
    }));
}

void ComponentEventRelay::attachCommon(ComponentBase* component)
{
    relay(component, &ComponentBase::Message, HostEventKind::Message);
    relay(component, &ComponentBase::ErrMessage, HostEventKind::ErrMessage);
}

void ComponentEventRelay::attachForm(FormComponent* form)
{
    attachCommon(form);
    relay(form, &FormComponent::FormRefreshed, HostEventKind::FormRefreshed);
    relay(form, &FormComponent::Property, HostEventKind::Property);
}

void ComponentEventRelay::attachReport(ReportComponent* report)
{
    attachCommon(report);
    relay(report, &ReportComponent::Detaile, HostEventKind::Detaile);
    relay(report, &ReportComponent::VsMouseDown, HostEventKind::VsMouseDown);
    relay(report, &ReportComponent::RefreshGetGridStatus, HostEventKind::RefreshGetGridStatus);
    relay(report, &ReportComponent::Property, HostEventKind::Property);
}

void ComponentEventRelay::attachPicker(PickerComponent* picker)
{
    // Pickers do not derive from ComponentBase, so they skip attachCommon and relay no Message or
    // ErrMessage.
    relay(picker, &PickerComponent::DoSelect, HostEventKind::DoSelect);
    relay(picker, &PickerComponent::DoCancel, HostEventKind::DoCancel);
}
