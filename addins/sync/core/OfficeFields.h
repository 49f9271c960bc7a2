#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

// The fields of a note that stay the office's own: a note the office already has keeps them on
// import unless the centre holds a real value, and the upload never sends them (but the signer).
namespace OfficeFields {

struct Kept {
    const char* column;
    const char* centralDefault;  // what the centre holds when nobody set the field; null: none
    QVariant (*newNote)();       // what a new note of the import takes without a real value
};

// Never sent with the note: the kept fields, the maker fields, the office's version of the note and
// its journey (NoteJourneySchema::NoteColumns; JourneyUpload sends the states on their own).
const QStringList& NotSent();
// The fields an import keeps: progid, smark, status, shr, shDate, and the signer (qianshou,
// qianID), which the upload sends.
std::span<const Kept> KeptOnImport();
// True when a central value of the field is a real one: present, not blank and not the
// centre's default.
bool IsReal(const Kept& field, const QVariant& value);

}  // namespace OfficeFields
