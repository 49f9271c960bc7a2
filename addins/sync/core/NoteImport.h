#pragma once

#include "SyncReport.h"
#include "platform/database/ErrorInfo.h"

#include "platform/changelog/ChangeLog.h"
#include "platform/database/BoundSql.h"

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
// The central notes are read a page at a time, in the centre's id order, each page with its
// lines; the office's own notes (those the centre has from this office) are not read.
// A note already present locally (same waybill number) keeps its id, its maker and the fields
// that stay the office's own (OfficeFields) unless the centre holds a real value, and takes
// every other field and the centre's goods lines when it has any; when that changes what the
// form shows (or the program, audit mark, state or origin), a change-log record (导入) tells the
// old and new values; a note the import would not change is not written. A new note takes an id as a station's save does (IdSequence), the note
// program, "01" and "填单" unless the centre holds real values, and the run's maker.
// The journey of every note of the range the office holds, its own included, follows in the same
// transaction (JourneyImport); a plain copy never writes the journey's columns.
class NoteImport {
public:
    static constexpr int kProgram = 650001;  // program of the notes the import creates

    NoteImport(Database& central, Database& local) : m_central(central), m_local(local) {}
    void SetProgress(SyncProgress progress) { m_steps.progress = std::move(progress); }
    // Notes read from the central database at a time.
    void SetPageSize(int notes) { m_pageSize = notes; }
    // Who the change-log records name; by default the maker given to Run, on this computer.
    void SetAuthor(const ChangeAuthor& author) { m_author = author; }

    // user and operationDate become the maker and making date of every new note.
    SyncReport Run(const QDate& from, const QDate& to, const QString& user, const QDate& operationDate);

private:
    struct Maker {
        QString user;
        QVariant date;  // bound in the office engine's form
    };
    // The central notes of the range that are not the office's own: condition and values.
    struct Range {
        QString condition;
        QVariantList values;
    };
    // Reads the page of notes from id *start on with their lines; *start moves past the page.
    bool readPage(const Range& range, QVariant* start, TableRows* notes, TableRows* lines);
    // Writes the page's notes; *written receives the numbers whose lines are to be replaced.
    bool importNotes(const TableRows& notes, const TableRows& lines, const ColumnMap& map, const Maker& maker, QSet<QString>* written);
    // One note as one side holds it: its row among notes and its goods lines (rows of lineTable).
    struct Side {
        const TableRows* notes;
        int row;
        const TableRows* lineTable;
        QList<QVariantList> lines;

        const QVariantList& Row() const;
        QVariant Field(const QString& name) const;
    };
    // Updates the office's note from the central one when that changes it, with its record.
    bool updateNote(const Side& central, const Side& local, const ColumnMap& map, bool* changed);
    bool insertNotes(const QList<QVariantList>& rows, const QStringList& fields, const ColumnMap& map, const Maker& maker);
    bool insertChunk(const QList<QVariantList>& rows, const QStringList& fields, const ColumnMap& map, const Maker& maker);
    ColumnValues newNote(const QVariantList& row, const QStringList& fields, qint64 id, const ColumnMap& map, const Maker& maker) const;
    // Replaces the local lines of the written numbers that have central lines with those;
    // *count: lines inserted.
    bool importLines(const TableRows& lines, const ColumnMap& map, const QSet<QString>& written, int* count);
    bool tryInsert(const BoundSql& insert);
    bool run(const QString& sql, const QVariantList& values = {});

    Database& m_central;
    Database& m_local;
    ErrorInfo m_error;
    ChangeAuthor m_author;
    int m_pageSize = 2000;
    ProgressSteps m_steps;
};
