#pragma once

#include <QTableWidget>

class Database;
class OperatorAccounts;

// The rights of one operator: a row per program of the menu, a check box per action 1 to 8.
class OperatorRightsGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit OperatorRightsGrid(QWidget* parent = nullptr);

    // Lists the programs of the menu; false on a database failure.
    bool LoadPrograms(Database& db);
    // Ticks the operator's rights.
    void Show(OperatorAccounts& accounts, const QString& name);
    // Saves the ticked rights of every program in one transaction: all rows or, on a refusal
    // (accounts' Error()), none.
    bool Save(OperatorAccounts& accounts, const QString& name) const;

    int Program(int row) const;
    QTableWidgetItem* Box(int row, int right) const { return item(row, right - 1); }
};
