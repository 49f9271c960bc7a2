/*
 * A top-level window that runs one program in a single embedded host above a four-panel status
 * bar, and that deletes itself once closed. InitHostWindow stores the program, kind, record id,
 * mode and parameters, loads the host through CreateWindowHost, then fills the date, user and
 * period panels and applies size and position options from the program's command line in the
 * database. Host events go to HandleHostEvent through a WindowTarget, whose UnloadHost sets
 * m_unloading and closes the window. closeEvent asks about unsaved edits unless the host asked to
 * unload, and removeHost releases the host there and in the destructor.
 */
#include "frmEdit.h"

#include "HostEvents.h"
#include "UnsavedEdits.h"
#include "platform/Twips.h"
#include "platform/commandline/CommandLineParser.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/hosts/EmbeddedHost.h"
#include "platform/parameters/ParameterList.h"
#include "platform/system/AppSystem.h"
#include "shell/common/bCommon.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>


namespace {

// Starting size in twips; command-line options of the program can change it in InitHostWindow.
constexpr int kDesignedWidth = 13140;   // twips
constexpr int kDesignedHeight = 8520;   // twips

// The events that differ between the workbench and a host window, as a host window does them.
class WindowTarget : public HostEventTarget {
public:
    // Holds references into the window, so onHostEvent builds one on the stack for each event and
    // drops it afterwards.
    WindowTarget(frmEdit& window, bool& unloading) : m_window(window), m_unloading(unloading) {}
    bool IsWorkbench() const override { return false; }
    void ShowHostMessage(const QString& text) override { m_window.SetHostStatus(text, frmEdit::Message); }
    // Writes through the reference into frmEdit::m_unloading, which InitHostWindow, closeEvent and
    // the ready callback read.
    void UnloadHost(bool unload) override
    {
        m_unloading = unload;
        if (unload)
            m_window.close();
    }

private:
    frmEdit& m_window;
    bool& m_unloading;
};

}  // namespace

