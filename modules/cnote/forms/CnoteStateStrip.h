#pragma once

#include "modules/cnote/journey/JourneyRules.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;

// The shown note's states in one read-only strip: the note's journey always, its receipt only
// with 签回单, its 代收货款 only when it has an amount to collect. Hidden while no stored note is
// shown.
class CnoteStateStrip : public QWidget {
    Q_OBJECT
public:
    explicit CnoteStateStrip(QWidget* parent = nullptr);

    void Show(const JourneyRules::NoteStates& note);
    void Clear();
    // The chains shown, as "运单状态：已签收", "回单：已回", "代收货款：已收".
    QStringList Shown() const;

private:
    std::array<QLabel*, 3> m_chips{};
};
