/*
 * Tracks how much of 小计 is not yet assigned to the payment boxes, shows it on a red label, lets F9
 * put it into one payment box, and rules on a mismatch at save time. Remainder is the one sum that
 * Update, Fill and ConfirmSave share. The constructor creates the label and installs the key
 * filter on the three editors. Without a system from Bind, every setting takes its default, so the
 * rule is Ask.
 */
#include "CnotePaymentSplit.h"

#include "CnoteFormView.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/DialogService.h"
#include "platform/grid/NumberText.h"
#include "platform/system/AppSystem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace CnoteFields;

namespace {

// The payment boxes, in the order they are subtracted from the subtotal.
constexpr int kPayments[] = {Cash, Owed, OnCollection};

bool isPayment(int box)
{
    return std::find(std::begin(kPayments), std::end(kPayments), box) != std::end(kPayments);
}

}  // namespace

CnotePaymentSplit::CnotePaymentSplit(CnoteFormView& view)
    : m_view(view), m_label(view.addLabel(QString(), {244, 323, 86, 18}))
{
    m_label->setObjectName(QStringLiteral("LabUnsplit"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setAutoFillBackground(true);
    m_label->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    m_label->hide();
    for (int box : kPayments)
        view.Box(box)->Editor()->installEventFilter(this);
}

std::optional<double> CnotePaymentSplit::Remainder() const
{
    // If any one amount can't be read, the result is nullopt rather than a partial sum. For
    // example, 小计 100 with payments 60, 30 and 0 gives 10, each step summed through
    // NumberText::Sum.
    std::optional<double> left = ReadAmount(m_view.Box(Subtotal)->Text());
    for (int box : kPayments) {
        const std::optional<double> paid = ReadAmount(m_view.Box(box)->Text());
        if (!left || !paid)
            return std::nullopt;
        left = NumberText::Sum(*left, -*paid);
    }
    return left;
}

void CnotePaymentSplit::Update()
{
    const std::optional<double> left = Remainder();
    // When no remainder can be worked out, the label's text is cleared; the label shows only a
    // remainder that exists and is not zero.
    m_label->setText(left ? QStringLiteral("未分配 ") + NumberText::Plain(*left) : QString());
    m_label->setVisible(left && *left != 0);
}

bool CnotePaymentSplit::Fill(int box)
{
    const std::optional<double> left = Remainder();
    kvTxt_S* target = m_view.Box(box);
    const std::optional<double> paid = ReadAmount(target->Text());
    // A box that is not a payment box, or is inactive, unreadable or has nothing left to take, is
    // left unchanged.
    if (!isPayment(box) || !target->Active() || !left || *left == 0 || !paid)
        return false;
    const double filled = NumberText::Sum(*paid, *left);
    // With a remainder of 10 and 现金 60 the box becomes 70. With a remainder of −80 it would become
    // −20, so the box is left as it is.
    if (filled < 0)
        return false;
    target->SetText(NumberText::Plain(filled));
    return true;
}

CnotePaymentSplit::Rule CnotePaymentSplit::ParseRule(const QString& text)
{
    // Matching ignores case and surrounding spaces. Empty or unknown text gives Ask, so asking is
    // the default.
    const QString rule = text.trimmed().toLower();
    if (rule == QLatin1String("refuse"))
        return Rule::Refuse;
    if (rule == QLatin1String("off"))
        return Rule::Off;
    return Rule::Ask;
}

QString CnotePaymentSplit::setting(const char* key, const QString& fallback) const
{
    const QString value = m_system ? m_system->SystemSetting(12, QString::fromLatin1(key)).Value : QString();
    // A blank value falls back, so an empty setting acts like a missing one.
    return value.trimmed().isEmpty() ? fallback : value;
}

bool CnotePaymentSplit::ConfirmSave() const
{
    const Rule rule = ParseRule(setting("paymentsplitrule", QString()));
    const std::optional<double> left = Remainder();
    // When the amounts can't be read, the save goes on without asking, just as it does for a zero
    // remainder or the Off rule.
    if (rule == Rule::Off || !left || *left == 0)
        return true;
    if (rule == Rule::Refuse) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："),
                                      setting("paymentsplitrefusal", QStringLiteral("付款方式合计与小计不符，不能保存！")));
        return false;
    }
    // Only an explicit Yes lets the save go on.
    return DialogService::Current().Show(DialogIcon::Question, QStringLiteral("提示："),
                                         setting("paymentsplitquestion", QStringLiteral("付款方式合计与小计不符，是否继续保存？")),
                                         DialogButtons::YesNo)
           == DialogAnswer::Yes;
}

bool CnotePaymentSplit::eventFilter(QObject* watched, QEvent* event)
{
    // F9 in a payment editor is consumed even when Fill declines, so the key never reaches the
    // editor. Other keys and other objects go to the base filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
        for (int box : kPayments) {
            if (m_view.Box(box)->Editor() != watched)
                continue;
            Fill(box);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
