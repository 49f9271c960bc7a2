#pragma once

#include "platform/database/BoundSql.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// The sections of today's work in the alert list, in the order shown: each a condition on cnote
// that an index narrows to the notes of the section (the work in hand, never the whole office).
namespace AlertSections {

// System settings: a note dispatched more than this many days ago and not arrived, and a signed
// receipt not back this many days after the sign-off, are listed.
inline const QString kTransitDaysKey = QStringLiteral("alerttransitdays");
inline const QString kReceiptDaysKey = QStringLiteral("alertreceiptdays");
inline constexpr int kDefaultTransitDays = 3;
inline constexpr int kDefaultReceiptDays = 7;

struct Section {
    QString caption;
    BoundSql condition;  // on cnote
    bool datedOnly = false;  // the condition holds for dated notes only: there are no undated ones to look for
};

// The days a setting holds; fallback when it is unset or not a whole number of 0 or more.
int Days(Database& db, const QString& key, int fallback);
// The notes due for dispatch today: 开单, dated today or earlier, and not before the setting
// journeysince when the office has it.
BoundSql ToDispatch(Database& db, const QDate& today);
// Today's sections, the settings read from db.
QList<Section> Today(Database& db, const QDate& today);

}  // namespace AlertSections
