#pragma once

#include "TrackedNote.h"

#include "platform/database/ErrorInfo.h"

#include <QSqlQuery>
#include <QString>

class Database;

// Reads tracked notes from the centre with two statements (the note with its goods totals, and
// its journal) that stay prepared on the connection from the first read on.
class NoteReader {
public:
    explicit NoteReader(Database& central);

    // The note of number; *found false when there is none. The same statements run whether or
    // not the number exists. False with the reason when the centre failed; the statements are
    // prepared afresh on the next read and hold the connection no more, so it may be reopened.
    bool Read(const QString& number, TrackedNote* note, bool* found, ErrorInfo* error);

private:
    bool prepare(ErrorInfo* error);
    bool failed(const QSqlQuery& query, ErrorInfo* error);

    Database& m_central;
    QSqlQuery m_note;
    QSqlQuery m_steps;
    bool m_prepared = false;
};
