/*
 * A non-modal dialog: SetEntries hands the records to ChangeHistoryModel, writes the count line
 * and then sizes the columns to the new rows, and Summary returns that line.
 */
#include "ChangeHistoryView.h"

#include "ChangeHistoryModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Columns are sized by the first rows only: a long history shows at once.
constexpr int kSizedRows = 50;

}  // namespace

ChangeHistoryView::ChangeHistoryView(QWidget* parent)
    : QDialog(parent), m_model(new ChangeHistoryModel(this)), m_summary(new QLabel(this)), m_table(new QTableView(this))
{
    setWindowTitle(QStringLiteral("修改记录"));
    resize(900, 480);
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Column widths are measured from kSizedRows rows only, so sizing a long history does not read
    // every row.
    m_table->horizontalHeader()->setResizeContentsPrecision(kSizedRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table);
}

void ChangeHistoryView::SetEntries(const QList<ChangeEntry>& entries)
{
    m_model->SetEntries(entries);
    // The count is of records, not rows: two records with one and two changed fields read 共2条记录
    // over three rows.
    m_summary->setText(entries.isEmpty() ? QStringLiteral("没有修改记录") : QStringLiteral("共%1条记录").arg(entries.size()));
    m_table->resizeColumnsToContents();
}

QString ChangeHistoryView::Summary() const
{
    return m_summary->text();
}
