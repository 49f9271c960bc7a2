#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QWidget;

// The toolbar commands of the embedded hosts.
enum class HostCommand {
    New,
    Edit,
    Save,
    Cancel,
    Delete,
    First,
    Previous,
    Next,
    Last,
    Find,
    FindNext,
    Filter,
    Refresh,
    Check,
    UnCheck,
    PrintPreview,
    Print,
    PrintSetup,
    Export,
    History,
    Close,
};

// What a form tells the entry-form host it offers besides its contract. Optional: a form without
// it gets every command, no audit commands, no quick search box and no columns to find in.
class IFormOffers {
public:
    virtual ~IFormOffers() = default;

    // The commands it supports; empty: every command.
    virtual QList<HostCommand> OfferedCommands() const { return {}; }
    // Whether its documents are audited (审核 and 弃审).
    virtual bool CanAudit() const { return false; }
    // Its quick search box, which the host puts at the end of its toolbar; nullptr for none.
    // The box signals Chosen(QString column, QVariant value) for the document to show.
    virtual QWidget* QuickSearchWidget() const { return nullptr; }
    // The columns that find and filter offer: entries "column" or "column=caption"; without
    // them the operator types column names.
    virtual QStringList SearchColumns() const { return {}; }
    // The column a text record id ("sID" of the host's parameters) is found in.
    virtual QString RecordKeyColumn() const { return {}; }
};

#define IFormOffers_iid "org.orvel.IFormOffers/1"
Q_DECLARE_INTERFACE(IFormOffers, IFormOffers_iid)
