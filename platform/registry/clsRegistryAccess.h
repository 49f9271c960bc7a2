#pragma once

#include "RegistryKeyPath.h"
#include "platform/database/ErrorInfo.h"

#include <QByteArray>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The registry API of the shell and the add-ins on the file-backed registry store. Key paths
// are text ("HKCU\Software\Orvel", "HKEY_CLASSES_ROOT\CNOTE.CNOTE_S"); see RegistryKeyPath.
// Failures answer false, zero or the default; no operation throws. The value name "@" is the
// key's default value.
class clsRegistryAccess {
public:
    // programFolder: where the installation's stores live (default: the running program's folder).
    explicit clsRegistryAccess(const QString& programFolder = {});

    // Whether the write operations create a missing key first.
    bool CreateKeyIfDoesntExists = true;

    bool CreateKey(const QString& path);
    bool KillKey(const QString& path);
    bool KeyExists(const QString& path) const;
    bool HaveSubkey(const QString& path) const;
    // Count of sub-keys, -1 when the key does not exist.
    int EnumKeys(const QString& path, QStringList* names) const;

    bool WriteString(const QString& path, const QString& name, const QString& text);
    // The default when the key or value is missing, not a string, or longer than 255 bytes.
    QString ReadString(const QString& path, const QString& name, const QString& defaultText = {}) const;
    bool WriteDword(const QString& path, const QString& name, quint32 number);
    quint32 ReadDword(const QString& path, const QString& name, quint32 defaultNumber = 0) const;
    // hexText: bytes as hexadecimal digits separated by blanks ("00 1A FF").
    bool WriteBinary(const QString& path, const QString& name, const QString& hexText);
    QString ReadBinary(const QString& path, const QString& name, const QString& defaultText = {}) const;
    bool KillValue(const QString& path, const QString& name);
    bool ValueExists(const QString& path, const QString& name) const;
    // Values of kind 1 (string), 3 (binary, as hexadecimal text) or 4 (number), or all for -1.
    // Count of values kept; -1 when the key does not exist.
    int EnumValues(const QString& path, QStringList* names, QVariantList* values, int kindFilter = -1) const;

    // Writes the key (and its sub-keys, depth first) as a REGEDIT4 file from which every value
    // imports back unchanged: strings that quotes cannot carry are written as hex(1). 1 on
    // success; 0 when the file exists already (it is left untouched), the key is missing, a key
    // or value name holds a control character, or writing fails.
    int ExportToReg(const QString& path, const QString& fileName, bool includeSubkeys = true,
                    const std::function<void(const QString&)>& progress = {});
    // Applies a REGEDIT4 file. 1 on success; 0 with LastError set when the file cannot be read,
    // is refused (see RegFileReader) or a store cannot be written: then no store is changed (the
    // stores written before a failing one are put back as they were).
    int ImportFromReg(const QString& fileName);
    // The reason of the last failed export or import.
    const ErrorInfo& LastError() const { return m_error; }

    static QByteArray StrToBin(const QString& hexText);
    static QString BinToStr(const QByteArray& bytes);
    // Only hexadecimal digits and blanks, and not empty.
    static bool isBinValid(const QString& hexText);

private:
    RegistryStore store(RegistryRoot root) const;
    bool writeValue(const QString& path, const QString& name, const RegistryValue& value);
    std::optional<RegistryValue> readValue(const QString& path, const QString& name) const;
    bool exportKey(const RegistryKeyPath& key, bool includeSubkeys, QByteArray* out,
                   const std::function<void(const QString&)>& progress, ErrorInfo* error) const;
    int failWith(const QString& reason);

    QString m_programFolder;
    ErrorInfo m_error;
};
