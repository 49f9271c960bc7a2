#pragma once

#include "SyncReport.h"

#include <QDate>
#include <QList>
#include <QVariant>

class ColumnMap;
class Database;

// Copies the office's notes of a date range with their goods lines to the central database.
// A note already present centrally (same waybill number) is skipped with its lines. Each note
// is written with its lines in one central transaction: after a failure every central note
// has all its lines, and running the upload again completes the range.
class NoteUpload {
public:
    NoteUpload(Database& local, Database& central) : m_local(local), m_central(central) {}
    void SetProgress(SyncProgress progress) { m_steps.progress = std::move(progress); }

    SyncReport Run(const QDate& from, const QDate& to);

private:
    // Writes one note and the given lines in one central transaction; false on failure.
    bool upload(const QVariantList& note, const QList<QVariantList>& lines, const ColumnMap& noteMap, const ColumnMap& lineMap);
    bool fail(Database& db);

    Database& m_local;
    Database& m_central;
    ProgressSteps m_steps;
    QString m_error;
};
