/*
 * Builds the frame every host shares: a zero-margin vertical layout with the toolbar on top and
 * the component below it. createComponent gets the component from ComponentLocator, attaches it to
 * the relay and takes ownership of it. Each relayed event passes through componentEvent before it
 * is re-emitted as Event. Setup failures go out through fail and export results through raise,
 * both as events to the window.
 */
#include "HostBase.h"

#include "ComponentLocator.h"
#include "GridExportCommand.h"
#include "HostToolBar.h"

#include "platform/system/AppSystem.h"

#include <QVBoxLayout>

HostBase::HostBase(QWidget* parent)
    : EmbeddedHost(parent),
      m_layout(new QVBoxLayout(this)),
      m_toolBar(new HostToolBar(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_toolBar);
    connect(&m_relay, &ComponentEventRelay::Event, this, [this](const HostEvent& event) {
        componentEvent(event.kind);
        emit Event(event);
    });
}

HostBase::~HostBase() = default;

QWidget* HostBase::createComponent(AppSystem* system, int program)
{
    m_lastError = {};
    ErrorInfo error;
    TypedObject<QWidget> component = ComponentLocator::Create(system, program, &error);
    // A created component that the relay cannot attach is reported as having no business
    // component; a failed creation reports the locator's own message.
    if (!component || !m_relay.Attach(component.typed)) {
        fail(component ? ComponentLocator::NoBusinessComponent(program) : error.Message);
        return nullptr;
    }
    // The locator's handle gives the widget up before m_component takes it, so only m_component
    // deletes it.
    component.object.release();
    QWidget* widget = component.typed;
    m_component.reset(widget);
    setContent(widget);
    return widget;
}

void HostBase::setContent(QWidget* content)
{
    // Stretch 1 gives the content all the height the toolbar leaves.
    m_layout->addWidget(content, 1);
}

void HostBase::releaseComponent()
{
    // Detaching first keeps events of the widget being deleted from reaching the host.
    m_relay.Detach();
    m_component.reset();
}

bool HostBase::fail(const QString& text)
{
    m_lastError.Message = text;
    emit Event({HostEventKind::ErrMessage, {text, kLogOnlyLevel, QStringLiteral("OrvelEdit")}});
    return false;
}

bool HostBase::exportGrid(const GridModel& grid, const ExportHeading& heading)
{
    // Without m_system there is no AppInfo to give the command its operator and settings.
    if (!m_system)
        return false;
    QString file;
    ErrorInfo error;
    switch (GridExportCommand(m_system->AppInfo()).Run(grid, heading, &file, &error)) {
    case GridExportCommand::Result::Written:
        raise(HostEventKind::Message, {QStringLiteral("已导出：") + file});
        return true;
    case GridExportCommand::Result::Failed:
        raise(HostEventKind::ErrMessage, {QStringLiteral("导出失败：") + error.Message, kShownLevel, QStringLiteral("OrvelEdit")});
        return false;
    case GridExportCommand::Result::Cancelled:
        break;
    }
    return false;
}
