#pragma once

#include "platform/contracts/FormComponent.h"
#include "platform/contracts/IFormOffers.h"

#include <functional>

class AppSystem;
class OperatorAccounts;
class OperatorRightsGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Operator management: the operators (name, state), adding, disabling or enabling, renaming,
// resetting a password, and the rights grid of the chosen operator. Each button needs its right
// of program OperatorAccounts::kProgram (新增 2; 改名, 重置密码, 保存权限 3; 停用 or 启用 4): without
// it the button is disabled and the action refused with "当前操作没有权限！". Every change goes
// through OperatorAccounts (and its rules); refusals are told through the dialog service. Of the
// host's commands it offers 刷新 and 关闭 only (IFormOffers).
class OperatorScreen : public FormComponent, public IFormOffers {
    Q_OBJECT
    Q_INTERFACES(IFormOffers)
public:
    explicit OperatorScreen(QWidget* parent = nullptr);
    ~OperatorScreen() override;

    // IFormUI: Init lists the operators and programs; Refresh lists them again.
    bool Init(AppSystem* pcSystem, int plCzID, int plID) override;
    bool Clear() override;
    bool Refresh() override;
    bool FileNew() override { return false; }
    bool FileNewNext() override { return false; }
    bool FileEdit() override { return false; }
    bool FileDelete() override { return false; }
    bool FileSave() override { return false; }
    bool FileCancel() override { return false; }
    bool Find(const QVariant&) override { return false; }
    bool FindNext() override { return false; }
    bool Filter(const QVariant&) override { return false; }
    bool RecordTop() override { return false; }
    bool RecordPrevious() override { return false; }
    bool RecordNext() override { return false; }
    bool RecordBottom() override { return false; }
    bool Check() override { return false; }
    bool UnCheck() override { return false; }
    bool PrintPreview() override { return false; }
    bool DoPrint() override { return false; }
    bool PrintSetup() override { return false; }
    bool Help() override { return false; }
    bool DoSetStatus(const QString&, bool) override { return false; }
    int GetID() const override { return 0; }
    bool CheckStatus(const QString&) const override { return false; }
    QString ReturnPrintName() const override { return {}; }
    bool IsDirty() const override { return false; }
    void DoGetFormStatus() override {}
    void DoSaveFormStatus() override {}
    QString Attributes(const QString&) const override { return {}; }

    // IFormOffers: the host's document commands mean nothing here.
    QList<HostCommand> OfferedCommands() const override { return {HostCommand::Refresh, HostCommand::Close}; }
    // IDesignUI
    QList<QWidget*> Controls() const override { return {}; }
    ParameterListPtr DesignParameters() const override { return nullptr; }
    void SetDesignParameters(const ParameterList&) override {}
    // IFormToolUI
    QVariantList Tools() const override { return {}; }
    bool Action(const QString&) override { return false; }

    // The button actions: add the typed name with the typed password, switch the chosen
    // operator's state, rename the chosen operator to the typed name, reset the chosen
    // operator's password to the typed one, save the ticked rights of the chosen operator.
    bool AddOperator();
    bool SwitchState();
    bool RenameOperator();
    bool ResetPassword();
    bool SaveRights();

    // Whether the operator's rights allow the button action; its button.
    bool Allowed(bool (OperatorScreen::*action)()) const;
    QPushButton* Button(bool (OperatorScreen::*action)()) const;

    QTableWidget* Operators() const { return m_operators; }
    OperatorRightsGrid* RightsGrid() const { return m_rights; }
    QLineEdit* NameBox() const { return m_name; }
    QLineEdit* PasswordBox() const { return m_password; }
    // Chooses the operator by name; false when the list has none.
    bool Choose(const QString& name);

private:
    struct ButtonAction {
        const char* caption;
        const char* hint;
        bool (OperatorScreen::*action)();
        int right;
    };
    static const ButtonAction kButtons[5];

    // Allowed, or told why not.
    bool permitted(bool (OperatorScreen::*action)()) const;
    void layOut();
    void updateButtons();
    QString chosen() const;
    QString chosenState() const;
    void showChosen();
    // Reports a refusal of changes, lists the operators again and chooses keep; passes ok through.
    bool done(bool ok, const OperatorAccounts& changes, const QString& keep);
    OperatorAccounts accounts() const;
    // Runs change on the chosen operator (false when none is chosen); afterwards the list chooses
    // renamedTo when the change took it, else the same operator.
    bool changeChosen(bool (OperatorScreen::*action)(), const std::function<bool(OperatorAccounts&, const QString&)>& change,
                      const QString& renamedTo = {});

    AppSystem* m_system = nullptr;
    QTableWidget* m_operators = nullptr;
    OperatorRightsGrid* m_rights = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_chosen = nullptr;
    QList<QPushButton*> m_buttons;  // in the order of kButtons
};
