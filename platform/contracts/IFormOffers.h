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
    // The steps of a note's journey a form may offer (OwnCommands) and its journal.
    Journal,
    SignOff,
    Void,
    ReceiptBack,
    ReceiptHandOver,
    Undo,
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
    // Commands beyond IFormUI that the form runs itself (RunCommand); the host offers them
    // besides the others, behind the same right check.
    virtual QList<HostCommand> OwnCommands() const { return {}; }
    // Whether command applies to the shown document as it stands (its states); the host enables
    // a command only while it does.
    virtual bool Applies(HostCommand) const { return true; }
    // Runs one of OwnCommands; false when refused, cancelled or failed (the form has said why).
    virtual bool RunCommand(HostCommand) { return false; }
};

#define IFormOffers_iid "org.orvel.IFormOffers/1"
Q_DECLARE_INTERFACE(IFormOffers, IFormOffers_iid)
