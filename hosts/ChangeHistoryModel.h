#pragma once

#include "platform/changelog/ChangeLog.h"

#include <QAbstractTableModel>

// The rows of the change-log view: one per changed field (time, operator, station, action,
// field, old value, new value), in the order of the records; a record without fields has one row.
class ChangeHistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetEntries(const QList<ChangeEntry>& entries);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        const ChangeEntry* entry;
        ChangeLine line;
    };
    QList<ChangeEntry> m_entries;
    QList<Row> m_rows;
};
