/*
 * Builds the frameless splash window shown during start-up. The window has a fixed size, is
 * centred on the primary screen and is deleted when it closes. Its texts come from AppSystem with
 * built-in defaults. A configured picture, a window opacity read from the configuration, and a
 * caption drawn as three stacked labels for a shadow are laid over a gradient painted in
 * paintEvent. The internal timer closes the window once it fires, after its owner sets the
 * interval and starts it.
 */
#include "frmSplash.h"

#include "platform/system/AppSystem.h"
#include "shell/common/bCommon.h"
#include "shell/config/clsConfig.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include <cmath>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

constexpr int kWidth = 458;
constexpr int kHeight = 289;

// Tries USER, then USERNAME, then (on Unix only) the account database for the current uid. If none
// of these gives a name, the result is empty and the splash shows only the prefix.
QString operatingSystemUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
#ifdef Q_OS_UNIX
    // Services and su shells often run without USER: the account database still knows the name.
    if (user.isEmpty()) {
        if (const passwd* account = getpwuid(getuid()))
            user = QString::fromLocal8Bit(account->pw_name);
    }
#endif
    return user;
}

// The background is transparent so the gradient painted by paintEvent shows behind each label.
QLabel* label(QWidget* parent, const QRect& geometry, const QString& color)
{
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return l;
}

}  // namespace

frmSplash::frmSplash(const clsConfig& config, AppSystem& system, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
{
    // Closing the window, whether by the timer or by the owner, also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    // When no primary screen is known, the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_timer.setInterval(300);
    m_timer.stop();
    // The timer stops before closing, so the timeout closes the window only once.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timer.stop();
        close();
    });

    m_picture = new QLabel(this);
    m_picture->setGeometry(kWidth - 150, 16, 134, 100);
    m_picture->setScaledContents(true);
    m_picture->hide();
    const QString pictureFile = bCommon::ExpandPath(config.Background_splash(), false);
    // The picture label stays hidden unless the configured path expands to an existing file.
    if (!pictureFile.isEmpty() && QFileInfo(pictureFile).isFile()) {
        m_picture->setPixmap(QPixmap(pictureFile));
        m_picture->show();
    }

    m_user = label(this, QRect(28, 190, 400, 20), QStringLiteral("#e8eef7"));
    m_user->setText(system.Text(QStringLiteral("main"), QStringLiteral("/splash/user"), QStringLiteral("使用权属于: ")) + operatingSystemUser());
    m_rights = label(this, QRect(28, 214, 400, 20), QStringLiteral("#e8eef7"));
    m_rights->setText(system.Text(QStringLiteral("main"), QStringLiteral("/splash/right"), QStringLiteral("版权所有:"))
                      + system.Text(QStringLiteral("main"), QStringLiteral("/main/copyright"), config.Subject()));
    m_version = label(this, QRect(28, 238, 400, 20), QStringLiteral("#e8eef7"));
    m_version->setText(system.Text(QStringLiteral("main"), QStringLiteral("/splash/version"), QStringLiteral("版本 "))
                       + QStringLiteral("%1.%2").arg(ORVEL_VERSION_MAJOR).arg(ORVEL_VERSION_MINOR));

    const QVariant alpha = config.XML().Value(QStringLiteral("//configuration/system/settings/splashalpha"));
    bool number = false;
    // Converted to a byte: an empty or non-numeric text, or one outside 0..255, is ignored.
    const double value = std::nearbyint(alpha.toString().trimmed().toDouble(&number));
    // For example, " 127.6 " rounds to 128 and is passed on, while "300" or "abc" leaves the
    // default opacity.
    if (number && value >= 0 && value <= 255)
        SetWindowAlpha(static_cast<int>(value));

    const QString caption = config.Caption();
    // The font size is chosen by the caption's character count. For example, a 10-character
    // caption gets 16.75 points in labels 31 pixels high (23 plus 8).
    const TitleSize size = TitleSizeFor(static_cast<int>(caption.size()));
    const QString colors[3] = {QStringLiteral("#1b2a41"), QStringLiteral("#1b2a41"), QStringLiteral("#ffffff")};
    const QPoint offsets[3] = {{2, 2}, {1, 1}, {0, 0}};
    // The labels are created in array order, so each later sibling sits on top. The two dark
    // copies, offset by 2 and 1 pixels, show as a shadow behind the white caption.
    for (int i = 0; i < 3; ++i) {
        m_titles[i] = label(this, QRect(QPoint(28, 120) + offsets[i], QSize(400, size.height + 8)), colors[i]);
        QFont font = m_titles[i]->font();
        font.setPointSizeF(size.points);
        font.setBold(true);
        m_titles[i]->setFont(font);
        m_titles[i]->setText(caption);
    }
    update();
}

// Lengths 0–8 get the largest size, 9–12 the next, 13–16 the next, and 17 or more the smallest.
frmSplash::TitleSize frmSplash::TitleSizeFor(int captionLength)
{
    if (captionLength < 9)
        return {21.75, 29};
    if (captionLength <= 12)
        return {16.75, 23};
    if (captionLength <= 16)
        return {14.75, 20};
    return {12.75, 18};
}

void frmSplash::SetWindowAlpha(int percentage)
{
    // Values above 100 count as 100. For example, 50 gives floor(0.5 × 255) = 127 and an opacity
    // of 127/255, and 100 gives full opacity.
    const int capped = std::min(percentage, 100);
    m_alpha = static_cast<int>(std::floor(capped / 100.0 * 255));
    setWindowOpacity(m_alpha / 255.0);
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x2d, 0x5b, 0x9a));
    background.setColorAt(1, QColor(0x14, 0x2f, 0x57));
    painter.fillRect(rect(), background);
    // Draws a 2-pixel rule across the window, 28 pixels in from each side, between the caption
    // area and the lines below it.
    painter.fillRect(QRect(28, 172, width() - 56, 2), QColor(0xf0, 0x8a, 0x24));
}
