#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The events an embedded host hands to its window, with the component events it relays.
enum class HostEventKind {
    Message,               // psMsg
    ErrMessage,            // psMsg, plLevel, psTitle
    Unload,                // pbUnload
    Detaile,               // plCzID, plID
    Detailes,              // plCzID, record id
    DetaileRpt,            // plCzID, parameter list
    FileNew,               // plCzID
    FileEdit,              // plCzID, plID
    FormRefreshed,
    Property,
    VsMouseDown,
    RefreshGetGridStatus,
    DoSelect,
    DoCancel,
};

// One event and its values v0, v1, v2, ... in order.
struct HostEvent {
    HostEventKind kind;
    QVariantList values;
};

// The one table of event names: "message", "errmessage", "unload", "detaile", "detailes",
// "detailerpt", "filenew", "fileedit", "formrefreshed", "property", "vsmousedown",
// "refreshgetgridstatus", "doselect", "docancel".
struct HostEventName {
    HostEventKind kind;
    const char* name;
};
inline constexpr HostEventName kHostEventNames[] = {
    {HostEventKind::Message, "message"},
    {HostEventKind::ErrMessage, "errmessage"},
    {HostEventKind::Unload, "unload"},
    {HostEventKind::Detaile, "detaile"},
    {HostEventKind::Detailes, "detailes"},
    {HostEventKind::DetaileRpt, "detailerpt"},
    {HostEventKind::FileNew, "filenew"},
    {HostEventKind::FileEdit, "fileedit"},
    {HostEventKind::FormRefreshed, "formrefreshed"},
    {HostEventKind::Property, "property"},
    {HostEventKind::VsMouseDown, "vsmousedown"},
    {HostEventKind::RefreshGetGridStatus, "refreshgetgridstatus"},
    {HostEventKind::DoSelect, "doselect"},
    {HostEventKind::DoCancel, "docancel"},
};

inline QString HostEventNameOf(HostEventKind kind)
{
    for (const HostEventName& entry : kHostEventNames) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

// The kind of a name, compared without regard to letter case; nothing for an unknown name.
inline std::optional<HostEventKind> HostEventKindOf(QStringView name)
{
    for (const HostEventName& entry : kHostEventNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.kind;
    }
    return std::nullopt;
}

Q_DECLARE_METATYPE(HostEvent)
