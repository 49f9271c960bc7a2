#pragma once

#include "CnoteEntry.h"
#include "platform/changelog/ChangeLog.h"

#include <optional>

class AppSystem;
class Database;

// The change-log lines of a note: one per field whose shown text changed (title, old, new),
// in the order of the note's description, then one per goods line added, removed or changed.
namespace CnoteChangeLog {

// The lines between two states of a note; an empty entry stands for no note.
QList<ChangeLine> Lines(const CnoteEntry& before, const CnoteEntry& after);

// Writes the action on note id of program in the caller's transaction, with the lines between
// before and the note as stored now (none after a deletion). A change that altered nothing
// writes no record. False when the log could not be written: the caller rolls back.
bool Write(AppSystem& system, const QString& action, int program, qint64 id, const CnoteEntry& before);

}  // namespace CnoteChangeLog
