/*
 * Covers a window while it is locked. Lock blends the given capture over the veil colour into a
 * cached pixmap, shows the overlay above the window and centres a password dialog on it. The
 * dialog only emits unlockRequested (Enter in the password box or the return button) and
 * exitRequested; checking the password and calling Unlock are left to whoever connects to them.
 * Event filters keep the overlay sized to the window while locked and let the dialog be dragged
 * with the left button.
 */
#include "LockOverlay.h"

#include "ImageButton.h"
#include "platform/Twips.h"
#include "shell/common/PasswordBox.h"
#include "shell/common/WorkbenchArt.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kVeilOffset = 30;  // twips: the veil starts above and left of the window's corner

}  // namespace

// The capture label is parented to the window, not the overlay; it is hidden here and Lock only
// fills it.
LockOverlay::LockOverlay(QWidget* window) : QWidget(window), m_window(window), m_capture(new QLabel(window))
{
    setObjectName(QStringLiteral("pic0"));
    m_capture->setObjectName(QStringLiteral("pic2"));
    m_capture->hide();
    m_dialog = buildDialog();
    m_dialog->installEventFilter(this);
    // This filter stays installed for the overlay's lifetime but acts only while IsLocked holds.
    window->installEventFilter(this);
    hide();
}

QWidget* LockOverlay::buildDialog()
{
    auto* dialog = new QWidget(this);
    dialog->setObjectName(QStringLiteral("pic1"));
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(QStringLiteral(
        "#pic1 { background: #ffffff; border-radius: 10px; }"
        "#pic1 QLabel { color: #26323f; }"
        "#txtPassword { border: 1px solid #c5cfdb; border-radius: 4px; padding: 5px 8px; }"
        "#txtPassword:focus { border-color: #1a56c4; }"
        "#pic1 QToolButton { border: 1px solid #c5cfdb; border-radius: 4px; padding: 5px 14px; }"
        "#pic1 QToolButton:hover { background: #eef3fb; }"));
    auto* shadow = new QGraphicsDropShadowEffect(dialog);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 110));
    dialog->setGraphicsEffect(shadow);

    m_picture = new QLabel(dialog);
    m_picture->setFixedSize(72, 72);
    m_picture->setScaledContents(true);
    m_picture->setPixmap(WorkbenchArt::LockPicture(144));
    auto* prompt = new QLabel(QStringLiteral("请录入登录密码:"), dialog);
    m_password = MakePasswordBox(dialog, QStringLiteral("txtPassword"));
    m_return = MakeImageButton(dialog, 3, QStringLiteral(" 返回系统"), WorkbenchArt::Glyph::Unlock, QColor(0x1a, 0x56, 0xc4));
    m_exit = MakeImageButton(dialog, 4, QStringLiteral(" 退出系统"), WorkbenchArt::Glyph::Exit, QColor(0xc6, 0x28, 0x28));
    // These two buttons show their bordered frame at rest instead of only on hover.
    m_return->setAutoRaise(false);
    m_exit->setAutoRaise(false);
    connect(m_password, &QLineEdit::returnPressed, this, &LockOverlay::unlockRequested);
    connect(m_return, &QToolButton::clicked, this, &LockOverlay::unlockRequested);
    connect(m_exit, &QToolButton::clicked, this, &LockOverlay::exitRequested);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(8);
    fields->addWidget(prompt);
    fields->addWidget(m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_return);
    buttons->addWidget(m_exit);
    fields->addLayout(buttons);
    auto* layout = new QHBoxLayout(dialog);
    layout->setContentsMargins(22, 20, 22, 18);
    layout->setSpacing(18);
    layout->addWidget(m_picture, 0, Qt::AlignTop);
    layout->addLayout(fields, 1);
    dialog->setFixedSize(420, 150);
    return dialog;
}

void LockOverlay::SetDialogPicture(const QPixmap& picture)
{
    m_picture->setPixmap(picture);
}

void LockOverlay::coverWindow()
{
    // At 96 dpi, where 15 twips make a pixel, the offset is 2: the overlay starts at (-2,-2) and
    // is 2 pixels wider and taller, so it still ends at the window's right and bottom edges.
    const int offset = Twips::ToPixels(kVeilOffset);
    setGeometry(-offset, -offset, m_window->width() + offset, m_window->height() + offset);
}

void LockOverlay::Lock(const QPixmap& capture)
{
    m_capture->setGeometry(m_window->rect());
    m_capture->setPixmap(capture);
    // coverWindow runs before the veil is allocated, so size() is already the new overlay size.
    coverWindow();
    m_veil = QPixmap(size());
    m_veil.fill(VeilColor());
    // A null capture leaves the plain veil colour; kBlendOpacity is on a 0–255 scale and the
    // capture is stretched to the veil's size.
    if (!capture.isNull()) {
        QPainter painter(&m_veil);
        painter.setOpacity(kBlendOpacity / 255.0);
        painter.drawPixmap(m_veil.rect(), capture);
    }
    show();
    raise();
    // Centred on the overlay, not the window, so it sits half the offset up and left of the
    // window's centre.
    m_dialog->move((width() - m_dialog->width()) / 2, (height() - m_dialog->height()) / 2);
    m_dialog->show();
    m_dialog->raise();
    m_password->setFocus();
}

void LockOverlay::Unlock()
{
    // Dropping both pixmaps makes paintEvent fall back to the solid veil colour.
    m_capture->setPixmap(QPixmap());
    m_veil = QPixmap();
    m_dialog->hide();
    hide();
}

void LockOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_veil.isNull())
        painter.fillRect(rect(), VeilColor());
    else
        painter.drawPixmap(rect(), m_veil);
}

bool LockOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // A resize while locked re-covers the window but does not rebuild the veil; paintEvent
    // stretches the cached one to the new rect.
    if (watched == m_window && event->type() == QEvent::Resize && IsLocked()) {
        coverWindow();
    } else if (watched == m_dialog) {
        // The cast is read only in the three mouse cases below.
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                m_dragOrigin = mouse->globalPosition().toPoint();
            }
            break;
        case QEvent::MouseMove:
            // Moves by the global delta since the last event; local coordinates would shift as the
            // dialog moves under the cursor.
            if (m_dragging && (mouse->buttons() & Qt::LeftButton)) {
                const QPoint now = mouse->globalPosition().toPoint();
                m_dialog->move(m_dialog->pos() + now - m_dragOrigin);
                m_dragOrigin = now;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton)
                m_dragging = false;
            break;
        default:
            break;
        }
    }
    // No event is consumed; the window and dialog still receive everything.
    return QWidget::eventFilter(watched, event);
}
