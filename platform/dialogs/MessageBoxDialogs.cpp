/*
 * Shows each dialog request modally with Qt widgets and maps the answer back. The DialogIcon and
 * DialogButtons enums are translated into QMessageBox flags, and the clicked standard button is
 * translated into a DialogAnswer. Save-file, text and form questions open parented to the active
 * window. Each call blocks in exec or in a static Qt dialog until the operator closes it.
 */
#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon toIcon(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Critical: return QMessageBox::Critical;
    // None breaks out of the switch and ends in NoIcon below.
    case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toButtons(DialogButtons buttons)
{
    switch (buttons) {
    case DialogButtons::Ok: return QMessageBox::Ok;
    case DialogButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case DialogButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case DialogButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case DialogButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only for a value outside the enum, since every enumerator returns above; a single Ok
    // button is used then.
    return QMessageBox::Ok;
}

DialogAnswer toAnswer(int button)
{
    switch (button) {
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    case QMessageBox::Retry: return DialogAnswer::Retry;
    case QMessageBox::Abort: return DialogAnswer::Abort;
    case QMessageBox::Ignore: return DialogAnswer::Ignore;
    case QMessageBox::Ok: return DialogAnswer::Ok;
    // Cancel and any other exec result map to Cancel.
    default: return DialogAnswer::Cancel;
    }
}

}  // namespace

DialogAnswer MessageBoxDialogs::Ask(const DialogRequest& request)
{
    QMessageBox box(toIcon(request.icon), request.title, request.text, toButtons(request.buttons));
    return toAnswer(box.exec());
}

QString MessageBoxDialogs::AskSaveFile(const SaveFileRequest& request)
{
    // Qt separates name filters with two semicolons, so the list is joined with them; an empty
    // string comes back when the operator cancels.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, request.proposedPath,
                                        request.filters.join(QStringLiteral(";;")));
}

std::optional<QString> MessageBoxDialogs::AskText(const TextRequest& request)
{
    bool accepted = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt, QLineEdit::Normal, request.proposed, &accepted);
    // accepted tells a cancel apart from an empty line that was typed and confirmed.
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QStringList> MessageBoxDialogs::AskForm(const FormRequest& request)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    auto* form = new QFormLayout(&dialog);
    QList<QLineEdit*> edits;
    for (qsizetype i = 0; i < request.captions.size(); ++i) {
        // values.value(i) yields an empty string when there are fewer values than captions, so
        // each caption still gets a line edit; values beyond the captions are ignored.
        edits << new QLineEdit(request.values.value(i), &dialog);
        form->addRow(request.captions[i], edits.back());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // Ok and Cancel close the modal loop with Accepted and Rejected, which exec returns below.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog and its child edits live on the stack and are destroyed on return, so their texts
    // are read out before leaving, one per caption in caption order.
    QStringList values;
    for (const QLineEdit* edit : edits)
        values << edit->text();
    return values;
}
