/*
 * Reads and writes registry keys and values through RegistryStore, which is built fresh for each
 * call from the key path's root and the program folder, and moves whole keys to and from REGEDIT4
 * text files. Each public call parses its path with RegistryKeyPath::Parse and answers false, -1
 * or the caller's default when the path is invalid or the key or value is missing. Binary values
 * cross the interface as space-separated hex text, converted by StrToBin and BinToStr. ExportToReg
 * and ImportFromReg return 1 or 0 and leave the reason for a 0 in m_error through failWith.
 */
#include "util/clsRegistryAccess.h"

#include "util/RegFileReader.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

// ReadString rejects a stored string longer than this in the local 8-bit encoding; it counts
// bytes, not characters.
constexpr qsizetype kMaxStringBytes = 255;
const QLatin1String kLineEnd("\r\n");

// "@" names a key's default value, which the store holds under an empty name; exportedName maps
// the empty name back to "@".
QString valueName(const QString& name)
{
    return name == QLatin1String("@") ? QString() : name;
}

// A text in double quotes with REGEDIT4's escapes.
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString exportedName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("@") : quoted(name);
}

// Binary bytes 0x0A and 0xFF give "hex:0A,FF"; the Dword 255 gives "dword:000000FF". Any other
// kind falls through to a quoted string.
QString exportedData(const RegistryValue& value)
{
    switch (value.kind) {
    case RegistryValueKind::Binary: {
        QStringList bytes;
        for (const char byte : value.data.toByteArray())
            bytes.append(QStringLiteral("%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper());
        return QStringLiteral("hex:") + bytes.join(QLatin1Char(','));
    }
    case RegistryValueKind::Dword:
        return QStringLiteral("dword:") + QStringLiteral("%1").arg(value.data.toUInt(), 8, 16, QLatin1Char('0')).toUpper();
    case RegistryValueKind::String: break;
    }
    return quoted(value.data.toString());
}

// A filter of -1 passes every kind; any other filter is compared with the kind's enum number.
bool matchesFilter(RegistryValueKind kind, int filter)
{
    return filter == -1 || int(kind) == filter;
}

}  // namespace

clsRegistryAccess::clsRegistryAccess(const QString& programFolder) : m_programFolder(programFolder) {}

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

// EnumKeys gives -1 for a missing key and 0 for a key without subkeys, so both answer false here.
bool clsRegistryAccess::HaveSubkey(const QString& path) const
{
    return EnumKeys(path, nullptr) > 0;
}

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
    // A missing key is created only while CreateKeyIfDoesntExists is set; otherwise the write
    // fails before touching the store.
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
    // The length check runs on the untrimmed text, so surrounding spaces count toward the limit. A
    // value of another kind also yields the default.
    if (!value || value->kind != RegistryValueKind::String || value->data.toString().toLocal8Bit().size() > kMaxStringBytes)
        return defaultText;
    // One trailing NUL left after trimming is dropped.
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

// Values whose kind fails kindFilter are skipped and not counted. Binary values are returned as
// BinToStr text, so two bytes 0x0A 0xB1 arrive as "0A B1". Names are trimmed, so they may differ
// from the stored ones.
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

// Appends one "[path]" block and then recurses depth-first into each subkey. Within a block,
// string values come first, then binary, then dword, each group in the store's name order. An
// empty default string is left out. Each block ends with a blank line. False as soon as any key in
// the tree is missing.
bool clsRegistryAccess::exportKey(const RegistryKeyPath& key, bool includeSubkeys, QByteArray* out,
                                  const std::function<void(const QString&)>& progress) const
{
    const RegistryStore source = store(key.root);
    if (!source.KeyExists(key.subKey))
        return false;
    if (progress)
        progress(key.FullPath());
    QString text = QLatin1Char('[') + key.FullPath() + QLatin1Char(']') + kLineEnd;
    const QStringList names = source.ValueNames(key.subKey);
    for (const RegistryValueKind kind : {RegistryValueKind::String, RegistryValueKind::Binary, RegistryValueKind::Dword}) {
        for (const QString& name : names) {
            const std::optional<RegistryValue> value = source.Value(key.subKey, name);
            if (!value || value->kind != kind)
                continue;
            if (name.isEmpty() && kind == RegistryValueKind::String && value->data.toString().isEmpty())
                continue;
            text += exportedName(name) + QLatin1Char('=') + exportedData(*value) + kLineEnd;
        }
    }
    out->append((text + kLineEnd).toUtf8());
    if (!includeSubkeys)
        return true;
    for (const QString& name : source.SubKeys(key.subKey)) {
        if (!exportKey(key.Child(name), true, out, progress))
            return false;
    }
    return true;
}

// Always 0, so the import and export can fail in a single return statement.
int clsRegistryAccess::failWith(const QString& reason)
{
    m_error = reason;
    return 0;
}

int clsRegistryAccess::ExportToReg(const QString& path, const QString& fileName, bool includeSubkeys,
                                   const std::function<void(const QString&)>& progress)
{
    // The whole text is built in memory before the file is created, so a missing key leaves no
    // file behind. NewOnly also refuses a file that appears after the exists check.
    m_error.clear();
    if (QFile::exists(fileName))
        return failWith(QStringLiteral("%1 exists already").arg(fileName));
    const RegistryKeyPath key = RegistryKeyPath::Parse(path);
    if (!key.valid)
        return failWith(QStringLiteral("not a key path: %1").arg(path));
    QByteArray text = (QStringLiteral("REGEDIT4") + kLineEnd + kLineEnd).toUtf8();
    if (!exportKey(key, includeSubkeys, &text, progress))
        return failWith(QStringLiteral("no such key: %1").arg(key.FullPath()));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failWith(QStringLiteral("cannot create %1: %2").arg(fileName, file.errorString()));
    // A short write or a failed flush removes the partial file before reporting.
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return failWith(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    }
    return 1;
}

int clsRegistryAccess::ImportFromReg(const QString& fileName)
{
    m_error.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    // Reading one byte past the limit lets RegFileReader see the excess if the file grows after
    // the size check.
    if (file.size() > RegFileReader::kMaxFileBytes)
        return failWith(QStringLiteral("%1 is larger than %2 bytes").arg(fileName).arg(RegFileReader::kMaxFileBytes));
    QList<RegImportStep> steps;
    QString reason;
    if (!RegFileReader::Parse(file.read(RegFileReader::kMaxFileBytes + 1), &steps, &reason))
        return failWith(QStringLiteral("%1: %2").arg(fileName, reason));
    // The flag stays set after the import returns, so later writeValue calls also create missing
    // keys.
    CreateKeyIfDoesntExists = true;

    // One store per root, each opened in a batch on first use. A failing step returns before any
    // CommitBatch. Commits then run in the map's root order, and the first failing commit stops
    // the loop.
    std::map<RegistryRoot, RegistryStore> stores;
    for (const RegImportStep& step : steps) {
        auto [it, added] = stores.try_emplace(step.key.root, store(step.key.root));
        RegistryStore& target = it->second;
        if (added && !target.BeginBatch())
            return failWith(target.LastError());
        const QString& key = step.key.subKey;
        bool ok = true;
        switch (step.kind) {
        case RegImportStep::Kind::CreateKey: ok = target.CreateKey(key); break;
        // Deleting a key or value that is already absent counts as success, so an import can be
        // repeated.
        case RegImportStep::Kind::DeleteKey: ok = !target.KeyExists(key) || target.DeleteKey(key); break;
        case RegImportStep::Kind::SetValue: ok = target.CreateKey(key) && target.SetValue(key, step.name, step.value); break;
        case RegImportStep::Kind::DeleteValue: ok = !target.Value(key, step.name) || target.DeleteValue(key, step.name); break;
        }
        if (!ok)
            return failWith(target.LastError());
    }
    for (auto& [root, target] : stores) {
        if (!target.CommitBatch())
            return failWith(target.LastError());
    }
    return 1;
}

// Each space-separated piece with an odd digit count gets a leading zero: "A 0b1" becomes "0A" and
// "00b1", giving the bytes 0x0A, 0x00, 0xB1.
QByteArray clsRegistryAccess::StrToBin(const QString& hexText)
{
    QByteArray bytes;
    for (const QString& piece : hexText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes.append(QByteArray::fromHex((piece.size() % 2 ? QLatin1Char('0') + piece : piece).toLatin1()));
    return bytes;
}

QString clsRegistryAccess::BinToStr(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Only hex digits and spaces pass, so text made only of spaces passes and StrToBin turns it into
// an empty binary value.
bool clsRegistryAccess::isBinValid(const QString& hexText)
{
    static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f ]+$"));
    return !hexText.isEmpty() && kHex.match(hexText).hasMatch();
}
