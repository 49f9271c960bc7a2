/*
 * Implements the add-in manager dialog. The constructor builds the list, whose hidden columns keep
 * what is needed to recreate each add-in. Load scans the Plugin folder and adds a row per class
 * that can be created. Configure and Run rebuild the selected row's add-in through createSelected
 * and hand it to RunAddin. failureOf and guarded turn an error record or a throw into a log line.
 */
#include "frmPluginRun.h"

#include "AddinDiscovery.h"
#include "platform/system/AppSystem.h"
#include "shell/log/Logger.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// kHeadings and kKeys follow the Column enum order, so index c is the heading and key of column c.
const char* const kHeadings[frmPluginRun::ColumnCount] = {"可用的插件", "开发商名称", "文件名", "类名", "路径", "类名称", "是否注册"};
const char* const kKeys[frmPluginRun::ColumnCount] = {"description", "stylename", "filename", "classname", "path", "name", "reg"};
const char* const kButtons[3] = {"配置", "运行", "关闭"};

// Runs call with an error record; its failure, what the add-in threw included, or an empty record.
template <typename Call>
ErrorInfo failureOf(Call call)
{
    ErrorInfo error;
    try {
        call(&error);
    } catch (const std::exception& e) {
        error.Message = QString::fromStdString(e.what());
    } catch (...) {
        error.Message = QStringLiteral("未知错误");
    }
    return error;
}

// Runs call for the row; a failure is written as action + row text + "时发生错误，" + cause (kind 4).
template <typename Call>
void guarded(const QString& action, const QString& rowText, Call call)
{
    // Nothing is written when the call leaves the record empty and throws nothing.
    if (const ErrorInfo failure = failureOf(call); !failure.IsEmpty())
        WriteLog(action + rowText + QStringLiteral("时发生错误，") + failure.Message, LogKind::Rejected);
}

}  // namespace

frmPluginRun::frmPluginRun(AddinContext context, int functionCode, const QString& caption, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_functionCode(functionCode),
      m_list(new QTreeWidget(this)), m_description(new QPlainTextEdit(this)), m_vendor(new QLabel(this))
{
    setWindowTitle(caption);
    setModal(true);
    resize(560, 420);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(true);
    m_list->setColumnCount(ColumnCount);
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << QString::fromUtf8(heading);
    m_list->setHeaderLabels(headings);
    for (int c = 0; c < ColumnCount; ++c)
        m_list->headerItem()->setData(c, Qt::UserRole, QString::fromLatin1(kKeys[c]));
    // FileName, ClassName, Path, Name and Reg stay hidden, but createSelected and runSelected
    // still read them.
    for (int c = FileName; c < ColumnCount; ++c)
        m_list->setColumnHidden(c, true);
    m_description->setReadOnly(true);
    m_description->setMaximumHeight(90);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_vendor, 1);
    // The buttons are created in kButtons order, so indices 0, 1 and 2 match what Button(index)
    // returns.
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf8(kButtons[i]), this);
        buttons->addWidget(m_buttons[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_description);
    layout->addLayout(buttons);

    connect(m_buttons[0], &QPushButton::clicked, this, &frmPluginRun::Configure);
    connect(m_buttons[1], &QPushButton::clicked, this, &frmPluginRun::Run);
    connect(m_buttons[2], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &frmPluginRun::showSelection);
    // A double-click runs the row like the 运行 button, because double-clicking also makes the row
    // current.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &frmPluginRun::Run);
}

void frmPluginRun::Load()
{
    m_list->clear();
    // One factory serves every discovered class in this scan.
    AddinFactory factory(m_context.ProgramFolder());
    for (const AddinClass& found : DiscoverAddins(QDir(m_context.ProgramFolder()).filePath(QStringLiteral("Plugin")))) {
        // A class that fails is logged with the prefix "LoadPlugin" and gets no row, and the scan
        // goes on with the next one.
        if (const ErrorInfo failure = failureOf([&](ErrorInfo* error) { addRow(found, factory, error); }); !failure.IsEmpty())
            WriteLog(QStringLiteral("LoadPlugin") + failure.Message, LogKind::Failure);
    }
    sizeColumns();
    // The first row is selected when there is one.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Called directly, so an empty list also clears the description and vendor texts.
    showSelection();
    if (m_context.system)
        m_context.system->Theme().Apply(this);
}

