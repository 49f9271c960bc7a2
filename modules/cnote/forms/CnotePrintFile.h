#pragma once

#include "platform/print/PrintDocument.h"

#include <QList>
#include <QString>

class GridModel;
class QWidget;

// The print file of the note form: section 1 holds one field per entry box (trimmed caption,
// text as shown) and one per check box of 提货方式 (its caption, "√" when ticked, else empty) in
// the order of the controls, and the goods grid as the table "kvGrid" up to
// its first row without a goods name. Body cells of columns the grid does not print read "***".
namespace CnotePrintFile {

// appPath/selfPrint/<program>.txt; the folder is created when missing.
QString FileName(const QString& appPath, int program);
PrintDocument Compose(const QList<QWidget*>& controls, const GridModel& goods);

}  // namespace CnotePrintFile
