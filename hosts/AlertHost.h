#pragma once

#include "DocumentHistory.h"
#include "AlertListModel.h"
#include "HostBase.h"

#include <QDate>

#include <optional>

class QLabel;
class QTableView;

// OrvelEdit.oalert: lists, read-only, today's work (AlertListModel) on the notes of the programs
// the operator may open (right 1), section by section, the number of items above the list; today
// is the operation date. A note row opens its note (double-click or Enter, event detaile). It
// hosts no component; Py_Init reads nothing of its start and is false only when the list cannot
// be read. Commands: refresh, export (every note of every section, not only the rows shown;
// needs the export right on the program of every note listed, else disabled and refused with
// "当前操作没有权限！"), 修改记录 (the change log of the current row's note), close.
class AlertHost : public HostBase {
    Q_OBJECT
public:
    explicit AlertHost(QWidget* parent = nullptr);
    ~AlertHost() override;

    bool Py_Init(AppSystem* pcSystem, QObject* config, int program, const HostStart& start) override;
    void Clear() override;
    bool Run(HostCommand command) override;

    QTableView* Table() const { return m_table; }
    AlertListModel* List() const { return m_list; }
    QLabel* Count() const { return m_count; }
    // The change-log view History showed last; nullptr before.
    ChangeHistoryView* HistoryView() const { return m_history.View(); }

private:
    bool load();
    AlertListModel::ProgramFilter openable() const;
    QDate today() const;
    void openNote(const QModelIndex& index);
    std::optional<DocumentKey> currentNote() const;
    void updateHistory();
    bool exportAllowed() const;
    void updateExport();

    AlertListModel* m_list;
    QTableView* m_table;
    QLabel* m_count;
    DocumentHistory m_history;
};
