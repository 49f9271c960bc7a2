/*
 * Builds the path of the form's print file and the PrintDocument written to it. Compose walks the
 * controls in the order the caller passes them, so that order sets the field order. The goods
 * table then follows the grid's own rows and columns.
 */
#include "CnotePrintFile.h"

#include "platform/contracts/CnoteDescription.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/grid/GridModel.h"
#include "platform/layout/mPub.h"

#include <QCheckBox>
#include <QDir>

namespace CnotePrintFile {

QString FileName(const QString& appPath, int program)
{
    // For appPath /app and program 5 the result is /app/selfPrint/5.txt. mkpath runs on every call
    // and succeeds when the folder already exists.
    const QString folder = QDir(appPath).filePath(QStringLiteral("selfPrint"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(QString::number(program) + QStringLiteral(".txt"));
}

PrintDocument Compose(const QList<QWidget*>& controls, const GridModel& goods)
{
    PrintDocument document;
    PrintSection& section = document.Section(1);
    for (QWidget* control : controls) {
        // Only entry boxes and the check boxes named chkTH add fields; any other control is
        // skipped. The caption comes from the box index or from the control-index property.
        if (const auto* box = qobject_cast<kvTxt_S*>(control))
            section.AddField(QString::fromUtf8(CnoteFields::OfBox(box->Index()).caption), box->Text());
        else if (const auto* check = qobject_cast<QCheckBox*>(control); check && check->objectName() == QLatin1String("chkTH"))
            section.AddField(QString::fromUtf8(CnoteFields::kChecks[check->property(mPub::ControlIndexProperty).toInt()].caption),
                             check->isChecked() ? QStringLiteral("√") : QString());
    }
    // The table ends before the first row whose column 1 is empty. A header row followed by three
    // filled lines and a blank fourth gives 4 rows.
    int rows = goods.Rows();
    for (int row = 0; row < goods.Rows(); ++row) {
        if (goods.TextMatrix(row, 1).isEmpty()) {
            rows = row;
            break;
        }
    }
    PrintTable& table = section.AddTable(QStringLiteral("kvGrid"), goods.Cols(), rows);
    for (int col = 0; col < goods.Cols(); ++col) {
        for (int row = 0; row < rows; ++row)
            table.SetCell(col, row, row == 0 || goods.ColPrintable(col) ? goods.TextMatrix(row, col) : QStringLiteral("***"));
    }
    return document;
}

}  // namespace CnotePrintFile
