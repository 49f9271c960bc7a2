/*
 * Builds the operator management screen: a list of operators read from xt_user, the rights grid of
 * the chosen operator, boxes for a typed name and password, and one button per entry of kButtons.
 * Each button calls its action through a member pointer. The action first passes permitted, which
 * checks the right the table gives it, then makes its change through a fresh OperatorAccounts and
 * ends in done, which reports a failure, lists the operators again and restores the choice.
 * Selection changes drive showChosen, which updates the label, the switch button's caption and the
 * grid. Init must succeed before any action works; Clear drops the system and with it every right.
 */
#include "OperatorScreen.h"

#include "OperatorRightsGrid.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/security/ActionRights.h"
#include "platform/security/OperatorAccounts.h"
#include "platform/system/AppSystem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("操作员管理");
// These texts are shown in the state column and compared against it, so the list and the switch
// button must use the same two strings.
const QString kActive = QStringLiteral("启用");
const QString kDisabled = QStringLiteral("停用");

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

}  // namespace

// Each button with the right of operator management it needs; 新增 works with the typed name and
// password alone, the others on the chosen operator.
const OperatorScreen::ButtonAction OperatorScreen::kButtons[] = {
    {"新增", "用输入的用户名和密码新增操作员", &OperatorScreen::AddOperator, ActionRights::New},
    {"停用", "停用或重新启用选中的操作员", &OperatorScreen::SwitchState, ActionRights::Delete},
    {"改名", "把选中的操作员改为输入的用户名", &OperatorScreen::RenameOperator, ActionRights::Change},
    {"重置密码", "把选中的操作员的密码设为输入的密码", &OperatorScreen::ResetPassword, ActionRights::Change},
    {"保存权限", "保存选中的操作员的权限", &OperatorScreen::SaveRights, ActionRights::Change},
};

