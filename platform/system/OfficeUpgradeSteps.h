#pragma once

#include "PlatformExport.h"

class Database;

// Upgrade steps of the change log and the rights per action (registered with SchemaUpgrade).
// Each does only what is missing, so it may meet an office that already has it.
namespace OfficeUpgradeSteps {

// Creates the change-log tables that are missing.
ORVEL_PLATFORM_EXPORT bool CreateChangeLog(Database& db);
// Operators who may open a program but hold no right of its actions yet were made before rights
// per action existed: they keep every action (2 to 8) they could do before.
ORVEL_PLATFORM_EXPORT bool GrantActionRights(Database& db);

}  // namespace OfficeUpgradeSteps
