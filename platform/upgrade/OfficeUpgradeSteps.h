#pragma once

#include "platform/PlatformExport.h"

#include <QString>

class Database;

// Upgrade steps of the office database (registered with SchemaUpgrade).
// Each does only what is missing, so it may meet an office that already has it.
namespace OfficeUpgradeSteps {

// Whether the table, or the table's column, is there (names as the engine keeps them: lower
// case on PostgreSQL).
ORVEL_PLATFORM_EXPORT bool TableExists(Database& db, const QString& table);
ORVEL_PLATFORM_EXPORT bool ColumnExists(Database& db, const QString& table, const QString& column);

// Creates the change-log tables that are missing.
ORVEL_PLATFORM_EXPORT bool CreateChangeLog(Database& db);
// Operators who may open a program but hold no right of its actions yet were made before rights
// per action existed: they keep every action (2 to 8) they could do before; with everyAction
// they get the journey's actions (9 to 16) as well.
ORVEL_PLATFORM_EXPORT bool GrantActionRights(Database& db, bool everyAction);
// Adds xt_user.mustchange: the operator changes the password at the next login (0 for everyone).
ORVEL_PLATFORM_EXPORT bool AddPasswordChangeFlag(Database& db);
// Adds cnote.version (0 for every note).
ORVEL_PLATFORM_EXPORT bool AddNoteVersion(Database& db);
// Adds cnote.office: the code of the office a note imported from the centre came from (empty
// for the office's own notes).
ORVEL_PLATFORM_EXPORT bool AddNoteOrigin(Database& db);
// On PostgreSQL the sequence of new note ids (IdSequence), after the ids already stored.
ORVEL_PLATFORM_EXPORT bool CreateNoteIdSequence(Database& db);

}  // namespace OfficeUpgradeSteps
