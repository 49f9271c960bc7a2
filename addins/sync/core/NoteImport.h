#pragma once

#include "SyncReport.h"

#include "database/BoundSql.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

class ColumnMap;
class ColumnValues;
class Database;
struct TableRows;

// Copies the notes of a date range with their goods lines from the central database into the
// office database, in one local transaction: a failure leaves nothing of the run behind.
// The central notes are read a page at a time, in id order, each page with its lines.
// A note already present locally (same waybill number) keeps its id and takes every other
// field; a new note takes a free id as a save does, so a note saved meanwhile on another
// station keeps its id. The lines of every imported note are replaced by the central ones.
// Central notes that share a waybill number stop the run: the office keeps one note a number.
class NoteImport {
public:
    static constexpr int kProgram = 650001;  // program of the notes the import creates

    NoteImport(Database& central, Database& local) : m_central(central), m_local(local) {}
    void SetProgress(SyncProgress progress) { m_steps.progress = std::move(progress); }
    // Notes read from the central database at a time.
    void SetPageSize(int notes) { m_pageSize = notes; }

    // user and operationDate become the maker and making date of every imported note.
    SyncReport Run(const QDate& from, const QDate& to, const QString& user, const QDate& operationDate);

private:
    // The maker fields of every imported note.
    struct Maker {
        QString user;
        QVariant date;  // bound in the office engine's form

        void Sign(ColumnValues& values) const;
    };
    // Reads the page of notes from id *start on with their lines; *start moves past the page.
    bool readPage(const QVariantList& range, QVariant* start, TableRows* notes, TableRows* lines);
    bool importNotes(const TableRows& notes, const ColumnMap& map, const Maker& maker);
    // Inserts new notes under free ids, several a statement; ids receives the id by number.
    bool insertNotes(const QList<QVariantList>& rows, int number, const ColumnMap& map, const Maker& maker,
                     QHash<QString, QVariant>* ids);
    // Inserts new notes under consecutive free ids from m_nextId on, in one statement.
    bool insertChunk(const QList<QVariantList>& rows, const ColumnMap& map, const Maker& maker);
    ColumnValues newNote(const QVariantList& row, qint64 id, const ColumnMap& map, const Maker& maker) const;
    // Replaces the local lines of the numbers met first in this page; *written: lines inserted.
    bool importLines(const TableRows& lines, const ColumnMap& map, int* written);
    // Runs one insert; on PostgreSQL inside a savepoint, so that its failure leaves the run's
    // transaction usable. False with the failure in m_error.
    bool tryInsert(const BoundSql& insert);
    bool run(const QString& sql, const QVariantList& values = {});

    Database& m_central;
    Database& m_local;
    QString m_error;
    qint64 m_nextId = 0;  // 0: read again
    QSet<QString> m_owners;  // numbers whose lines the run imported
    QSet<QString> m_numbers;  // numbers of the notes the run imported
    int m_pageSize = 2000;
    ProgressSteps m_steps;
};
