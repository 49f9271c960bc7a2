#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QByteArray>
#include <QString>

// The key of a note's tracking address: the first 12 bytes of HMAC-SHA256 over the waybill
// number (UTF-8) under the network's tracking secret, written as 16 characters of base64url. Only
// who holds the secret can make the address of a number, so numbers cannot be walked through.
// The secret is 32 bytes written as 64 hex digits: in the key file of the tracking service and in
// each office's system setting "tracksecret" (xt_accinformation, system_code 'system'), beside
// "trackbaseurl", the address the tracking service is reached at.
namespace TrackKey {

inline constexpr int kSecretBytes = 32;
inline constexpr int kKeyBytes = 12;
inline constexpr int kKeyChars = 16;
inline const QString kBaseUrlSetting = QStringLiteral("trackbaseurl");
inline const QString kSecretSetting = QStringLiteral("tracksecret");

// A new random secret as hex.
ORVEL_PLATFORM_EXPORT QString NewSecret();
// The secret of 64 hex digits (surrounding blanks ignored); false with the reason otherwise.
ORVEL_PLATFORM_EXPORT bool ParseSecret(const QString& hex, QByteArray* secret, ErrorInfo* error);
// The key of number under secret.
ORVEL_PLATFORM_EXPORT QString ForNumber(const QByteArray& secret, const QString& number);
// True when key is the key of number. Takes the same time for any key of any length: the key is
// always computed and compared in full, in constant time.
ORVEL_PLATFORM_EXPORT bool Matches(const QByteArray& secret, const QString& number, const QString& key);
// base/t/<number, percent-encoded>?k=<key>; one slash between base and "t" however base ends.
ORVEL_PLATFORM_EXPORT QString Address(const QString& base, const QByteArray& secret, const QString& number);

// What an office prints: the address base and the secret of its settings. No base: no address
// (true, *secret empty). A base without a valid secret is an error, so that no address is printed
// that the service would refuse. A base must be an http or https address.
ORVEL_PLATFORM_EXPORT bool FromSettings(const QString& base, const QString& secretHex, QByteArray* secret, ErrorInfo* error);

}  // namespace TrackKey
