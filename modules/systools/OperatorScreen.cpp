#include "OperatorScreen.h"

#include "OperatorRightsGrid.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/security/ActionRights.h"
#include "platform/security/OperatorAccounts.h"
#include "platform/system/AppSystem.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTableWidget>

namespace {

const QString kTitle = QStringLiteral("操作员管理");

}  // namespace

// Each button with the right of operator management it needs.
const OperatorScreen::ButtonAction OperatorScreen::kButtons[] = {
    {"新增", &OperatorScreen::AddOperator, ActionRights::New},
    {"停用·启用", &OperatorScreen::SwitchState, ActionRights::Delete},
    {"改名", &OperatorScreen::RenameOperator, ActionRights::Change},
    {"重置密码", &OperatorScreen::ResetPassword, ActionRights::Change},
    {"保存权限", &OperatorScreen::SaveRights, ActionRights::Change},
};

OperatorScreen::OperatorScreen(QWidget* parent) : FormComponent(parent)
{
    m_operators = new QTableWidget(0, 2, this);
    m_operators->setHorizontalHeaderLabels({QStringLiteral("用户名"), QStringLiteral("状态")});
    m_operators->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_operators->setSelectionMode(QAbstractItemView::SingleSelection);
    m_operators->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_operators->verticalHeader()->hide();
    m_operators->setObjectName(QStringLiteral("operators"));
    m_rights = new OperatorRightsGrid(this);
    m_rights->setObjectName(QStringLiteral("rights"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("operatorName"));
    m_name->setPlaceholderText(QStringLiteral("用户名"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("operatorPassword"));
    m_password->setPlaceholderText(QStringLiteral("密码"));
    m_password->setEchoMode(QLineEdit::Password);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_name, 0, 0);
    layout->addWidget(m_password, 0, 1);
    int column = 2;
    for (const ButtonAction& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        connect(button, &QPushButton::clicked, this, [this, action = b.action] { (this->*action)(); });
        layout->addWidget(button, 0, column++);
        m_buttons << button;
    }
    layout->addWidget(m_operators, 1, 0, 1, 2);
    // The grid reaches into an empty last column that takes the spare width, so that the
    // buttons keep their size.
    layout->addWidget(m_rights, 1, 2, 1, column - 1);
    layout->setColumnStretch(column, 1);
    connect(m_operators, &QTableWidget::itemSelectionChanged, this, &OperatorScreen::showChosen);
}

OperatorScreen::~OperatorScreen() = default;

bool OperatorScreen::Init(AppSystem* pcSystem, int, int)
{
    m_system = pcSystem && pcSystem->Database() ? pcSystem : nullptr;
    return m_system && m_rights->LoadPrograms(*m_system->Database()) && Refresh();
}

bool OperatorScreen::Allowed(bool (OperatorScreen::*action)()) const
{
    if (!m_system)
        return false;
    for (const ButtonAction& b : kButtons) {
        if (b.action == action)
            return m_system->Rights(OperatorAccounts::kProgram).Allowed(b.right);
    }
    return false;
}

QPushButton* OperatorScreen::Button(bool (OperatorScreen::*action)()) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (kButtons[i].action == action)
            return m_buttons[i];
    }
    return nullptr;
}

bool OperatorScreen::permitted(bool (OperatorScreen::*action)()) const
{
    if (Allowed(action))
        return true;
    if (m_system)
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), ActionRights::kRefused);
    return false;
}

void OperatorScreen::updateButtons()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setEnabled(Allowed(kButtons[i].action));
}

bool OperatorScreen::Clear()
{
    m_system = nullptr;
    return true;
}

OperatorAccounts OperatorScreen::accounts() const
{
    const AppInfoData& info = m_system->AppInfo();
    return OperatorAccounts(*m_system->Database(), {info.UserID, info.UserName, QSysInfo::machineHostName()});
}

