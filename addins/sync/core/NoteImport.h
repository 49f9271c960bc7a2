#pragma once

#include "SyncReport.h"

#include "database/BoundSql.h"

#include <QDate>
#include <QString>
#include <QVariant>

class ColumnMap;
class Database;
struct TableRows;

// Copies the notes of a date range with their goods lines from the central database into the
// office database, in one local transaction: a failure leaves nothing of the run behind.
// A note already present locally (same waybill number) keeps its id and takes every other
// field; a new note takes a free id as a save does, so a note saved meanwhile on another
// station keeps its id. The lines of every imported note are replaced by the central ones.
class NoteImport {
public:
    static constexpr int kProgram = 650001;  // program of the notes the import creates

    NoteImport(Database& central, Database& local) : m_central(central), m_local(local) {}
    void SetProgress(SyncProgress progress) { m_steps.progress = std::move(progress); }

    // user and operationDate become the maker and making date of every imported note.
    SyncReport Run(const QDate& from, const QDate& to, const QString& user, const QDate& operationDate);

private:
    bool importNotes(const TableRows& notes, const ColumnMap& map, const QString& user, const QDate& operationDate);
    bool importLines(const TableRows& lines, const ColumnMap& map);
    // Inserts a new note under a free id, which *id receives.
    bool insertNote(const QVariantList& row, const ColumnMap& map, const QString& user, const QDate& operationDate, QVariant* id);
    // Runs one insert; on PostgreSQL inside a savepoint, so that its failure leaves the run's
    // transaction usable. False with the failure in m_error.
    bool tryInsert(const BoundSql& insert);
    bool run(const QString& sql, const QVariantList& values = {});

    Database& m_central;
    Database& m_local;
    QString m_error;
    qint64 m_nextId = 0;  // 0: read again
    ProgressSteps m_steps;
};
