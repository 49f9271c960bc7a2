#include "ChangeHistoryView.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

ChangeHistoryView::ChangeHistoryView(QWidget* parent)
    : QDialog(parent), m_table(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("修改记录"));
    resize(900, 480);
    const QStringList headings{QStringLiteral("时间"), QStringLiteral("操作员"), QStringLiteral("站点"), QStringLiteral("操作"),
                               QStringLiteral("项目"), QStringLiteral("原值"), QStringLiteral("新值")};
    m_table->setColumnCount(int(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
}

void ChangeHistoryView::SetEntries(const QList<ChangeEntry>& entries)
{
    m_table->setRowCount(0);
    for (const ChangeEntry& entry : entries) {
        const QList<ChangeLine> lines = entry.lines.isEmpty() ? QList<ChangeLine>{{}} : entry.lines;
        for (const ChangeLine& line : lines) {
            const int row = m_table->rowCount();
            m_table->insertRow(row);
            const QString cells[] = {entry.time, entry.userName, entry.station, entry.action, line.caption, line.oldValue, line.newValue};
            for (int col = 0; col < int(std::size(cells)); ++col)
                m_table->setItem(row, col, new QTableWidgetItem(cells[col]));
        }
    }
    m_table->resizeColumnsToContents();
}
