#pragma once

#include "platform/contracts/PvData.h"
#include "platform/database/BoundSql.h"

class Database;

// The condition Find and Filter build from the host's search definition: for each line whose
// value is not blank, "column comparison ?" joined with " and ", the value bound. A "like" looks
// for the value anywhere ("%value%"); a date column takes a typed date as a date of the engine,
// any other column the value as text. The operator's value never becomes SQL text.
namespace CnoteSearch {

BoundSql BuildCondition(const PvData& definition, PvData::Slot slot, const Database& db);

}  // namespace CnoteSearch