OperatorScreen::OperatorScreen(QWidget* parent) : FormComponent(parent)
{
    m_operators = new QTableWidget(0, 2, this);
    m_operators->setHorizontalHeaderLabels({QStringLiteral("用户名"), QStringLiteral("状态")});
    m_operators->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_operators->setSelectionMode(QAbstractItemView::SingleSelection);
    m_operators->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_operators->verticalHeader()->hide();
    m_operators->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_operators->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_operators->setObjectName(QStringLiteral("operators"));
    m_rights = new OperatorRightsGrid(this);
    m_rights->setObjectName(QStringLiteral("rights"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("operatorName"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("operatorPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("chosenOperator"));
    // m_buttons is filled in kButtons order; Button and updateButtons pair the two lists by index.
    for (const ButtonAction& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setToolTip(QString::fromUtf8(b.hint));
        // The lambda copies the member pointer, so each button calls its own action on this
        // screen.
        connect(button, &QPushButton::clicked, this, [this, action = b.action] { (this->*action)(); });
        m_buttons << button;
    }
    // Every change of the selected row, by a click or by Choose, reloads the label and the rights
    // grid.
    connect(m_operators, &QTableWidget::itemSelectionChanged, this, &OperatorScreen::showChosen);
    // layOut finds the buttons through Button, so it has to run after the loop has created them.
    layOut();
}

// Title; left the operators and the typed name and password with 新增; right the chosen
// operator with its state, its buttons and its rights.
void OperatorScreen::layOut()
{
    auto* title = new QLabel(kTitle, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* typed = new QGroupBox(QStringLiteral("用户名和密码"), this);
    auto* typedLayout = new QFormLayout(typed);
    typedLayout->addRow(QStringLiteral("用户名："), m_name);
    typedLayout->addRow(QStringLiteral("密码："), m_password);
    typedLayout->addRow(buttonRow({Button(&OperatorScreen::AddOperator)}));

    auto* list = new QGroupBox(QStringLiteral("操作员"), this);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_operators);

    auto* left = new QVBoxLayout;
    // The list takes the spare height; the boxes for the typed name and password keep theirs.
    left->addWidget(list, 1);
    left->addWidget(typed);

    QFont chosenFont = m_chosen->font();
    chosenFont.setBold(true);
    m_chosen->setFont(chosenFont);
    auto* chosenBox = new QGroupBox(QStringLiteral("选中的操作员"), this);
    auto* chosenLayout = new QVBoxLayout(chosenBox);
    chosenLayout->addWidget(m_chosen);
    chosenLayout->addLayout(buttonRow({Button(&OperatorScreen::SwitchState), Button(&OperatorScreen::RenameOperator),
                                       Button(&OperatorScreen::ResetPassword)}));
    chosenLayout->addWidget(new QLabel(QStringLiteral("权限"), chosenBox));
    chosenLayout->addWidget(m_rights, 1);
    auto* save = new QHBoxLayout;
    save->addStretch();
    save->addWidget(Button(&OperatorScreen::SaveRights));
    chosenLayout->addLayout(save);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    // The left and right columns share the width in the ratio 1 to 3.
    columns->addWidget(chosenBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(columns, 1);
}

OperatorScreen::~OperatorScreen() = default;

bool OperatorScreen::Init(AppSystem* pcSystem, int, int)
{
    // A system without a database counts as none, so every later check of m_system also covers the
    // database.
    m_system = pcSystem && pcSystem->Database() ? pcSystem : nullptr;
    // The programs load before Refresh because Refresh ends in showChosen, which fills the grid
    // rows that LoadPrograms creates.
    return m_system && m_rights->LoadPrograms(*m_system->Database()) && Refresh();
}

bool OperatorScreen::Allowed(bool (OperatorScreen::*action)()) const
{
    // Without a system, or for an action missing from kButtons, the answer is no.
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
    // Entry i of m_buttons belongs to kButtons[i]; an action with no entry gets nullptr.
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
    // After Clear a refusal is silent.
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
    // Only the system is dropped; the widgets keep their contents, but Allowed and Refresh now
    // fail.
    m_system = nullptr;
    return true;
}

OperatorAccounts OperatorScreen::accounts() const
{
    const AppInfoData& info = m_system->AppInfo();
    // Each call makes a new OperatorAccounts that acts as the signed-in user at this machine's
    // host name. m_system is dereferenced here, so callers check it first.
    return OperatorAccounts(*m_system->Database(), {info.UserID, info.UserName, QSysInfo::machineHostName()});
}

bool OperatorScreen::Refresh()
{
    if (!m_system)
        return false;
    // The chosen name is read before the rows are replaced, so the same operator can be chosen
    // again afterwards.
    const QString keep = chosen();
    Database& db = *m_system->Database();
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select username, coalesce(inactive, 0) from xt_user order by sortorder, username"), 1).Recordset().GetRows();
    // The blocker lasts until the function returns, so neither the rebuilt rows nor Choose trigger
    // showChosen; it is called once explicitly instead.
    const QSignalBlocker quiet(m_operators);
    m_operators->setRowCount(int(rows.size()));
    for (int row = 0; row < m_operators->rowCount(); ++row) {
        m_operators->setItem(row, 0, new QTableWidgetItem(rows[row].value(0).toString()));
        m_operators->setItem(row, 1, new QTableWidgetItem(rows[row].value(1).toInt() ? kDisabled : kActive));
        // Disabled operators are drawn in the palette's disabled text colour in both cells.
        if (rows[row].value(1).toInt()) {
            for (int column = 0; column < 2; ++column)
                m_operators->item(row, column)->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    Choose(keep);
    showChosen();
    updateButtons();
    // The list is rebuilt from whatever rows came back; the result only reports the database's
    // error state.
    return db.LastError().IsEmpty();
}

bool OperatorScreen::Choose(const QString& name)
{
    // findItems searches both columns, so a name equal to a state text would also match a state
    // cell; only a match in column 0 counts.
    const QList<QTableWidgetItem*> found = m_operators->findItems(name, Qt::MatchExactly);
    for (QTableWidgetItem* item : found) {
        if (item->column() == 0) {
            m_operators->selectRow(item->row());
            return true;
        }
    }
    // With no match nobody is chosen, and showChosen then shows that no operator is chosen.
    m_operators->clearSelection();
    return false;
}

QString OperatorScreen::chosen() const
{
    const QList<QTableWidgetItem*> selected = m_operators->selectedItems();
    // Rows are selected whole and one at a time, so the first selected item's row is the chosen
    // row; an empty string means nobody is chosen.
    return selected.isEmpty() ? QString() : m_operators->item(selected.first()->row(), 0)->text();
}

QString OperatorScreen::chosenState() const
{
    const QList<QTableWidgetItem*> selected = m_operators->selectedItems();
    return selected.isEmpty() ? QString() : m_operators->item(selected.first()->row(), 1)->text();
}

void OperatorScreen::showChosen()
{
    const QString name = chosen();
    const QString state = chosenState();
    m_chosen->setText(name.isEmpty() ? QStringLiteral("未选择操作员") : QStringLiteral("%1　状态：%2").arg(name, state));
    // The button names the action it would take: 启用 for a disabled operator, 停用 otherwise,
    // including when nobody is chosen.
    Button(&OperatorScreen::SwitchState)->setText(state == kDisabled ? kActive : kDisabled);
    // The grid can be edited only for a chosen operator, and only when saving rights is allowed.
    m_rights->setEnabled(!name.isEmpty() && Allowed(&OperatorScreen::SaveRights));
    if (m_system) {
        OperatorAccounts reader = accounts();
        m_rights->Show(reader, name);  // nobody chosen: no ticks
    }
}

bool OperatorScreen::done(bool ok, const OperatorAccounts& changes, const QString& keep)
{
    // The refusal text comes from the same OperatorAccounts that tried the change.
    if (!ok)
        DialogService::Current().Show(DialogIcon::Warning, kTitle, changes.LastError().Message);
    // Refresh chooses the name it kept from before the change, which after an add or a rename is
    // the old one; Choose then moves the selection to keep.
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
    // The name is trimmed, but the password is passed as typed.
    const bool ok = changes.Add(name, m_password->text());
    // On success the new operator is chosen; on failure the choice stays as it was.
    return done(ok, changes, ok ? name : chosen());
}

bool OperatorScreen::changeChosen(bool (OperatorScreen::*action)(),
                                  const std::function<bool(OperatorAccounts&, const QString&)>& change, const QString& renamedTo)
{
    const QString name = chosen();
    // With no system or nobody chosen it returns false before permitted, so no refusal dialog
    // appears.
    if (!m_system || name.isEmpty() || !permitted(action))
        return false;
    OperatorAccounts changes = accounts();
    const bool ok = change(changes, name);
    // Example: a successful rename of a to " b " leaves b chosen; a failed rename, or any other
    // change, leaves a chosen.
    return done(ok, changes, ok && !renamedTo.isEmpty() ? renamedTo : name);
}

bool OperatorScreen::SwitchState()
{
    // The state is read before the change: an active operator gets SetDisabled(name, true), a
    // disabled one SetDisabled(name, false).
    const bool active = chosenState() == kActive;
    return changeChosen(&OperatorScreen::SwitchState,
                        [active](OperatorAccounts& changes, const QString& name) { return changes.SetDisabled(name, active); });
}

bool OperatorScreen::RenameOperator()
{
    // The lambda holds newName by reference, and changeChosen calls it before returning, while
    // newName still exists. Rename gets the text as typed; the trimmed text only decides the new
    // selection.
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
    // showChosen reloads the grid on every selection change, so the ticks saved here start from
    // the rights of the name passed in.
    return changeChosen(&OperatorScreen::SaveRights,
                        [this](OperatorAccounts& changes, const QString& name) { return m_rights->Save(changes, name); });
}
