/*
 * Shows a note's three journey chains as coloured chips. Show paints every chip from the
 * JourneyRules state and shows the strip. Clear empties the chips and hides the strip. Shown reads
 * the tooltips of the visible chips back. Chip i in m_chips belongs to kChains[i].
 */
#include "CnoteStateStrip.h"

#include <QHBoxLayout>
#include <QLabel>

using JourneyRules::Chain;

namespace {

// Show pairs each index of m_chips with this array, so both must keep the same count and order.
constexpr Chain kChains[] = {Chain::Note, Chain::Receipt, Chain::Money};

// Caption in full (tooltip, Shown) and on the chip.
QString caption(Chain chain)
{
    // Only the note chain has its own caption here; the other chains use the JourneyRules caption.
    return chain == Chain::Note ? QStringLiteral("运单状态") : JourneyRules::Caption(chain);
}

QString chipPrefix(Chain chain)
{
    switch (chain) {
    // The note chip shows the bare state; the receipt and money chips put a prefix before it.
    case Chain::Note: return {};
    case Chain::Receipt: return QStringLiteral("回单");
    case Chain::Money: break;
    }
    return QStringLiteral("代收");
}

bool applies(Chain chain, const JourneyRules::NoteStates& note)
{
    switch (chain) {
    case Chain::Note: return true;
    // The receipt chip applies only to a note with a signed receipt, and the money chip only to a
    // note with goods money above zero.
    case Chain::Receipt: return note.signedReceipt;
    case Chain::Money: break;
    }
    return note.goodsMoney > 0;
}

// Colours: a void note red, a chain at its end green, a chain not moved grey, on the way blue.
QString colour(Chain chain, const QString& state)
{
    // The order of the checks matters. The void state is red even if it were also the initial
    // state. A state that is the starting point of any rule of the chain is still on the way
    // (blue), and anything else is at the end (green).
    if (state == QString::fromUtf8(JourneyRules::Of(JourneyRules::Step::Void).to))
        return QStringLiteral("#c62828");
    if (state == JourneyRules::Initial(chain))
        return QStringLiteral("#616161");
    for (const JourneyRules::Rule& rule : JourneyRules::All()) {
        if (rule.chain == chain && QString::fromUtf8(rule.from) == state)
            return QStringLiteral("#1565c0");
    }
    return QStringLiteral("#2e7d32");
}

}  // namespace

CnoteStateStrip::CnoteStateStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StateStrip"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(4);
    for (QLabel*& chip : m_chips) {
        chip = new QLabel(this);
        chip->setAlignment(Qt::AlignCenter);
        layout->addWidget(chip);
    }
    layout->addStretch();
    // A new strip starts empty and hidden.
    Clear();
}

void CnoteStateStrip::Show(const JourneyRules::NoteStates& note)
{
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        const Chain chain = kChains[i];
        const QString state = JourneyRules::StateOf(note, chain);
        QLabel* chip = m_chips[i];
        chip->setText(chipPrefix(chain) + state);
        chip->setToolTip(caption(chain) + QStringLiteral("：") + state);
        chip->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %1; border-radius: 3px; padding: 0 4px; }")
                                .arg(colour(chain, state)));
        // A chip that does not apply still gets its text and tooltip, but it is hidden.
        chip->setVisible(applies(chain, note));
    }
    show();
}

void CnoteStateStrip::Clear()
{
    for (QLabel* chip : m_chips)
        chip->clear();
    hide();
}

QStringList CnoteStateStrip::Shown() const
{
    QStringList shown;
    // A hidden strip gives an empty list. isHidden checks the explicit hide, so the result holds
    // even before the window is shown.
    if (isHidden())
        return shown;
    for (const QLabel* chip : m_chips) {
        if (!chip->isHidden())
            shown << chip->toolTip();
    }
    return shown;
}
