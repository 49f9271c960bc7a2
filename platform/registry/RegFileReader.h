#pragma once

#include "RegistryKeyPath.h"
#include "RegistryValue.h"
#include "platform/database/ErrorInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One change a registry export file asks for.
struct RegImportStep {
    enum class Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
    Kind kind = Kind::CreateKey;
    RegistryKeyPath key;
    QString name;  // "" is the key's default value
    RegistryValue value;
};

// Reads the text of a REGEDIT4 file into the changes it asks for, without touching any store.
//
// Strings and names may be quoted with the escapes \" and \\; a line is split at the first "="
// outside quotes. A quoted text that does not end where its closing quote is expected (files
// written without escapes) is read as before: every double quote is removed and the line is
// split at its first "=". The name @ without quotes is the default value. hex(1): and hex(2): are
// strings as UTF-16LE bytes (one terminating zero character dropped), hex: is binary, and
// hexadecimal data goes on over lines that end with "\". Lines that are empty, begin with ";" or
// hold no "=" are skipped.
// The whole text is refused, with a reason, when it is too large, not UTF-8 text, holds control
// characters (a carriage return other than at a line end too), a line that is too long, a value
// name that is too long, an unknown root, a key path with an empty, "." or ".." name, or a
// malformed binary or number value.
class RegFileReader {
public:
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxLineLength = 64 * 1024;
    // The longest value name, as in the system registry.
    static constexpr qsizetype kMaxNameLength = 16383;

    static bool Parse(const QByteArray& bytes, QList<RegImportStep>* steps, ErrorInfo* error);
};
