#pragma once

#include "AddinContext.h"
#include "AddinDiscovery.h"
#include "AddinFactory.h"
#include "AddinRunner.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The add-in manager: lists every add-in class of the libraries in Plugin/ and configures or
// runs the selected one. Each add-in object lives for one call: created, Init, the call, Clear.
// Configure and run go through RunAddin, as the add-in's program (AddinProgram) would from its
// menu entry: without the right to run that program, or when no program names the class,
// nothing runs.
class frmPluginRun : public QDialog {
    Q_OBJECT
public:
    // The columns of the list, in order.
    enum Column { Description, StyleName, FileName, ClassName, Path, Name, Reg, ColumnCount };

    // functionCode and caption are those of the menu entry that opened the manager.
    frmPluginRun(AddinContext context, int functionCode, const QString& caption, QWidget* parent = nullptr);

    // Builds the list from the add-in folder.
    void Load();
    // The buttons 配置, 运行 and 关闭 (index 0, 1, 2).
    void Configure();
    void Run();

    QTreeWidget* List() const { return m_list; }
    QString DescriptionText() const;
    QString VendorText() const;
    QPushButton* Button(int index) const { return m_buttons[index]; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // 可用的插件 and 开发商名称 share the list's width 60 : 30; the list has its width once shown.
    void sizeColumns();
    bool addRow(const AddinClass& found, AddinFactory& factory, ErrorInfo* error);
    void showSelection();
    // The add-in of the selected row; nothing, with the reason in *error, when it cannot be made.
    AddinObject createSelected(QTreeWidgetItem* row, ErrorInfo* error);
    // Runs call on the row's add-in through RunAddin; true when it ran without error.
    bool runSelected(QTreeWidgetItem* row, AddinCall call, ErrorInfo* error);

    AddinContext m_context;
    int m_functionCode;
    QTreeWidget* m_list;
    QPlainTextEdit* m_description;
    QLabel* m_vendor;
    QPushButton* m_buttons[3];
};
