#pragma once

#include "CnoteAudit.h"
#include "CnoteFormView.h"
#include "CnoteJourneyCommands.h"
#include "CnoteKeyboard.h"
#include "CnoteLoader.h"
#include "CnotePaymentSplit.h"
#include "CnoteState.h"
#include "CnoteWriter.h"
#include "platform/contracts/FormComponent.h"
#include "platform/contracts/IFormOffers.h"
#include "platform/contracts/PickerHost.h"

#include <QPointer>

#include <memory>

// The consignment-note entry form: browse, find, filter, new, edit, save and delete notes of one
// program. Created by the identifier "CNOTE.CNOTE_S". Offers its hosts audit, the find columns,
// a quick search box and the note's journey (CnoteJourneyCommands).
class CNOTE_S : public FormComponent, public IFormOffers {
    Q_OBJECT
    Q_INTERFACES(IFormOffers)
public:
    explicit CNOTE_S(QWidget* parent = nullptr);

    // IFormUI
    bool Init(AppSystem* pcSystem, int plCzID, int plID) override;
    bool Clear() override;
    bool FileNew() override;
    bool FileNewNext() override { return false; }
    bool FileEdit() override;
    bool FileDelete() override { return m_writer.FileDelete(); }
    bool FileSave() override;
    bool FileCancel() override;
    bool Find(const QVariant& pvData) override;
    bool FindNext() override;
    bool Filter(const QVariant& pvData) override;
    bool Refresh() override { return m_loader.LoadData(RecordNavigator::Last); }
    bool RecordTop() override { return m_loader.LoadData(RecordNavigator::First); }
    bool RecordPrevious() override { return m_loader.LoadData(RecordNavigator::Previous); }
    bool RecordNext() override { return m_loader.LoadData(RecordNavigator::Next); }
    bool RecordBottom() override { return m_loader.LoadData(RecordNavigator::Last); }
    bool Check() override { return m_audit.Check(); }
    bool UnCheck() override { return m_audit.UnCheck(); }
    // The three print commands write the print file and publish its name; the host prints it.
    bool PrintPreview() override { return writePrintFile(); }
    bool DoPrint() override { return writePrintFile(); }
    bool PrintSetup() override { return writePrintFile(); }
    bool Help() override { return false; }
    bool DoSetStatus(const QString& psStatusName, bool pbStatus) override;
    int GetID() const override { return int(m_state.currentId); }
    bool CheckStatus(const QString& psStatusName) const override;
    QString ReturnPrintName() const override { return m_printName; }
    bool IsDirty() const override { return m_state.dirty; }
    void DoGetFormStatus() override;
    void DoSaveFormStatus() override;
    QString Attributes(const QString& psName) const override;

    // IDesignUI
    QList<QWidget*> Controls() const override { return m_view.Controls(); }
    ParameterListPtr DesignParameters() const override { return nullptr; }
    void SetDesignParameters(const ParameterList& parameters) override;

    // IFormToolUI
    QVariantList Tools() const override { return {}; }
    bool Action(const QString&) override { return false; }

    // IFormOffers
    bool CanAudit() const override { return true; }
    QWidget* QuickSearchWidget() const override { return m_quickSearch; }
    QStringList SearchColumns() const override;
    QList<HostCommand> OwnCommands() const override { return CnoteJourneyCommands::Commands(); }
    bool Applies(HostCommand command) const override { return m_journey.Applies(command); }
    bool RunCommand(HostCommand command) override { return m_journey.Run(command); }

    // Writes the shown note to fileName (CnotePrintFile); false after raising ErrMessage.
    bool sfSetToPrintFile(const QString& fileName);

    // The form's parts, for the tests of this library.
    CnoteFormView& View() { return m_view; }
    CnoteLoader& Loader() { return m_loader; }
    CnoteWriter& Writer() { return m_writer; }
    CnoteKeyboard& Keyboard() { return m_keyboard; }
    CnotePaymentSplit& PaymentSplit() { return m_split; }
    CnoteJourneyCommands& Journey() { return m_journey; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The form's focus goes on to the control used last.
    void focusInEvent(QFocusEvent* event) override;

private:
    void connectBoxes();
    QWidget* createQuickSearch();
    void setEditable(bool editable);
    void clearForm();
    void updateSubtotal();
    // An edit of the operator: the note counts as changed while the form is editable.
    void markEdited();
    void onPickerRequest(int index, int x, int y, QString& text, QVariant& value);
    // The shipper picker host, created on first use; nullptr when no picker is available.
    PickerHost* shipperPicker();
    // Fills the shipper boxes from the picker's chosen record.
    void copyShipper(const PickerHost& picker);
    void onValidationRequest(int index, const QString& sql, const QString& codeField, const QString& nameField,
                             QString& code, QString& name);
    void raiseError(const QString& text);
    bool writePrintFile();
    QString layoutFile() const;
    // The font size against the designed one (the form grows its font on large screens).
    double fontScale() const;

    AppSystem* m_system = nullptr;
    CnoteState m_state;
    CnoteFormView m_view;
    CnoteKeyboard m_keyboard;
    CnotePaymentSplit m_split;
    CnoteLoader m_loader;
    CnoteWriter m_writer;
    CnoteAudit m_audit;
    CnoteJourneyCommands m_journey;
    QString m_printName;
    double m_baseFontPoints = 0;
    std::unique_ptr<PickerHost> m_picker;
    QPointer<QWidget> m_quickSearch;  // the form's until a host takes it
};
