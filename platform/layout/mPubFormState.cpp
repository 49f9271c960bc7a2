/*
 * Saves and restores the state of a list of controls as "Form" records in one layout file, each
 * keyed by ControlKey. ControlTypeName decides whether a control is visited at all, and within
 * saveControl and loadControl the first matching cast picks the handling. A grid declared as
 * "kvGrid" keeps only its column widths in the Form section. Any other grid has its full layout
 * written or read by SaveGridLayout or LoadGridLayout on the same file, with the open file flushed
 * and reopened around that call.
 */
#include "mPub.h"

#include "platform/controls/BoxFormat.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/NumberText.h"
#include "platform/settings/SettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTreeView>

namespace mPub {
namespace {

const QString FormSection = u"Form"_qs;

// Key "KVGRID_g1" and column 2 give "KVGRID_g1_Col2".
QString widthKey(const QString& key, int col)
{
    return key + u"_Col"_qs + QString::number(col);
}

// The box's value as text: numbers and dates as the box writes them, codes as they are.
QString valueText(const kvTxt_S& box)
{
    const QVariant value = box.Value();
    if (value.typeId() == QMetaType::Double)
        return NumberText::Plain(value.toDouble());
    if (value.typeId() == QMetaType::QDate)
        return BoxFormat::FormatDate(value.toDate());
    return value.toString();
}

void saveControl(SettingsFile& file, QObject& control, const QString& type, bool widthsOnly)
{
    const QString key = ControlKey(control);
    // A kvTxt_S is tested first, so it is saved as a box whatever other class it may also be. Its
    // value and text go to separate _Value and _Text records, both trimmed.
    if (auto* box = qobject_cast<kvTxt_S*>(&control)) {
        file.WriteString(FormSection, key + u"_Value"_qs, valueText(*box).trimmed());
        file.WriteString(FormSection, key + u"_Text"_qs, box->Text().trimmed());
    } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        // Stored as the check state's integer, 0 to 2.
        file.WriteInteger(FormSection, key, qint16(check->checkState()));
    } else if (auto* option = qobject_cast<QRadioButton*>(&control)) {
        file.WriteBool(FormSection, key, option->isChecked());
    } else if (auto* text = qobject_cast<QLineEdit*>(&control)) {
        file.WriteString(FormSection, key, text->text().trimmed());
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        file.WriteString(FormSection, key, combo->currentText().trimmed());
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(&control)) {
        // Only the date part is kept, in ISO form.
        file.WriteString(FormSection, key, date->date().toString(Qt::ISODate));
    } else if (auto* grid = qobject_cast<FlexGrid*>(&control); grid && type == u"kvGrid") {
        for (int col = 0; col < grid->Grid().Cols(); ++col)
            file.WriteString(FormSection, widthKey(key, col), QString::number(grid->Grid().ColWidth(col)));
    } else if (grid) {
        // Flushed first so that SaveGridLayout, which opens the file by name, sees what this save
        // has written so far. The file is reopened afterwards so this object continues from the
        // file as SaveGridLayout left it.
        file.Flush();
        SaveGridLayout(file.FileName(), *grid, widthsOnly);
        file.Open(file.FileName());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(&control)) {
        // Only the first selected index is kept: its displayed text for a TreeView, its row
        // otherwise. Nothing is written when there is no selection model or no selection.
        const QModelIndexList selected = view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
        if (selected.isEmpty())
            return;
        if (type == u"TreeView")
            file.WriteString(FormSection, key, selected.first().data().toString());
        else
            file.WriteString(FormSection, key, QString::number(selected.first().row()));
    }
}

void loadControl(SettingsFile& file, QObject& control, const QString& type, bool widthsOnly, const SettingLookup& setting)
{
    const QString key = ControlKey(control);
    if (auto* box = qobject_cast<kvTxt_S*>(&control)) {
        // The text is captured before SetValue, so the _Text default is the text shown before the
        // value was set.
        const QString text = box->Text();
        box->SetValue(file.ReadString(FormSection, key + u"_Value"_qs, valueText(*box)).trimmed());
        box->SetText(file.ReadString(FormSection, key + u"_Text"_qs, text).trimmed());
    } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        // Clamped to 0..2, so any stored integer maps to a valid check state.
        check->setCheckState(Qt::CheckState(std::clamp(file.ReadInteger(FormSection, key, check->checkState()), 0, 2)));
    } else if (auto* option = qobject_cast<QRadioButton*>(&control)) {
        option->setChecked(file.ReadBool(FormSection, key, option->isChecked()));
    } else if (auto* text = qobject_cast<QLineEdit*>(&control)) {
        text->setText(file.ReadString(FormSection, key, text->text()));
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        combo->setCurrentText(file.ReadString(FormSection, key, combo->currentText()));
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(&control)) {
        // A missing or malformed date leaves the picker unchanged.
        const QDate stored = QDate::fromString(file.ReadString(FormSection, key, {}).trimmed(), Qt::ISODate);
        if (stored.isValid())
            date->setDate(stored);
    } else if (auto* grid = qobject_cast<FlexGrid*>(&control); grid && type == u"kvGrid") {
        GridModel& model = grid->Grid();
        for (int col = 0; col < model.Cols(); ++col) {
            const QString stored = file.ReadString(FormSection, widthKey(key, col), QString::number(model.ColWidth(col)));
            // Unparsable widths become 0, which hides the column.
            model.SetColWidth(col, int(NumberFormat::Parse(stored).value_or(0)));
        }
    } else if (grid) {
        LoadGridLayout(file.FileName(), *grid, widthsOnly, setting);
        // Reopened so this file object is in step with the file after LoadGridLayout.
        file.Open(file.FileName());
    }
}

} // namespace

