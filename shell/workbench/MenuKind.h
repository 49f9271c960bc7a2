#pragma once

// What a menu entry opens, by its menucatalog; any other value opens nothing.
enum class MenuKind : int {
    None = 0,
    AddinManager = 50,  // with program 100027, from a map entry
    EntryForm = 100,
    OtherEntryForm = 105,  // opens as EntryForm does
    Report = 101,
    ReportWithParameters = 102,
    Query = 103,
    AlertList = 220,
    Addin = 230,
};

inline bool IsEntryForm(MenuKind kind)
{
    return kind == MenuKind::EntryForm || kind == MenuKind::OtherEntryForm;
}