void frmPluginRun::sizeColumns()
{
    // With a viewport 500 pixels wide, the description column gets 300 and the vendor column 150.
    m_list->header()->resizeSection(Description, m_list->viewport()->width() * 60 / 100);
    m_list->header()->resizeSection(StyleName, m_list->viewport()->width() * 30 / 100);
}

void frmPluginRun::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Sized again once shown, because the viewport has its real width only then.
    sizeColumns();
}

bool frmPluginRun::addRow(const AddinClass& found, AddinFactory& factory, ErrorInfo* error)
{
    bool registered = false;
    // registered comes back from the factory and ends up in the Reg column.
    AddinObject addin = factory.CreateAddin(found.path, found.identifier, found.className, &registered);
    if (!addin) {
        *error = factory.LastError();
        return false;
    }
    // The object exists only to read its names. It is initialised here and cleared once the row is
    // filled.
    addin->Init(m_context.system);
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(Description, addin->FriendlyName());
    row->setIcon(Description, style()->standardIcon(QStyle::SP_FileIcon));
    // A subject set in the context replaces the add-in's own author in the vendor column.
    row->setText(StyleName, m_context.subject.isEmpty() ? addin->Author() : m_context.subject);
    QString relative = found.path;
    // QString::remove deletes every occurrence of the program folder text, leaving a relative file
    // name.
    relative.remove(m_context.ProgramFolder());
    row->setText(FileName, relative);
    row->setText(ClassName, found.identifier);
    row->setText(Path, found.path);
    row->setText(Name, found.className);
    // Reg is stored as "1" or "0", and createSelected reads it back with toInt.
    row->setText(Reg, registered ? QStringLiteral("1") : QStringLiteral("0"));
    // The long description is kept as row data, and showSelection puts it into the text box.
    row->setData(Description, Qt::UserRole, addin->Description());
    addin->Clear();
    return true;
}

void frmPluginRun::showSelection()
{
    QTreeWidgetItem* row = m_list->currentItem();
    m_description->setPlainText(row ? row->data(Description, Qt::UserRole).toString() : QString());
    m_vendor->setText(row ? row->text(StyleName) : QString());
}

QString frmPluginRun::DescriptionText() const
{
    return m_description->toPlainText();
}

QString frmPluginRun::VendorText() const
{
    return m_vendor->text();
}

AddinObject frmPluginRun::createSelected(QTreeWidgetItem* row, ErrorInfo* error)
{
    AddinFactory factory(m_context.ProgramFolder());
    bool registered = false;
    // A registered class is made by identifier alone. Otherwise it is loaded from the stored path,
    // identifier and class name.
    AddinObject addin = row->text(Reg).toInt() != 0
        ? factory.CreateByIdentifier(row->text(ClassName))
        : factory.CreateAddin(row->text(Path), row->text(ClassName), row->text(Name), &registered);
    if (!addin)
        *error = factory.LastError();
    return addin;
}

bool frmPluginRun::runSelected(QTreeWidgetItem* row, AddinCall call, ErrorInfo* error)
{
    // The program is the one AddinProgram finds for the row's identifier, the system code is
    // empty, and the row's description stands as the menu name.
    const AddinRun run{AddinProgram(m_context, row->text(ClassName)), QString(), row->text(Description)};
    // The ObjectDefinition RunAddin passes is ignored: the factory always makes the selected row's
    // add-in.
    return RunAddin(m_context, run, call, [this, row](const ObjectDefinition&, ErrorInfo* failure) { return createSelected(row, failure); },
                    error);
}

void frmPluginRun::Configure()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row)
        return;
    guarded(QStringLiteral("配置"), row->text(Description), [&](ErrorInfo* error) {
        // Only a configuration that ran without error shows the completion text in the status bar.
        if (runSelected(row, AddinCall::Configure, error))
            m_context.ShowStatus(row->text(Description) + QStringLiteral("配置完成"));
    });
}

void frmPluginRun::Run()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row)
        return;
    guarded(QStringLiteral("运行"), row->text(Description), [&](ErrorInfo* error) { runSelected(row, AddinCall::Action, error); });
}

void frmPluginRun::done(int result)
{
    // done runs for 关闭, for accept and for closing the window. Each one clears the status text and
    // records the exit under the menu's function code.
    m_context.ShowStatus(QString());
    WriteActionLog(QStringLiteral("退出[") + windowTitle() + QLatin1Char(']'), m_functionCode);
    QDialog::done(result);
}
