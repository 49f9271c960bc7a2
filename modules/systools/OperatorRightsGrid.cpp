#include "OperatorRightsGrid.h"

#include "platform/database/Database.h"
#include "platform/security/ActionRights.h"
#include "platform/security/OperatorAccounts.h"

#include <QHeaderView>

OperatorRightsGrid::OperatorRightsGrid(QWidget* parent) : QTableWidget(parent)
{
    QStringList captions;
    for (const ActionRights::RightInfo& info : ActionRights::All())
        captions << QString::fromUtf8(info.caption);
    setColumnCount(int(captions.size()));
    setHorizontalHeaderLabels(captions);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

bool OperatorRightsGrid::LoadPrograms(Database& db)
{
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select progID, min(menuname) from xt_menu where progID > 0 group by progID order by progID"), 1)
            .Recordset()
            .GetRows();
    setRowCount(int(rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        auto* header = new QTableWidgetItem(rows[row].value(1).toString());
        header->setData(Qt::UserRole, rows[row].value(0).toInt());
        setVerticalHeaderItem(row, header);
        for (int column = 0; column < columnCount(); ++column) {
            auto* box = new QTableWidgetItem;
            box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            box->setCheckState(Qt::Unchecked);
            setItem(row, column, box);
        }
    }
    return db.LastError().IsEmpty();
}

int OperatorRightsGrid::Program(int row) const
{
    return verticalHeaderItem(row)->data(Qt::UserRole).toInt();
}

void OperatorRightsGrid::Show(OperatorAccounts& accounts, const QString& name)
{
    for (int row = 0; row < rowCount(); ++row) {
        const QSet<int> rights = accounts.Rights(name, Program(row));
        for (const ActionRights::RightInfo& info : ActionRights::All())
            Box(row, info.right)->setCheckState(rights.contains(info.right) ? Qt::Checked : Qt::Unchecked);
    }
}

bool OperatorRightsGrid::Save(OperatorAccounts& accounts, const QString& name) const
{
    QMap<int, QSet<int>> ticked;
    for (int row = 0; row < rowCount(); ++row) {
        QSet<int>& rights = ticked[Program(row)];
        for (const ActionRights::RightInfo& info : ActionRights::All()) {
            if (Box(row, info.right)->checkState() == Qt::Checked)
                rights.insert(info.right);
        }
    }
    return accounts.SetRights(name, ticked);
}
