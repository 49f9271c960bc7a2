#pragma once

#include <QObject>

#include <optional>

class AppSystem;
class CnoteFormView;
class QLabel;

// The payment split of a note: the part of 小计 not yet split over 现金, 欠款 and 提付 is shown
// in red beside 付款方式 while it is not zero, and F9 in one of those boxes adds it there. Saving
// a split that does not add up asks, refuses or passes as the office's system settings say:
// "paymentsplitrule" ask (the default) / refuse / off, with the texts "paymentsplitquestion" and
// "paymentsplitrefusal".
class CnotePaymentSplit : public QObject {
    Q_OBJECT
public:
    enum class Rule { Ask, Refuse, Off };

    explicit CnotePaymentSplit(CnoteFormView& view);

    void Bind(AppSystem* system) { m_system = system; }
    // 小计 − 现金 − 欠款 − 提付; nothing while one of them is no number.
    std::optional<double> Remainder() const;
    QLabel* Label() const { return m_label; }
    // Shows the remainder again; called when a fee or payment box changed.
    void Update();
    // Adds the remainder to the payment box; false when the box takes no payment, nothing is
    // left or the box would go below zero.
    bool Fill(int box);
    // Whether the save may go on, asking the operator when the rule says so.
    bool ConfirmSave() const;
    static Rule ParseRule(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString setting(const char* key, const QString& fallback) const;

    CnoteFormView& m_view;
    QLabel* m_label;
    AppSystem* m_system = nullptr;
};