QString ControlTypeName(const QObject& control)
{
    // A declared ControlType wins even when it is not in the usual list, and a declared empty type
    // keeps the control out of the records. Otherwise kvTxt_S and FlexGrid are tested before the
    // Qt classes.
    const QVariant declared = control.property(ControlTypeProperty);
    if (declared.isValid())
        return declared.toString();
    if (qobject_cast<const kvTxt_S*>(&control))
        return u"kvTxt_S"_qs;
    if (qobject_cast<const FlexGrid*>(&control))
        return u"VsFlexGrid"_qs;
    if (qobject_cast<const QCheckBox*>(&control))
        return u"CheckBox"_qs;
    if (qobject_cast<const QRadioButton*>(&control))
        return u"OptionButton"_qs;
    if (qobject_cast<const QLineEdit*>(&control))
        return u"TextBox"_qs;
    if (qobject_cast<const QComboBox*>(&control))
        return u"ComboBox"_qs;
    if (qobject_cast<const QDateTimeEdit*>(&control))
        return u"DTPicker"_qs;
    if (qobject_cast<const QTreeView*>(&control))
        return u"TreeView"_qs;
    if (qobject_cast<const QListView*>(&control))
        return u"ListView"_qs;
    return {};
}

QString ControlKey(const QObject& control)
{
    const int index = GetControlIndex(control);
    // Only the type is upper-cased: a TextBox named txtName at index 3 gives "TEXTBOX_txtName_3".
    QString key = ControlTypeName(control).toUpper() + u'_' + control.objectName();
    if (index >= 0)
        key += u'_' + QString::number(index);
    return key;
}

void SaveFormState(const QString& fileName, const QList<QObject*>& controls, bool widthsOnly)
{
    SettingsFile file;
    file.Open(fileName);
    // Every pointer in the list is dereferenced, so none may be null; controls whose type name is
    // empty are skipped.
    for (QObject* control : controls) {
        const QString type = ControlTypeName(*control);
        if (!type.isEmpty())
            saveControl(file, *control, type, widthsOnly);
    }
    file.Flush();
}

void LoadFormState(const QString& fileName, const QList<QObject*>& controls, bool widthsOnly, const SettingLookup& setting)
{
    SettingsFile file;
    // Only reads, so nothing is flushed.
    file.Open(fileName);
    for (QObject* control : controls) {
        const QString type = ControlTypeName(*control);
        if (!type.isEmpty())
            loadControl(file, *control, type, widthsOnly, setting);
    }
}

} // namespace mPub
