#pragma once

#include "platform/PlatformExport.h"
#include "ErrorInfo.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class Database;

// Upgrades of an existing office database, one step per function. Each step lives in its own
// file under platform/upgrade/ and registers itself with ORVEL_SCHEMA_UPGRADE_STEP; steps run in
// the order of their names (begin a name with the date, "2026-12-12 ..."). A step must be
// idempotent, as it may meet a database that already has what it adds; once applied it is
// recorded by name in xt_schemaupgrade and never runs again on that office.
namespace SchemaUpgrade {

// Runs the statements of a step; false leaves the reason in the database's LastError.
using StepFunction = bool (*)(Database& db);
// Why the office's data does not allow the step yet (empty: it does); the step is then neither
// applied nor recorded, and is tried again at the next run.
using StepBlocker = QString (*)(Database& db);

struct Step {
    QString name;
    StepFunction apply;
    StepBlocker blocker = nullptr;
};

// Adds a step; returns true so that a step file can register from a static initialiser.
ORVEL_PLATFORM_EXPORT bool Register(const char* name, StepFunction apply, StepBlocker blocker = nullptr);
// Runs statements in order, stopping at the first that fails (its reason in LastError): the body
// of a step that only creates or drops objects.
ORVEL_PLATFORM_EXPORT bool RunStatements(Database& db, std::initializer_list<QString> statements);
// Every registered step, in order.
ORVEL_PLATFORM_EXPORT std::vector<Step> Steps();
// Applies the steps the office has not recorded, each with its record in one transaction that
// holds the write lock of xt_schemaupgrade, so that stations starting at the same time apply a
// step once: a step that another station recorded meanwhile is skipped, not an error.
// False with *error at the first failing step; the steps before it stay applied.
// *applied receives the names of the steps run now, *held the reasons of steps the data holds
// back (the caller shows or logs them; they do not fail the run).
ORVEL_PLATFORM_EXPORT bool Run(Database& db, QStringList* applied, QStringList* held, ErrorInfo* error);

}  // namespace SchemaUpgrade

#define ORVEL_SCHEMA_UPGRADE_STEP(name, function) \
    [[maybe_unused]] static const bool orvelSchemaUpgradeStep_##function = SchemaUpgrade::Register(name, function)
#define ORVEL_SCHEMA_UPGRADE_STEP_UNLESS(name, function, blocker) \
    [[maybe_unused]] static const bool orvelSchemaUpgradeStep_##function = SchemaUpgrade::Register(name, function, blocker)
