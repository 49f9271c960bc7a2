#pragma once

#include "SyncReport.h"

#include <QDate>
#include <QString>

class Database;

// The office's unattended exchange with the centre: uploads the notes changed since the last
// successful run (every own note the first time; a change is a change-log record other than an
// import's) and sends their changes, then imports the centre's notes of the last N days
// (system setting "syncdays", 7 when unset). Only a run that did both is remembered (settings
// "synclastlog": the last change-log record it covered, "synclastrun": when it ended).
class NightlySync {
public:
    inline static const QString kDaysKey = QStringLiteral("syncdays");
    inline static const QString kLastLogKey = QStringLiteral("synclastlog");
    inline static const QString kLastRunKey = QStringLiteral("synclastrun");
    static constexpr int kDefaultDays = 7;

    NightlySync(Database& local, Database& central) : m_local(local), m_central(central) {}

    struct Outcome {
        bool ok = false;
        QString error;
        SyncReport upload;
        SyncReport import;
    };
    // today: the last day imported; user: the maker of new notes and the change-log's author.
    Outcome Run(const QDate& today, const QString& user);

private:
    Database& m_local;
    Database& m_central;
};
