/*
 * Builds and fills the about dialog. buildControls creates the labels and buttons and lays them
 * out; load then fills them from the configuration, the AppSystem text table, user settings and
 * the database, so it must run after buildControls. Each visible text is looked up through text,
 * with a built-in or configured default. The close button accepts the dialog, and the
 * system-information button starts an external tool found through the registry.
 */
#include "frmAbout.h"

#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/registry/RegistryStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/system/AppSystem.h"
#include "platform/system/OfficeCode.h"
#include "shell/common/WorkbenchArt.h"
#include "shell/common/bCommon.h"
#include "shell/config/clsConfig.h"
#include "shell/log/Logger.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kPathWidth = 360;  // pixels of the program-folder line
const QString kBuiltInCopyright = QStringLiteral("Tarvel软件");
const QString kBuiltInLegalCopyright = QStringLiteral("版权所有 (C) Tarvel软件");
const QString kUnavailable = QStringLiteral("此时系统信息不可用");

QString link(const QString& target, const QString& caption)
{
    // Both the target and the caption are HTML-escaped, so a caption holding markup shows
    // literally inside the anchor.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), caption.toHtmlEscaped());
}

}  // namespace

frmAbout::frmAbout(const clsConfig& config, AppSystem& system, QWidget* parent) : QDialog(parent), m_system(system)
{
    setWindowTitle(QStringLiteral("关于软件"));
    buildControls();
    load(config);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_systemInfo, &QPushButton::clicked, this, &frmAbout::ShowSystemInformation);
}