frmEdit::frmEdit(HostContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(std::move(context)), m_picHolder(new QWidget(this)), m_statusBar(new QStatusBar(this))
{
    // After an accepted close the window deletes itself, so callers keep no ownership of it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("录入单"));
    resize(Twips::ToPixels(kDesignedWidth), Twips::ToPixels(kDesignedHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The names follow the Panel order, so m_panels[i] belongs to enum value i and PanelText can
    // find a panel by these names.
    const char* keys[] = {"msg", "date", "user", "period"};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QString::fromLatin1(keys[i]));
        // Only the message panel stretches; the others stay at the right end of the bar.
        if (i == Message)
            m_statusBar->addWidget(m_panels[i], 1);
        else
            m_statusBar->addPermanentWidget(m_panels[i]);
    }
    m_unloading = false;
    layoutHostArea();
}

frmEdit::~frmEdit()
{
    removeHost();
}

// " 42 " becomes the double 42, while "0042" stays text because 42 prints back as "42"; text ids
// are returned as given, untrimmed.
QVariant frmEdit::StoredRecordId(const QVariant& recordId)
{
    if (recordId.isNull() || !recordId.isValid())
        return {};
    const QString text = recordId.toString().trimmed();
    const double value = bCommon::NumericValue(text);
    if (text == QString::number(value, 'g', 15))
        return value;
    return recordId;
}

QString frmEdit::HostType(MenuKind kind)
{
    // Both entry-form kinds share one host type; kinds not listed give an empty string, which
    // callers treat as "not available".
    switch (kind) {
    case MenuKind::EntryForm:
    case MenuKind::OtherEntryForm:
        return QStringLiteral("OrvelEdit.oedit");
    case MenuKind::Report:
        return QStringLiteral("OrvelEdit.oReport");
    case MenuKind::ReportWithParameters:
        return QStringLiteral("OrvelEdit.oeditrpt");
    case MenuKind::Query:
        return QStringLiteral("OrvelEdit.oquery");
    case MenuKind::AlertList:
        return QStringLiteral("OrvelEdit.oalert");
    default:
        return {};
    }
}

QString frmEdit::PanelText(const QString& key) const
{
    for (QLabel* panel : m_panels) {
        if (panel->objectName() == key)
            return panel->text();
    }
    // An unknown name gives an empty string.
    return {};
}

bool frmEdit::InitHostWindow(int program, const QString& caption, MenuKind kind, const QVariant& recordId,
                             std::shared_ptr<ParameterList> parameters, int mode)
{
    SetHostStatus(QStringLiteral("正在加载窗体 -->") + caption, Message);
    m_program = program;
    m_caption = caption;
    m_kind = kind;
    // A numeric id becomes a double; hostStart passes only that form on as the record id.
    m_recordId = StoredRecordId(recordId);
    m_mode = mode;
    m_parameters = std::move(parameters);
    setWindowTitle(caption);
    // The result is not used: m_unloading tells whether the kind has no host type or the host
    // asked to close while loading.
    CreateWindowHost(program, kind);
    if (m_unloading) {
        // With the flag set, closeEvent asks nothing and the window is then deleted through
        // WA_DeleteOnClose, so a caller must not use it after false.
        close();
        return false;
    }
    AppSystem* system = m_context.system;
    SetHostStatus(system->AppInfo().OperationDate.toString(Qt::ISODate), Date);
    SetHostStatus(system->AppInfo().UserName, User);

    Database* db = system->Database();
    const QString systemCode = db->Execute(QStringLiteral("select systemcode from xt_objects where progID=?"), {program}).Value().toString();
    // The program's system code decides which accounting period is shown; a period of 0 leaves the
    // period panel empty.
    const int period = system->Period(systemCode, 0).Value;
    if (period != 0)
        SetHostStatus(QString::number(period), Period);
    const QString commandLine = db->Execute(QStringLiteral("SELECT progCommandLine From xt_objects Where ProgID=?"), {program}).Value().toString().trimmed();
    // Errors left by the two lookups above are cleared rather than reported.
    db->ClearError();
    CommandLineParser parser;
    if (!commandLine.isEmpty())
        parser.Parse(commandLine);
    // Each option is read as a number of twips; a missing, zero or negative value leaves that size
    // or position as it was.
    auto twips = [&parser](const char* name) { return static_cast<int>(bCommon::NumericValue(parser.Option(QString::fromLatin1(name)).Value)); };
    if (twips("w") > 0)
        resize(Twips::ToPixels(twips("w")), height());
    if (twips("h") > 0)
        resize(width(), Twips::ToPixels(twips("h")));
    // Shown between the resize and the moves, so the "l" and "t" options place the window after it
    // appears.
    show();
    if (twips("l") > 0)
        move(Twips::ToPixels(twips("l")), y());
    if (twips("t") > 0)
        move(x(), Twips::ToPixels(twips("t")));
    // An empty message shows the configured ready text.
    SetHostStatus(QString(), Message);
    return true;
}

HostStart frmEdit::hostStart() const
{
    HostStart start;
    // Entry forms get the record id only in its numeric form, otherwise 0.0 (ready passes a text
    // id as the "sID" parameter); parameter reports get the parameter list, alert lists get
    // nothing and every other kind gets the caption.
    if (IsEntryForm(m_kind)) {
        start.recordId = m_recordId.typeId() == QMetaType::Double ? m_recordId.toDouble() : 0.0;
        start.mode = m_mode;
    } else if (m_kind == MenuKind::ReportWithParameters) {
        start.parameters = m_parameters;
    } else if (m_kind != MenuKind::AlertList) {
        start.caption = m_caption;
    }
    return start;
}

bool frmEdit::CreateWindowHost(int program, MenuKind kind)
{
    const QString type = HostType(kind);
    // A kind without a host type warns the operator and sets the flag, which makes InitHostWindow
    // close the window.
    if (type.isEmpty()) {
        DialogService::Current().Show(DialogIcon::Warning, QStringLiteral("提示："), QStringLiteral("该菜单功能未完成！"));
        m_unloading = true;
        return false;
    }
    const auto adopt = [this](EmbeddedHost* host) {
        m_host = host;
        connect(host, &EmbeddedHost::Event, this, &frmEdit::onHostEvent);
    };
    const auto ready = [this, kind](EmbeddedHost* host) {
        // A parameter report keeps the host's own parameter list when the host has one.
        if (kind == MenuKind::ReportWithParameters && host->Parameters())
            m_parameters = host->Parameters();
        if (IsEntryForm(kind) && m_recordId.isValid() && m_recordId.typeId() != QMetaType::Double) {
            auto list = std::make_shared<ParameterList>();
            list->Add(QStringLiteral("sID"), m_recordId, ParameterList::LongText);
            host->SetParameters(list);
        }
        // A host that asked to unload while loading stays hidden; ready still reports success.
        if (!m_unloading) {
            host->setGeometry(0, 0, m_picHolder->width(), m_picHolder->height());
            host->show();
            host->setFocus();
        }
        return true;
    };
    // The single host here is named "edit", without the number that work-area hosts carry.
    return LoadHost(m_context, type, m_picHolder, QStringLiteral("edit"), program, hostStart(), adopt, ready);
}

void frmEdit::SetHostStatus(const QString& text, int panel)
{
    // Panels outside Message..Period are ignored.
    if (panel < Message || panel > Period)
        return;
    QString shown = text;
    // Without a system object the text is shown as given; with one, an empty message becomes the
    // configured ready text and a period gets its configured label in front.
    if (panel == Message && text.isEmpty() && m_context.system)
        shown = m_context.system->Text(QStringLiteral("main"), QStringLiteral("/mdimain/statusbar/wait"), QStringLiteral("Ready..."));
    else if (panel == Period && m_context.system)
        shown = m_context.system->Text(QStringLiteral("main"), QStringLiteral("/mdimain/statusbar/period"), QStringLiteral("会计期间"))
            + QStringLiteral("：") + text;
    m_panels[panel]->setText(shown);
    // repaint paints at once, so the text shows even while work goes on before control returns to
    // the event loop.
    m_statusBar->repaint();
}

void frmEdit::onHostEvent(const HostEvent& event)
{
    WindowTarget target(*this, m_unloading);
    HandleHostEvent(target, m_context, event);
}

void frmEdit::layoutHostArea()
{
    // Works in twips: a window 9000 x 6000 twips with a 300-twip status bar gets a holder of 8970
    // x 5620 at (1,1), leaving 30 twips at the right and 30 + 300 + 50 at the bottom.
    const int inner = Twips::FromPixels(width());
    const int innerHeight = Twips::FromPixels(height());
    const int statusHeight = Twips::FromPixels(m_statusBar->sizeHint().height());
    m_picHolder->setGeometry(1, 1, Twips::ToPixels(std::max(inner - 30, 0)),
                             Twips::ToPixels(std::max(innerHeight - 30 - statusHeight - 50, 0)));
    m_statusBar->setGeometry(0, height() - m_statusBar->sizeHint().height(), width(), m_statusBar->sizeHint().height());
    // The host always fills the holder.
    if (m_host)
        m_host->setGeometry(0, 0, m_picHolder->width(), m_picHolder->height());
}

void frmEdit::changeEvent(QEvent* event)
{
    // The theme is applied again each time this window becomes the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_context.system)
        m_context.system->Theme().Apply(this);
    QWidget::changeEvent(event);
}

void frmEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutHostArea();
}

void frmEdit::closeEvent(QCloseEvent* event)
{
    // The host asks before it unloads itself; a close from the window's own close box asks here,
    // so that unsaved edits are never dropped silently.
    if (!m_unloading && !ConfirmUnsavedEdits(m_host)) {
        event->ignore();
        return;
    }
    // The host is released only once the close goes ahead; a refused question keeps the host and
    // its edits.
    removeHost();
    event->accept();
}

void frmEdit::removeHost()
{
    // m_host is cleared before Clear and deleteLater, so a second call finds it null and only
    // resets the parameter list.
    if (m_host) {
        EmbeddedHost* host = m_host;
        m_host = nullptr;
        host->Clear();
        host->deleteLater();
    }
    m_parameters.reset();
}
