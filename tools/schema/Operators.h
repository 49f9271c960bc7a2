#pragma once

#include "platform/database/ErrorInfo.h"

#include <QString>

class Database;

// The first operator of a new office database, written with the standard data: unlogged, with
// a final password. Later changes go through OperatorAccounts.
namespace Operators {

// Adds an operator; with allRights every action of every program of xt_objects and xt_menu.
bool Add(Database& db, const QString& name, const QString& password, bool allRights, ErrorInfo* error);

}  // namespace Operators