bool OperatorScreen::Refresh()
{
    if (!m_system)
        return false;
    const QString keep = chosen();
    Database& db = *m_system->Database();
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select username, coalesce(inactive, 0) from xt_user order by sortorder, username"), 1).Recordset().GetRows();
    const QSignalBlocker quiet(m_operators);
    m_operators->setRowCount(int(rows.size()));
    for (int row = 0; row < m_operators->rowCount(); ++row) {
        m_operators->setItem(row, 0, new QTableWidgetItem(rows[row].value(0).toString()));
        m_operators->setItem(row, 1, new QTableWidgetItem(rows[row].value(1).toInt() ? QStringLiteral("停用") : QStringLiteral("启用")));
    }
    Choose(keep);
    showChosen();
    updateButtons();
    return db.LastError().IsEmpty();
}

bool OperatorScreen::Choose(const QString& name)
{
    const QList<QTableWidgetItem*> found = m_operators->findItems(name, Qt::MatchExactly);
    for (QTableWidgetItem* item : found) {
        if (item->column() == 0) {
            m_operators->selectRow(item->row());
            return true;
        }
    }
    m_operators->clearSelection();
    return false;
}

QString OperatorScreen::chosen() const
{
    const QList<QTableWidgetItem*> selected = m_operators->selectedItems();
    return selected.isEmpty() ? QString() : m_operators->item(selected.first()->row(), 0)->text();
}

void OperatorScreen::showChosen()
{
    const QString name = chosen();
    m_rights->setEnabled(!name.isEmpty() && Allowed(&OperatorScreen::SaveRights));
    if (!name.isEmpty() && m_system) {
        OperatorAccounts reader = accounts();
        m_rights->Show(reader, name);
    }
}

bool OperatorScreen::done(bool ok, const OperatorAccounts& changes, const QString& keep)
{
    if (!ok)
        DialogService::Current().Show(DialogIcon::Warning, kTitle, changes.Error());
    Refresh();
    Choose(keep);
    return ok;
}

bool OperatorScreen::AddOperator()
{
    if (!permitted(&OperatorScreen::AddOperator))
        return false;
    OperatorAccounts changes = accounts();
    const QString name = m_name->text().trimmed();
    const bool ok = changes.Add(name, m_password->text());
    return done(ok, changes, ok ? name : chosen());
}

bool OperatorScreen::changeChosen(bool (OperatorScreen::*action)(),
                                  const std::function<bool(OperatorAccounts&, const QString&)>& change, const QString& renamedTo)
{
    const QString name = chosen();
    if (!m_system || name.isEmpty() || !permitted(action))
        return false;
    OperatorAccounts changes = accounts();
    const bool ok = change(changes, name);
    return done(ok, changes, ok && !renamedTo.isEmpty() ? renamedTo : name);
}

bool OperatorScreen::SwitchState()
{
    const QList<QTableWidgetItem*> selected = m_operators->selectedItems();
    const bool active = !selected.isEmpty() && m_operators->item(selected.first()->row(), 1)->text() == QStringLiteral("启用");
    return changeChosen(&OperatorScreen::SwitchState,
                        [active](OperatorAccounts& changes, const QString& name) { return changes.SetDisabled(name, active); });
}

bool OperatorScreen::RenameOperator()
{
    const QString newName = m_name->text();
    return changeChosen(&OperatorScreen::RenameOperator,
                        [&newName](OperatorAccounts& changes, const QString& name) { return changes.Rename(name, newName); },
                        newName.trimmed());
}

bool OperatorScreen::ResetPassword()
{
    const QString password = m_password->text();
    return changeChosen(&OperatorScreen::ResetPassword,
                        [&password](OperatorAccounts& changes, const QString& name) { return changes.ResetPassword(name, password); });
}

bool OperatorScreen::SaveRights()
{
    return changeChosen(&OperatorScreen::SaveRights,
                        [this](OperatorAccounts& changes, const QString& name) { return m_rights->Save(changes, name); });
}
