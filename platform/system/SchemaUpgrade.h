#pragma once

#include "PlatformExport.h"

#include <QString>

#include <span>

class Database;

// Brings an office database made by an older init-db up to date. Every step is idempotent: it
// checks what is there and does only what is missing, so the list runs whenever the program
// opens an office and by orvel-admin upgrade-db.
namespace SchemaUpgrade {

struct Step {
    const char* name;
    bool (*run)(Database& db);  // false with the reason in the database's LastError
};

// The steps in the order they run.
ORVEL_PLATFORM_EXPORT std::span<const Step> Steps();
// Runs every step, each in its own transaction; false with the failing step and reason in *error.
ORVEL_PLATFORM_EXPORT bool Run(Database& db, QString* error);

// Creates the change-log tables that are missing.
ORVEL_PLATFORM_EXPORT bool CreateChangeLog(Database& db);
// Operators who may open a program but hold no right of its actions yet were made before rights
// per action existed: they keep every action (2 to 8) they could do before.
ORVEL_PLATFORM_EXPORT bool GrantActionRights(Database& db);

}  // namespace SchemaUpgrade
