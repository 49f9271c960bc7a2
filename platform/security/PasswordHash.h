#pragma once

#include "platform/PlatformExport.h"

#include <QString>

// Operator passwords are stored only as Argon2id hashes (libsodium's self-describing string form).
namespace PasswordHash {

// Empty text when hashing failed (out of memory).
ORVEL_PLATFORM_EXPORT QString Hash(const QString& password);
// Tests only: hash at libsodium's lowest cost from now on (true) or at the interactive cost again
// (false), so that fixtures adding many operators stay fast. Verify follows the cost in the hash.
ORVEL_PLATFORM_EXPORT void UseLowestCostForTests(bool lowest);
ORVEL_PLATFORM_EXPORT bool Verify(const QString& hash, const QString& password);
// Typed passwords are compared without their leading and trailing blanks, so a new password may
// not have any: the refusal text, empty when the new password is acceptable.
ORVEL_PLATFORM_EXPORT QString NewPasswordRefusal(const QString& newPassword);

}  // namespace PasswordHash
