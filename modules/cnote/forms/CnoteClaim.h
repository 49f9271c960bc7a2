#pragma once

#include <QString>

class Database;

// Every write of a stored note (change, delete, audit, unaudit) claims the note first, inside
// its transaction: the note's version moves on by one only while it is still the version the
// form loaded. The claim locks the note's row until the transaction ends, so the rest of the
// write reads and writes the note as claimed. A note another station changed or deleted since
// the form loaded it is not claimed, and the write is refused with nothing written.
namespace CnoteClaim {

enum class Outcome { Claimed, ChangedMeanwhile, Failed };

// Failed leaves the reason in the database's LastError.
Outcome Claim(Database& db, qint64 id, int version);
// Tells the operator that another station changed or deleted the note since it was loaded.
void Refuse();

}  // namespace CnoteClaim
