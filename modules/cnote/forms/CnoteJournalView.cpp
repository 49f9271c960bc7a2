/*
 * Shows a note's journal in a modeless dialog: a summary line above a read-only, row-selecting
 * table. SetLines replaces the title, the summary and every row at each call.
 */
#include "CnoteJournalView.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order of the headings must match the cells SetLines builds for each line.
const QStringList kHeadings{QStringLiteral("时间"),   QStringLiteral("操作"),   QStringLiteral("环节"), QStringLiteral("状态"),
                            QStringLiteral("操作员"), QStringLiteral("站点"), QStringLiteral("详情")};

}  // namespace

CnoteJournalView::CnoteJournalView(QWidget* parent) : QDialog(parent), m_summary(new QLabel(this)), m_table(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("运单轨迹"));
    m_table->setColumnCount(int(kHeadings.size()));
    m_table->setHorizontalHeaderLabels(kHeadings);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table);
    resize(860, 360);
}

void CnoteJournalView::SetLines(const QString& number, const QList<CnoteJournal::Line>& lines)
{
    setWindowTitle(QStringLiteral("运单轨迹 - ") + number);
    // An empty list gets the no-records text instead of a count.
    m_summary->setText(lines.isEmpty() ? QStringLiteral("运单%1还没有轨迹记录。").arg(number)
                                       : QStringLiteral("运单%1共%2条记录").arg(number, QString::number(lines.size())));
    m_table->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const CnoteJournal::Line& line = lines[row];
        // Undone steps stay listed, with a suffix on the action.
        const QString action = line.undone ? line.action + QStringLiteral("（已撤销）") : line.action;
        // The state column joins the from and to states with an arrow.
        const QStringList cells{line.time, action, line.chain, line.from + QStringLiteral(" → ") + line.to, line.user, line.station,
                                line.details};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            item->setToolTip(cells[col]);  // the details may be wider than their column
            m_table->setItem(row, col, item);
        }
    }
    // Columns are fitted after all items exist; the last column still stretches.
    m_table->resizeColumnsToContents();
}

QString CnoteJournalView::Summary() const
{
    // Returns exactly the text SetLines last set.
    return m_summary->text();
}
