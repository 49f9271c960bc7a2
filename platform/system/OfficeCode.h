#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QString>

class Database;

// The office's place in a network of offices that share one central database. Its code (letters
// and digits) starts every waybill number of the note program, so that numbers are unique in the
// network; an office without a code numbers as a single office does. The settings live in the
// office's system settings (xt_accinformation, system_code 'system').
namespace OfficeCode {

inline constexpr int kNoteProgram = 650001;
inline constexpr int kMaxLength = 10;  // the number column takes code, separator, date and counter

// True for 1 to kMaxLength ASCII letters and digits.
ORVEL_PLATFORM_EXPORT bool IsValid(const QString& code);
// The numbering prefix of a code: "BJ" gives "BJ-", no code gives none. The separator keeps
// "A1" + date apart from "A" + a date that begins with 1.
ORVEL_PLATFORM_EXPORT QString NumberPrefix(const QString& code);

// The office's code, empty when it has none. *ok false when the database failed.
ORVEL_PLATFORM_EXPORT QString Read(Database& db, bool* ok = nullptr);
// Sets the code and the note program's numbering prefix in one transaction. Refused with the
// reason in *error when the code is not valid or the office has uploaded notes already (its
// numbers are known to the centre under the old code).
ORVEL_PLATFORM_EXPORT bool Set(Database& db, const QString& code, ErrorInfo* error);

// A system setting by key; empty when absent.
ORVEL_PLATFORM_EXPORT QString Setting(Database& db, const QString& key, bool* ok = nullptr);
// Writes a system setting in the caller's transaction (or its own).
ORVEL_PLATFORM_EXPORT bool WriteSetting(Database& db, const QString& key, const QString& value, ErrorInfo* error);

// Keys of the settings the data exchange keeps.
inline const QString kCodeKey = QStringLiteral("officecode");
inline const QString kFirstUploadKey = QStringLiteral("syncfirstupload");  // time of the first note uploaded

}  // namespace OfficeCode