void frmAbout::buildControls()
{
    m_logo = new QLabel(this);
    m_logo->setFixedSize(64, 64);
    m_logo->setScaledContents(true);
    // A 128-pixel logo is scaled down into the fixed 64 by 64 label.
    m_logo->setPixmap(WorkbenchArt::Logo(128));
    // The title twice, the second a pixel up and left of its shadow.
    auto* titleBox = new QWidget(this);
    for (int i = 0; i < 2; ++i) {
        m_titles[i] = new QLabel(titleBox);
        QFont font = m_titles[i]->font();
        font.setPointSizeF(font.pointSizeF() * 1.6);
        font.setBold(true);
        m_titles[i]->setFont(font);
        // The labels are placed by hand rather than by a layout, which is why each one later needs
        // adjustSize and the box needs a minimum height.
        m_titles[i]->move(1 - i, 1 - i);
        m_titles[i]->setStyleSheet(i == 0 ? QStringLiteral("color: rgba(0, 0, 0, 60);") : QStringLiteral("color: #1f2d3d;"));
    }
    // The box has no layout of its own, so without this minimum its children would give it no
    // height.
    titleBox->setMinimumHeight(m_titles[0]->sizeHint().height() * 2);
    m_version = new QLabel(this);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("lblPath"));
    m_path->setOpenExternalLinks(true);
    // ShortenPath measures against this same fixed width in load.
    m_path->setFixedWidth(kPathWidth);
    m_web = new QLabel(this);
    m_web->setOpenExternalLinks(true);
    m_credits = new QLabel(this);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_legal = new QLabel(this);
    m_legal->setObjectName(QStringLiteral("lblDisclaimer"));
    m_legal->setWordWrap(true);
    m_ok = new QPushButton(QStringLiteral("关闭(&C)"), this);
    m_ok->setDefault(true);
    m_systemInfo = new QPushButton(QStringLiteral("系统信息(&I)"), this);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(titleBox);
    for (QLabel* line : {m_version, m_path, m_web, m_credits, m_description, m_legal})
        texts->addWidget(line);
    auto* top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(m_logo, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_systemInfo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

QString frmAbout::text(const QString& path, const QString& defaultText) const
{
    return m_system.Text(QStringLiteral("main"), path, defaultText);
}

void frmAbout::load(const clsConfig& config)
{
    QString version = text(QStringLiteral("/frmabout/version"), QStringLiteral("版本")) + QStringLiteral(":")
                      + bCommon::ProgramVersion();
    // The installed version is stored under the configured caption in section main. It is logged
    // and appended only when present.
    const QString installed = UserSettings::Get(config.Caption(), QStringLiteral("main"), QStringLiteral("ISVERSION"));
    if (!installed.isEmpty()) {
        WriteLog(QStringLiteral("安装版本：") + installed, LogKind::Progress);
        version += QStringLiteral(" ") + text(QStringLiteral("/frmabout/isversion"), QStringLiteral("安装版本:")) + QStringLiteral(" ") + installed;
    }
    m_version->setText(version);

    const QString folder = m_system.AppInfo().AppPath;
    const QString caption = text(QStringLiteral("/frmabout/runpath"), QStringLiteral("安装目录:")) + folder;
    // The tooltip keeps the full folder, while the label shows the shortened caption linked to the
    // folder as a file URL.
    m_path->setToolTip(folder);
    m_path->setText(link(QUrl::fromLocalFile(folder).toString(), ShortenPath(caption, m_path->fontMetrics(), kPathWidth)));

    const QString webhome = config.XML().Value(QStringLiteral("//configuration/system/webhome")).toString().trimmed();
    // The configured webhome is the fallback for the link target and also appears in the default
    // caption. With no target, the caption is shown as plain escaped text instead of a link.
    const QString target = text(QStringLiteral("/frmabout/weburl"), webhome);
    const QString webCaption = text(QStringLiteral("/frmabout/web"), QStringLiteral("升级网站:") + webhome);
    m_web->setText(target.isEmpty() ? webCaption.toHtmlEscaped() : link(QUrl::fromUserInput(target).toString(), webCaption));

    const QString title = text(QStringLiteral("/frmabout/title"), config.Caption());
    for (QLabel* label : m_titles) {
        label->setText(title);
        // adjustSize is needed because these labels are outside any layout.
        label->adjustSize();
    }
    m_credits->setText(text(QStringLiteral("/frmabout/program"), QStringLiteral("程序制作")) + QStringLiteral("：")
                       + text(QStringLiteral("/main/copyright"), kBuiltInCopyright));

    QString description = text(QStringLiteral("/filedescription"), QStringLiteral("货运业务管理系统 工作台"));
    // This line is added only when serverEdition returns text, which can happen only on the mssql
    // driver.
    if (const QString edition = serverEdition(); !edition.isEmpty())
        description += QStringLiteral("\nSQL Server ") + edition;
    // The office code is read from system setting group 12 under OfficeCode::kCodeKey; a blank
    // value leaves the line out.
    if (const QString office = m_system.SystemSetting(12, OfficeCode::kCodeKey).Value.trimmed(); !office.isEmpty())
        description += QLatin1Char('\n') + text(QStringLiteral("/frmabout/officecode"), QStringLiteral("网点代码：")) + office;
    m_description->setText(description);

    QStringList legal{text(QStringLiteral("/main/legalcopyright"), kBuiltInLegalCopyright)};
    if (const QString trademarks = text(QStringLiteral("/main/legaltrademarks"), QString()); !trademarks.isEmpty())
        legal << trademarks;
    m_legal->setText(legal.join(QLatin1Char('\n')));

    // A logo file from the text table replaces the built-in picture only if it names an existing
    // file. Otherwise the logo is hidden, unless the credits line contains the literal tested
    // below.
    const QString logoFile = bCommon::ExpandPath(text(QStringLiteral("/logo"), QString()), false);
    if (!logoFile.isEmpty() && QFileInfo(logoFile).isFile())
        m_logo->setPixmap(QPixmap(logoFile));
    else if (!m_credits->text().contains(QLatin1String("Tarvel")))
        m_logo->hide();

    // The defaults are the buttons' current captions, so a missing entry keeps them.
    m_ok->setText(text(QStringLiteral("/frmabout/cmdok"), m_ok->text()));
    m_systemInfo->setText(text(QStringLiteral("/frmabout/cmdsysteminfo"), m_systemInfo->text()));
}

QString frmAbout::serverEdition() const
{
    Database* db = m_system.Database();
    // With no database, or a driver other than mssql, the edition is empty and no query runs.
    if (!db || db->Properties(QStringLiteral("driver")).Value.toString() != QLatin1String("mssql"))
        return {};
    const QVariant edition = db->Execute(QStringLiteral("SELECT cast(SERVERPROPERTY ('edition') as nvarchar) ")
                                             + QStringLiteral("+ ' '+ cast(SERVERPROPERTY('productversion') as nvarchar)+'('+")
                                             + QStringLiteral("cast(SERVERPROPERTY ('productlevel') as nvarchar) +')'"),
                                         1)
                                 .Value();
    // Runs whether or not the query worked, so the shared database object is left with no error.
    db->ClearError();
    return edition.toString();
}

QString frmAbout::ShortenPath(const QString& path, const QFontMetrics& metrics, int width)
{
    // Backslash is used as the separator when the path holds any; otherwise slash.
    const QChar separator = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    QStringList pieces = path.split(separator);
    // The width is tested before each step, from the second-last piece down to index 0. The last
    // piece is never touched, pieces of three characters or fewer stay whole, and the result can
    // still be wider than width. Example: "/opt/shell/bin/app" splits into empty, opt, shell, bin
    // and app; bin is kept and shell becomes "s..", giving "/opt/s../bin/app" whether or not that
    // then fits.
    for (qsizetype i = pieces.size() - 2; i >= 0 && metrics.horizontalAdvance(pieces.join(separator)) > width; --i) {
        if (pieces[i].size() > 3)
            pieces[i] = pieces[i].left(1) + QStringLiteral("..");
    }
    return pieces.join(separator);
}

bool frmAbout::ShowSystemInformation()
{
    const RegistryStore machine(RegistryRoot::LocalMachine, m_system.AppInfo().AppPath);
    const auto read = [&machine](const QString& key, const QString& name) {
        const std::optional<RegistryValue> value = machine.Value(key, name);
        return value ? value->data.toString() : QString();
    };
    QString tool = read(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    // The second registry value is a folder, so the executable name is appended. If both values
    // are missing, the program becomes just \MSINFO32.EXE, which then fails the file check below.
    if (tool.isEmpty())
        tool = read(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO")) + QStringLiteral("\\MSINFO32.EXE");
    // Forward slashes are used for QFileInfo and QProcess.
    const QString program = QString(tool).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A missing file and a failed start both show the unavailable notice and return false.
    if (!QFileInfo(program).isFile() || !QProcess::startDetached(program, {})) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), kUnavailable);
        return false;
    }
    return true;
}
