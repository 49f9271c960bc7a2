/*
 * Offers path-based registry calls on top of RegistryStore. Each call parses a text path with
 * RegistryKeyPath, opens the store of its root afresh and passes on the sub-key, with "@" mapped
 * to the default value's empty name. ExportToReg has exportKey turn a key, and optionally its
 * sub-keys, into REGEDIT4 text and writes it to a new file. ImportFromReg has RegFileReader turn a
 * file into steps, applies them in one batch per root, and then commits the roots one after
 * another, putting back the files already written when a later commit fails. m_error holds the
 * reason when export or import returns 0.
 */
#include "clsRegistryAccess.h"

#include "RegFileReader.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <QRegularExpression>

#include <map>
#include <optional>
#include <vector>

namespace {

// ReadString measures the string in the local 8-bit encoding and returns the default when it has
// more bytes than this.
constexpr qsizetype kMaxStringBytes = 255;
// Longest string value written in quotes, so that with its name (at most RegFileReader::kMaxNameLength
// characters, each escaped at most to two) it stays within a line the importer reads.
constexpr qsizetype kMaxQuotedLength = 15 * 1024;
// hexBytes starts a new line after each group of this many bytes.
constexpr qsizetype kHexBytesPerLine = 25;
const QLatin1String kLineEnd("\r\n");

// "@" is the callers' spelling of the default value. Every other name, "" included, passes through
// unchanged.
QString valueName(const QString& name)
{
    return name == QLatin1String("@") ? QString() : name;
}

// A text in double quotes with REGEDIT4's escapes.
QString quoted(QString text)
{
    // Backslashes are doubled first; if quotes were escaped first, the "\" put before each quote
    // would be doubled too. Example: a"b\c becomes "a\"b\\c".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Whether the quoted form carries the text unchanged: no control character but the tab (a line
// break would end the line), no unpaired surrogate (UTF-8 cannot carry it) and not longer than maxLength.
bool quotable(const QString& text, qsizetype maxLength)
{
    if (text.size() > maxLength)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Refuses control characters below 0x20 except the tab, DEL, and a low surrogate that
        // comes without a high one before it.
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F || c.isLowSurrogate())
            return false;
        // The ++i takes in the paired low surrogate, so the next pass does not see it alone.
        if (c.isHighSurrogate() && !(i + 1 < text.size() && text.at(++i).isLowSurrogate()))
            return false;
    }
    return true;
}

// The empty name of the default value is written as a bare @; every other name goes in quotes.
QString exportedName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("@") : quoted(name);
}

