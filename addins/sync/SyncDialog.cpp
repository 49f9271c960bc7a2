/*
 * A modal dialog that takes a date range, asks for confirmation and runs the subclass's Exchange
 * between m_central and the office database, showing progress and the outcome. Prepare must come
 * before the dialog is shown: it stores the system object, sets up the date boxes and opens
 * m_central, which every later run receives. During a run, m_running blocks a second run, closing
 * and Esc. showProgress pumps the event loop so that the window keeps painting.
 */
#include "SyncDialog.h"

#include "addins/sync/core/CentralConnection.h"

#include "platform/controls/BoxFormat.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/DialogService.h"
#include "platform/system/AppSystem.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace {

// showProgress lets queued events through once this much time has passed since it last did.
constexpr int kRepaintMs = 100;  // well inside the 200 ms the window may stay unpainted

}  // namespace

SyncDialog::SyncDialog(Texts texts) : m_texts(std::move(texts))
{
    setWindowTitle(m_texts.caption);
    auto* layout = new QGridLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32));
    // The icon spans rows 0 and 1 of column 0; the dates, progress and message take columns 1 and
    // 2, and the buttons take the full width of row 3.
    layout->addWidget(picture, 0, 0, 2, 1);
    auto* range = new QHBoxLayout;
    const QString captions[2] = {QStringLiteral("托运日期：从"), QStringLiteral(" —")};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the start date and 1 is the end date; dateOf and RunClicked read the boxes by
        // these indices.
        m_dates[i] = new kvTxt_S(this);
        m_dates[i]->SetIndex(i);
        m_dates[i]->SetCaption(captions[i]);
        range->addWidget(m_dates[i]);
    }
    layout->addLayout(range, 0, 1, 1, 2);
    auto* progressLabel = new QLabel(QStringLiteral("操作进程:"), this);
    progressLabel->setObjectName(QStringLiteral("lblProgressReceive"));
    layout->addWidget(progressLabel, 1, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setValue(0);
    layout->addWidget(m_progress, 1, 2);
    m_message = new QLabel(QStringLiteral("*"), this);
    m_message->setObjectName(QStringLiteral("lblmsg"));
    layout->addWidget(m_message, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString buttonTexts[2] = {m_texts.runButton, QStringLiteral("关闭(&X)")};
    for (int i = 0; i < 2; ++i) {
        m_buttons[i] = new QPushButton(buttonTexts[i], this);
        buttons->addWidget(m_buttons[i]);
    }
    layout->addLayout(buttons, 3, 0, 1, 3);
    connect(m_buttons[0], &QPushButton::clicked, this, &SyncDialog::RunClicked);
    // Closing goes through closeEvent, which refuses while a run is in progress.
    connect(m_buttons[1], &QPushButton::clicked, this, &SyncDialog::close);
}

bool SyncDialog::Prepare(AppSystem* system)
{
    m_system = system;
    // The captions are punctuation ("托运日期：从", "—"); the errors name the dates as the
    // message about empty dates does.
    const QString subjects[2] = {QStringLiteral("开始操作日期"), QStringLiteral("结束操作日期")};
    for (int i = 0; i < 2; ++i) {
        kvTxt_S* box = m_dates[i];
        box->SetKindSetting(1);
        box->SetDataKind(2);
        box->SetHelpEnabled(true);
        box->SetErrorText(subjects[i] + QStringLiteral("输入有误，请重新输入！"));
    }
    ErrorInfo reason;
    // On success, m_central stays open for every later run of this dialog.
    if (CentralConnection::Open(m_central, system->AppInfo().ConfigFileName, &reason))
        return true;
    DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误："), QStringLiteral("ConnData::") + reason.Message);
    return false;
}

bool SyncDialog::Py_Init(AppSystem* system)
{
    if (!Prepare(system))
        return false;
    exec();
    return true;
}

std::optional<QDate> SyncDialog::dateOf(int index)
{
    const std::optional<QDate> date = BoxFormat::ParseDate(m_dates[index]->Text().trimmed());
    if (!date)
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), m_dates[index]->ErrorText());
    return date;
}

void SyncDialog::RunClicked()
{
    // The buttons are disabled during a run, but processEvents in showProgress can still deliver a
    // queued click; this check stops it from starting a second run.
    if (m_running)
        return;
    if (m_dates[0]->Text().trimmed().isEmpty() || m_dates[1]->Text().trimmed().isEmpty()) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), QStringLiteral("开始操作日期、结束操作日期不能为空"));
        return;
    }
    const std::optional<QDate> from = dateOf(0);
    // The end date is parsed only when the start date parsed, so at most one error message is
    // shown.
    const std::optional<QDate> to = from ? dateOf(1) : std::nullopt;
    if (!to)
        return;
    if (DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示"), m_texts.question, DialogButtons::YesNo)
        != DialogAnswer::Yes)
        return;
    m_running = true;
    for (QPushButton* button : m_buttons)
        button->setEnabled(false);
    m_repaint.start();
    // Without an open office database, Exchange is not called and the run ends as a failure with
    // that reason.
    const bool officeOpen = m_system->Database() && m_system->Database()->IsOpen();
    const SyncReport report = officeOpen ? Exchange(m_central, *from, *to, [this](int value, int maximum) { showProgress(value, maximum); })
                                         : SyncReport::Failed(QStringLiteral("数据库没有打开"));
    m_running = false;
    for (QPushButton* button : m_buttons)
        button->setEnabled(true);
    // The bar returns to zero after every run, whether it succeeded or not.
    m_progress->setValue(0);
    if (report.ok) {
        m_message->setText(m_texts.success);
        return;
    }
    m_message->setText(QStringLiteral("错误，原因：") + report.error);
    DialogService::Current().Show(DialogIcon::Warning, QStringLiteral("提示："), m_texts.failure + report.error);
}

void SyncDialog::showProgress(int value, int maximum)
{
    if (m_progress->maximum() != maximum)
        m_progress->setRange(0, maximum);
    m_progress->setValue(value);
    // Example: with updates every 30 ms, events are processed on the fourth update (120 ms) and on
    // the last one, so the full bar is painted before the run ends.
    if (m_repaint.elapsed() >= kRepaintMs || value == maximum) {
        m_repaint.restart();
        QCoreApplication::processEvents();
    }
}

void SyncDialog::changeEvent(QEvent* event)
{
    // The theme is applied again each time the window becomes active, once Prepare has stored the
    // system object.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_system)
        m_system->Theme().Apply(this);
    QDialog::changeEvent(event);
}

void SyncDialog::closeEvent(QCloseEvent* event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void SyncDialog::reject()
{
    // Esc goes through reject; ignoring it during a run keeps the dialog open, as closeEvent does.
    if (!m_running)
        QDialog::reject();
}
