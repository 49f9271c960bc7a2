/*
 * Flattens change records into table rows: SetEntries keeps its own copy of the records and builds
 * one row per changed field, each row pointing back at its record. data then reads the time,
 * operator, station and action through that pointer, and the field, old and new values from the
 * row's own line.
 */
#include "ChangeHistoryModel.h"

namespace {

const char* const kHeadings[] = {"时间", "操作员", "站点", "操作", "项目", "原值", "新值"};

}  // namespace

void ChangeHistoryModel::SetEntries(const QList<ChangeEntry>& entries)
{
    beginResetModel();
    // The rows point into m_entries, not into the argument, so the copy is made before the rows
    // are built and is not changed until the next reset.
    m_entries = entries;
    m_rows.clear();
    for (const ChangeEntry& entry : m_entries) {
        // A record with no changed fields still gets one row, with empty field, old and new
        // values; e.g. records of 2 fields and 0 fields give 3 rows.
        if (entry.lines.isEmpty())
            m_rows.append(Row{&entry, ChangeLine{}});
        for (const ChangeLine& line : entry.lines)
            m_rows.append(Row{&entry, line});
    }
    endResetModel();
}

int ChangeHistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(kHeadings));
}

QVariant ChangeHistoryModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (index.column()) {
    case 0: return row.entry->time;
    case 1: return row.entry->userName;
    case 2: return row.entry->station;
    case 3: return row.entry->action;
    case 4: return row.line.caption;
    case 5: return row.line.oldValue;
    case 6: return row.line.newValue;
    }
    return {};
}

QVariant ChangeHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(kHeadings[section]);
}