// Bytes as hexadecimal pairs separated by ",", continued on a new line after every 25 bytes.
QString hexBytes(const QByteArray& bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The break comes before bytes 25, 50 and so on: three bytes give "0A,FF,00", and with 26
        // bytes the 26th follows ",\", a line end and two spaces.
        if (i > 0)
            text += i % kHexBytesPerLine ? QStringLiteral(",") : QStringLiteral(",\\\r\n  ");
        text += QStringLiteral("%1").arg(uchar(bytes.at(i)), 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

// A string that quotes cannot carry, and the empty default value (which "@"="" would delete), are
// written as hex(1): its UTF-16LE characters and a terminating zero character.
QString exportedString(const QString& name, const QString& text)
{
    // Example: "AB" gives 2*2+2 = 6 bytes, 41 00 42 00 00 00, the last two left zero as the
    // terminator, and is written as hex(1):41,00,42,00,00,00.
    if (quotable(text, kMaxQuotedLength) && !(name.isEmpty() && text.isEmpty()))
        return quoted(text);
    QByteArray bytes(text.size() * 2 + 2, '\0');
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return QStringLiteral("hex(1):") + hexBytes(bytes);
}

QString exportedData(const QString& name, const RegistryValue& value)
{
    switch (value.kind) {
    case RegistryValueKind::Binary: return QStringLiteral("hex:") + hexBytes(value.data.toByteArray());
    case RegistryValueKind::Dword:
        // Always eight upper-case digits with leading zeros: 255 gives dword:000000FF.
        return QStringLiteral("dword:") + QStringLiteral("%1").arg(value.data.toUInt(), 8, 16, QLatin1Char('0')).toUpper();
    case RegistryValueKind::String: break;
    }
    return exportedString(name, value.data.toString());
}

// A store's file as it was before an import, put back when a later store cannot be written.
struct StoreFileBefore {
    QString fileName;
    std::optional<QByteArray> bytes;  // none: the file did not exist

    // An existing file that cannot be opened is recorded as empty content.
    static StoreFileBefore Read(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.exists())
            return {fileName, std::nullopt};
        return {fileName, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
    }
    // A file that did not exist before is removed; otherwise the old bytes go back through
    // QSaveFile, which commits only when everything was written. Restore reports no result.
    void Restore() const
    {
        if (!bytes) {
            QFile::remove(fileName);
            return;
        }
        QSaveFile file(fileName);
        if (file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size())
            file.commit();
    }
};

// -1 accepts every kind; any other filter is compared with the numbers of RegistryValueKind, for
// example 4 for Dword.
bool matchesFilter(RegistryValueKind kind, int filter)
{
    return filter == -1 || int(kind) == filter;
}

}  // namespace

clsRegistryAccess::clsRegistryAccess(const QString& programFolder) : m_programFolder(programFolder) {}

// A new RegistryStore on each call, so every call reads the file again and nothing is kept between
// calls.
RegistryStore clsRegistryAccess::store(RegistryRoot root) const
{
    return RegistryStore(root, m_programFolder);
}

bool clsRegistryAccess::CreateKey(const QString& path)
{
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    return key.valid && store(key.root).CreateKey(key.subKey);
}

bool clsRegistryAccess::KillKey(const QString& path)
{
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    return key.valid && store(key.root).DeleteKey(key.subKey);
}

bool clsRegistryAccess::KeyExists(const QString& path) const
{
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    return key.valid && store(key.root).KeyExists(key.subKey);
}

// EnumKeys returns -1 for a missing key, so this is false then too.
bool clsRegistryAccess::HaveSubkey(const QString& path) const
{
    return EnumKeys(path, nullptr) > 0;
}

// Returns -1 for a missing key or a bad path, otherwise the number of sub-keys; names is filled
// only in that case.
int clsRegistryAccess::EnumKeys(const QString& path, QStringList* names) const
{
    if (!KeyExists(path))
        return -1;
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    const QStringList keys = store(key.root).SubKeys(key.subKey);
    if (names)
        *names = keys;
    return int(keys.size());
}

bool clsRegistryAccess::writeValue(const QString& path, const QString& name, const RegistryValue& value)
{
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    if (!key.valid)
        return false;
    RegistryStore target = store(key.root);
    // A missing key is created only when CreateKeyIfDoesntExists is set; otherwise nothing is
    // written.
    if (!target.KeyExists(key.subKey) && !(CreateKeyIfDoesntExists && target.CreateKey(key.subKey)))
        return false;
    return target.SetValue(key.subKey, valueName(name), value);
}

std::optional<RegistryValue> clsRegistryAccess::readValue(const QString& path, const QString& name) const
{
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    return key.valid ? store(key.root).Value(key.subKey, valueName(name)) : std::nullopt;
}

bool clsRegistryAccess::WriteString(const QString& path, const QString& name, const QString& text)
{
    return writeValue(path, name, RegistryValue::String(text));
}

QString clsRegistryAccess::ReadString(const QString& path, const QString& name, const QString& defaultText) const
{
    const std::optional<RegistryValue> value = readValue(path, name);
    // A string whose local 8-bit form is longer than kMaxStringBytes counts as absent. The text
    // returned is trimmed and loses one trailing zero character.
    if (!value || value->kind != RegistryValueKind::String || value->data.toString().toLocal8Bit().size() > kMaxStringBytes)
        return defaultText;
    QString text = value->data.toString().trimmed();
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

bool clsRegistryAccess::WriteDword(const QString& path, const QString& name, quint32 number)
{
    return writeValue(path, name, RegistryValue::Dword(number));
}

quint32 clsRegistryAccess::ReadDword(const QString& path, const QString& name, quint32 defaultNumber) const
{
    const std::optional<RegistryValue> value = readValue(path, name);
    return value && value->kind == RegistryValueKind::Dword ? value->data.toUInt() : defaultNumber;
}

// The text must hold only hex digits and spaces, or nothing is written.
bool clsRegistryAccess::WriteBinary(const QString& path, const QString& name, const QString& hexText)
{
    return isBinValid(hexText) && writeValue(path, name, RegistryValue::Binary(StrToBin(hexText)));
}

QString clsRegistryAccess::ReadBinary(const QString& path, const QString& name, const QString& defaultText) const
{
    const std::optional<RegistryValue> value = readValue(path, name);
    return value && value->kind == RegistryValueKind::Binary ? BinToStr(value->data.toByteArray()) : defaultText;
}

bool clsRegistryAccess::KillValue(const QString& path, const QString& name)
{
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    return key.valid && store(key.root).DeleteValue(key.subKey, valueName(name));
}

bool clsRegistryAccess::ValueExists(const QString& path, const QString& name) const
{
    return readValue(path, name).has_value();
}

// Names are trimmed and binary data comes back as spaced hex text from BinToStr. Each value is
// read on its own, so the store file is read once per name.
int clsRegistryAccess::EnumValues(const QString& path, QStringList* names, QVariantList* values, int kindFilter) const
{
    if (!KeyExists(path))
        return -1;
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    const RegistryStore source = store(key.root);
    QStringList foundNames;
    QVariantList foundValues;
    for (const QString& name : source.ValueNames(key.subKey)) {
        const std::optional<RegistryValue> value = source.Value(key.subKey, name);
        if (!value || !matchesFilter(value->kind, kindFilter))
            continue;
        foundNames.append(name.trimmed());
        foundValues.append(value->kind == RegistryValueKind::Binary ? QVariant(BinToStr(value->data.toByteArray())) : value->data);
    }
    if (names)
        *names = foundNames;
    if (values)
        *values = foundValues;
    return int(foundNames.size());
}

// Writes the key's section and then, with includeSubkeys, each sub-key depth first in creation
// order. It stops at the first failure, and what was already appended stays in out.
bool clsRegistryAccess::exportKey(const RegistryKeyPath& key, bool includeSubkeys, QByteArray* out,
                                  const std::function<void(const QString&)>& progress, ErrorInfo* error) const
{
    const RegistryStore source = store(key.root);
    if (!source.KeyExists(key.subKey))
        return Fail(error, QStringLiteral("no such key: %1").arg(key.FullPath()));
    // Names have no other form than the quoted one: a name it cannot carry is not exported at all.
    if (!quotable(key.FullPath(), RegFileReader::kMaxLineLength - 2))
        return Fail(error, QStringLiteral("a key name REGEDIT4 cannot hold: %1").arg(key.FullPath()));
    if (progress)
        progress(key.FullPath());
    QString text = QLatin1Char('[') + key.FullPath() + QLatin1Char(']') + kLineEnd;
    const QStringList names = source.ValueNames(key.subKey);
    // Values are grouped by kind (strings, then binary, then dwords), each group in creation
    // order.
    for (const RegistryValueKind kind : {RegistryValueKind::String, RegistryValueKind::Binary, RegistryValueKind::Dword}) {
        for (const QString& name : names) {
            const std::optional<RegistryValue> value = source.Value(key.subKey, name);
            if (!value || value->kind != kind)
                continue;
            if (!quotable(name, RegFileReader::kMaxNameLength))
                return Fail(error, QStringLiteral("a value name REGEDIT4 cannot hold in %1").arg(key.FullPath()));
            text += exportedName(name) + QLatin1Char('=') + exportedData(name, *value) + kLineEnd;
        }
    }
    // The extra line end leaves a blank line after each section.
    out->append((text + kLineEnd).toUtf8());
    if (!includeSubkeys)
        return true;
    for (const QString& name : source.SubKeys(key.subKey)) {
        if (!exportKey(key.Child(name), true, out, progress, error))
            return false;
    }
    return true;
}

int clsRegistryAccess::failWith(const QString& reason)
{
    m_error.Message = reason;
    return 0;
}

// Refuses an existing file. The whole text is built in memory before any file is created, so a
// failed export leaves no file; NewOnly also refuses a file that appears in the meantime.
int clsRegistryAccess::ExportToReg(const QString& path, const QString& fileName, bool includeSubkeys,
                                   const std::function<void(const QString&)>& progress)
{
    m_error = {};
    if (QFile::exists(fileName))
        return failWith(QStringLiteral("%1 exists already").arg(fileName));
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    if (!key.valid)
        return failWith(QStringLiteral("not a key path: %1").arg(path));
    QByteArray text = (QStringLiteral("REGEDIT4") + kLineEnd + kLineEnd).toUtf8();
    ErrorInfo reason;
    if (!exportKey(key, includeSubkeys, &text, progress, &reason))
        return failWith(reason.Message);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failWith(QStringLiteral("cannot create %1: %2").arg(fileName, file.errorString()));
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return failWith(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    }
    return 1;
}

// Returns 1 on success and 0 with m_error set otherwise.
int clsRegistryAccess::ImportFromReg(const QString& fileName)
{
    m_error = {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    if (file.size() > RegFileReader::kMaxFileBytes)
        return failWith(QStringLiteral("%1 is larger than %2 bytes").arg(fileName).arg(RegFileReader::kMaxFileBytes));
    QList<RegImportStep> steps;
    ErrorInfo reason;
    // Reads at most one byte past the limit, so a file that grew after the size check still
    // reaches Parse too large.
    if (!RegFileReader::Parse(file.read(RegFileReader::kMaxFileBytes + 1), &steps, &reason))
        return failWith(QStringLiteral("%1: %2").arg(fileName, reason.Message));
    // Set on this object for the rest of its life, not only during the import.
    CreateKeyIfDoesntExists = true;

    std::map<RegistryRoot, RegistryStore> stores;
    for (const RegImportStep& step : steps) {
        // The first step for a root opens that root's batch. A failure there or in any later step
        // returns with no file written, because the unsaved batches in stores are dropped.
        auto [it, added] = stores.try_emplace(step.key.root, store(step.key.root));
        RegistryStore& target = it->second;
        if (added && !target.BeginBatch())
            return failWith(target.LastError().Message);
        const QString& key = step.key.subKey;
        bool ok = true;
        switch (step.kind) {
        case RegImportStep::Kind::CreateKey: ok = target.CreateKey(key); break;
        // Deleting a missing key or value counts as success. SetValue first creates its key,
        // together with any missing parent.
        case RegImportStep::Kind::DeleteKey: ok = !target.KeyExists(key) || target.DeleteKey(key); break;
        case RegImportStep::Kind::SetValue: ok = target.CreateKey(key) && target.SetValue(key, step.name, step.value); break;
        case RegImportStep::Kind::DeleteValue: ok = !target.Value(key, step.name) || target.DeleteValue(key, step.name); break;
        }
        if (!ok)
            return failWith(target.LastError().Message);
    }
    // std::map commits the roots in RegistryRoot order. Each file is read just before its commit;
    // when a commit fails, the files committed before it are restored and the roots after it stay
    // unwritten.
    std::vector<StoreFileBefore> written;
    for (auto& [root, target] : stores) {
        const StoreFileBefore before = StoreFileBefore::Read(target.FileName());
        if (!target.CommitBatch()) {
            for (const StoreFileBefore& store : written)
                store.Restore();
            return failWith(target.LastError().Message);
        }
        written.push_back(before);
    }
    return 1;
}

// Each piece between spaces is decoded on its own, and a piece of odd length gets a leading zero:
// "A BC 123" gives 0A BC 01 23.
QByteArray clsRegistryAccess::StrToBin(const QString& hexText)
{
    QByteArray bytes;
    for (const QString& piece : hexText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes.append(QByteArray::fromHex((piece.size() % 2 ? QLatin1Char('0') + piece : piece).toLatin1()));
    return bytes;
}

QString clsRegistryAccess::BinToStr(const QByteArray& bytes)
{
    // Upper-case pairs separated by single spaces, for example "0A BC", a form StrToBin reads
    // back.
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

bool clsRegistryAccess::isBinValid(const QString& hexText)
{
    // Empty text, or text with anything but hex digits and spaces, fails. Text of spaces only
    // passes and gives no bytes.
    static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f ]+$"));
    return !hexText.isEmpty() && kHex.match(hexText).hasMatch();
}
