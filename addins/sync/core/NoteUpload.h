#pragma once

#include "SyncReport.h"
#include "platform/database/ErrorInfo.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

class ColumnMap;
class Database;
struct TableRows;

// Copies the office's own notes with their goods lines to the central database, reading them a
// page at a time (memory stays bounded whatever the range). Notes imported from other offices
// are not sent. A new central note gets an id of the centre's own and the office's code as its
// origin; each note is written with its lines in one central transaction, so after a failure
// every central note has all its lines and running the upload again completes the range.
// A number the centre already holds: from this office (or of unknown origin) it is left as it
// is, unless the office's changes are to be sent (SetSendChanges); from another office it is
// refused and the run ends as failed, naming the numbers, after the other notes were written.
// Then the journey of the notes of the condition, own and received, goes (JourneyUpload).
class NoteUpload {
public:
    NoteUpload(Database& local, Database& central) : m_local(local), m_central(central) {}
    void SetProgress(SyncProgress progress) { m_steps.progress = std::move(progress); }
    void SetPageSize(int notes) { m_pageSize = notes; }
    // A note of this office that the centre holds is brought up to date when it differs.
    void SetSendChanges(bool send) { m_sendChanges = send; }

    // The notes of a consignment-date range.
    SyncReport Run(const QDate& from, const QDate& to);
    // The notes that condition (on cnote, with its bound values) selects.
    SyncReport Run(const QString& condition, const QVariantList& values);

private:
    struct Maps;
    // Writes one note and its lines in one central transaction; replace: the centre has it.
    bool upload(const QVariantList& note, const QList<QVariantList>& lines, const Maps& maps, bool replace);
    bool markUploaded();
    bool fail(Database& db);

    Database& m_local;
    Database& m_central;
    ProgressSteps m_steps;
    ErrorInfo m_error;
    QString m_office;
    int m_pageSize = 500;
    bool m_sendChanges = false;
};
