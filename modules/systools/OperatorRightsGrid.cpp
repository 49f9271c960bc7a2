/*
 * Shows and edits one operator's rights as a grid of check boxes. LoadPrograms makes a row for
 * each program in xt_menu and a column for each right of ActionRights::All(), and keeps the
 * program number in the row header. Show ticks the boxes from OperatorAccounts for one operator.
 * Save collects the ticks per program and hands them to OperatorAccounts in one call. Cells of
 * rights a program does not offer get no flags and no check state, and Show and Save skip them.
 * LoadPrograms must run before Show or Save, since both walk the rows it makes.
 */
#include "OperatorRightsGrid.h"

#include "platform/database/Database.h"
#include "platform/security/ActionRights.h"
#include "platform/security/OperatorAccounts.h"
#include "platform/system/OfficeCode.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// Draws each check box in the middle of its cell, and takes clicks there.
class CentredCheck : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // paint and editorEvent both use the same narrowed rect, so the box is hit-tested where it is
    // drawn; narrowing it in only one of them would make clicks miss the box.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, centred(option), index);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        return QStyledItemDelegate::editorEvent(event, model, centred(option), index);
    }

private:
    // The cell narrowed to the check box and the style's margins on both sides.
    static QStyleOptionViewItem centred(const QStyleOptionViewItem& option)
    {
        // Example: a cell 100 pixels wide starting at x 0, a focus margin of 2 (plus 1 makes 3)
        // and an indicator 13 wide give a width of 19 and a rect starting at 50 - 9 = 41.
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
        const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget) + 2 * margin;
        QStyleOptionViewItem box = option;
        box.rect = QRect(option.rect.center().x() - width / 2, option.rect.y(), width, option.rect.height());
        return box;
    }
};

// The journey's rights (dispatch to undo) mean something on the note program only; elsewhere
// their cells stay empty.
bool offered(int program, int right)
{
    return right <= ActionRights::Export || program == OfficeCode::kNoteProgram;
}

}  // namespace

OperatorRightsGrid::OperatorRightsGrid(QWidget* parent) : QTableWidget(parent)
{
    QStringList captions;
    for (const ActionRights::RightInfo& info : ActionRights::All())
        captions << QString::fromUtf8(info.caption);
    setColumnCount(int(captions.size()));
    setHorizontalHeaderLabels(captions);
    // The actions share the width; the program names keep theirs.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Columns stretch to share the width but never shrink below the width of a four-character
    // caption in the widget's font.
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("审核审核")));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 2);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAlternatingRowColors(true);
    setItemDelegate(new CentredCheck(this));
    setSelectionMode(QAbstractItemView::NoSelection);
}

bool OperatorRightsGrid::LoadPrograms(Database& db)
{
    // One row per program number above 0. min(menuname) picks a single name when several menu
    // entries share a program, and order by progID fixes the row order.
    const QList<QVariantList> rows =
        db.Execute(QStringLiteral("select progID, min(menuname) from xt_menu where progID > 0 group by progID order by progID"), 1)
            .Recordset()
            .GetRows();
    setRowCount(int(rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        auto* header = new QTableWidgetItem(rows[row].value(1).toString());
        // The program number is kept in the row header's UserRole, which Program reads back; the
        // row index itself is not a program number.
        header->setData(Qt::UserRole, rows[row].value(0).toInt());
        setVerticalHeaderItem(row, header);
        for (int column = 0; column < columnCount(); ++column) {
            auto* box = new QTableWidgetItem;
            // Column c holds right c + 1, the same mapping Box uses, so ActionRights::All() must
            // list the rights in that order.
            if (offered(Program(row), column + 1)) {
                box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                box->setCheckState(Qt::Unchecked);
            } else {
                // With no flags the cell can't be checked or clicked, and its check state stays
                // unset.
                box->setFlags(Qt::NoItemFlags);
            }
            setItem(row, column, box);
        }
    }
    // The rows the query returned stay in the grid either way; the result only reports whether the
    // database recorded an error.
    return db.LastError().IsEmpty();
}

int OperatorRightsGrid::Program(int row) const
{
    return verticalHeaderItem(row)->data(Qt::UserRole).toInt();
}

void OperatorRightsGrid::Show(OperatorAccounts& accounts, const QString& name)
{
    for (int row = 0; row < rowCount(); ++row) {
        // Only offered cells are set, since the others carry no check state.
        const QSet<int> rights = accounts.Rights(name, Program(row));
        for (const ActionRights::RightInfo& info : ActionRights::All()) {
            if (offered(Program(row), info.right))
                Box(row, info.right)->setCheckState(rights.contains(info.right) ? Qt::Checked : Qt::Unchecked);
        }
    }
}

bool OperatorRightsGrid::Save(OperatorAccounts& accounts, const QString& name) const
{
    QMap<int, QSet<int>> ticked;
    for (int row = 0; row < rowCount(); ++row) {
        // operator[] creates an entry for every row, so a program with nothing ticked still goes
        // to SetRights, with an empty set.
        QSet<int>& rights = ticked[Program(row)];
        for (const ActionRights::RightInfo& info : ActionRights::All()) {
            if (offered(Program(row), info.right) && Box(row, info.right)->checkState() == Qt::Checked)
                rights.insert(info.right);
        }
    }
    // The result is SetRights' own; the grid is left as it is either way.
    return accounts.SetRights(name, ticked);
}
