/*
 * Builds a line edit that masks its input, sets its mask character through the style sheet, and
 * has no context menu and no drop target.
 */
#include "PasswordBox.h"

#include <QLineEdit>

QLineEdit* MakePasswordBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    return box;
}
