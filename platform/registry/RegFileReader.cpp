/*
 * Parses the bytes of a REGEDIT4 file into import steps that create or delete keys and set or
 * delete values. decodeText first demands strict UTF-8 within kMaxFileBytes, drops a leading
 * byte-order mark and refuses control characters other than tab, CR and LF. Parse then checks the
 * header, every line's length and every carriage return before reading any step. It walks the
 * lines keeping the key last opened, and turns each value line into a step through splitValueLine
 * and readValue. *steps is written only when the whole file parses.
 */
#include "RegFileReader.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

// Data prefixes are matched case-insensitively. hex(1) and hex(2) have the same length, which
// readValue relies on when it cuts either one with kStringHexPrefix.size().
const QLatin1String kHexPrefix("hex:");
const QLatin1String kStringHexPrefix("hex(1):");
const QLatin1String kExpandHexPrefix("hex(2):");
const QLatin1String kDwordPrefix("dword:");

QString lineFailure(int line, const QString& what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// A text in double quotes starting at text[from], with \" and \\ as escapes. False when the
// closing quote is missing; *end is the index of the closing quote.
bool readQuoted(const QString& text, qsizetype from, QString* out, qsizetype* end)
{
    out->clear();
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()
            && (text.at(i + 1) == QLatin1Char('"') || text.at(i + 1) == QLatin1Char('\\'))) {
            out->append(text.at(++i));
        } else if (c == QLatin1Char('"')) {
            *end = i;
            return true;
        } else {
            out->append(c);
        }
    }
    return false;
}

QString withoutQuotes(QString text)
{
    return text.remove(QLatin1Char('"'));
}

// Splits a value line into name and data; false when the line holds no "=". *quotedName tells a
// name read in quotes, so that "@" in quotes is a value named "@", not the default value.
bool splitValueLine(const QString& line, QString* name, QString* data, bool* quotedName)
{
    QString text = line;
    *quotedName = false;
    if (line.startsWith(QLatin1Char('"'))) {
        qsizetype end = 0;
        // A quoted name counts only when its closing quote is followed, after spaces, by '='. The
        // data starts after the first '=' past that quote, so "a=b"="c" gives name a=b and data
        // "c". Otherwise every quote is stripped and the line splits at its first '='.
        if (readQuoted(line, 0, name, &end) && line.mid(end + 1).trimmed().startsWith(QLatin1Char('='))) {
            *data = line.mid(line.indexOf(QLatin1Char('='), end) + 1).trimmed();
            *quotedName = true;
            return true;
        }
        text = withoutQuotes(line);
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    *name = withoutQuotes(text.left(equals)).trimmed();
    *data = text.mid(equals + 1).trimmed();
    return true;
}

QString stringData(const QString& data)
{
    QString text;
    qsizetype end = 0;
    // Quotes act as delimiters only when the closing quote ends the data. For "x" y the quote is
    // at index 2, not 4, so all quotes are removed, giving x y.
    if (data.startsWith(QLatin1Char('"')) && readQuoted(data, 0, &text, &end) && end == data.size() - 1)
        return text;
    return withoutQuotes(data);
}

bool binaryData(const QString& digits, QByteArray* bytes)
{
    for (const QString& piece : digits.split(QLatin1Char(','))) {
        const QString byte = piece.trimmed();
        // Empty pieces are skipped, so a trailing comma is accepted. Each byte must be one or two
        // hex digits without a leading '+', and bytes are appended to whatever *bytes already
        // holds.
        if (byte.isEmpty())
            continue;
        bool ok = false;
        const uint value = byte.toUInt(&ok, 16);
        if (!ok || byte.size() > 2 || byte.startsWith(QLatin1Char('+')))
            return false;
        bytes->append(char(value));
    }
    return true;
}

bool dwordData(const QString& digits, quint32* number)
{
    const QString text = digits.trimmed();
    bool ok = false;
    *number = text.toUInt(&ok, 16);
    // Eight hex digits at most, so the number fits 32 bits. Empty text or text with a leading '+'
    // fails.
    return ok && !text.isEmpty() && text.size() <= 8 && !text.startsWith(QLatin1Char('+'));
}

// A string written as UTF-16LE bytes (hex(1), hex(2)); one terminating zero character is dropped.
bool hexStringData(const QString& digits, QString* text)
{
    QByteArray bytes;
    // An odd byte count fails. Byte pairs are read as little-endian UTF-16, so 41,00,42,00,00,00
    // gives "AB" once the single trailing zero character is dropped.
    if (!binaryData(digits, &bytes) || bytes.size() % 2)
        return false;
    text->resize(bytes.size() / 2);
    qFromLittleEndian<char16_t>(bytes.constData(), text->size(), text->data());
    if (text->endsWith(QChar(0)))
        text->chop(1);
    return true;
}

bool isHexData(const QString& data)
{
    return data.startsWith(kHexPrefix, Qt::CaseInsensitive) || data.startsWith(kStringHexPrefix, Qt::CaseInsensitive)
           || data.startsWith(kExpandHexPrefix, Qt::CaseInsensitive);
}

bool readValue(const QString& data, RegImportStep* step)
{
    if (data == QLatin1String("-")) {
        step->kind = RegImportStep::Kind::DeleteValue;
    } else if (data.startsWith(kStringHexPrefix, Qt::CaseInsensitive) || data.startsWith(kExpandHexPrefix, Qt::CaseInsensitive)) {
        QString text;
        // hex(1) and hex(2) both end up as a String value.
        if (!hexStringData(data.mid(kStringHexPrefix.size()), &text))
            return false;
        step->value = RegistryValue::String(text);
    } else if (data.startsWith(kHexPrefix, Qt::CaseInsensitive)) {
        QByteArray bytes;
        if (!binaryData(data.mid(kHexPrefix.size()), &bytes))
            return false;
        step->value = RegistryValue::Binary(bytes);
    } else if (data.startsWith(kDwordPrefix, Qt::CaseInsensitive)) {
        quint32 number = 0;
        if (!dwordData(data.mid(kDwordPrefix.size()), &number))
            return false;
        step->value = RegistryValue::Dword(number);
    } else {
        step->value = RegistryValue::String(stringData(data));
        // This relies on the caller having resolved step->name first, with an unquoted @ already
        // cleared. A default value with empty string data thus becomes a delete.
        if (step->name.isEmpty() && step->value.data.toString().isEmpty())
            step->kind = RegImportStep::Kind::DeleteValue;
    }
    return true;
}

bool decodeText(const QByteArray& bytes, QString* text, ErrorInfo* error)
{
    // The size is checked before decoding.
    if (bytes.size() > RegFileReader::kMaxFileBytes)
        return Fail(error, QStringLiteral("the file is larger than %1 bytes").arg(RegFileReader::kMaxFileBytes));
    // With the Stateless flag, the whole file is decoded in one call, and any invalid byte
    // sequence sets hasError.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder(bytes);
    if (decoder.hasError())
        return Fail(error, QStringLiteral("the file is not UTF-8 text"));
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    for (const QChar c : *text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return Fail(error, QStringLiteral("the file holds control characters"));
    }
    return true;
}

}  // namespace

bool RegFileReader::Parse(const QByteArray& bytes, QList<RegImportStep>* steps, ErrorInfo* error)
{
    QString text;
    if (!decodeText(bytes, &text, error))
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // split always returns at least one element, so first() exists, and an empty file fails this
    // check.
    if (lines.first().trimmed().toUpper() != QLatin1String("REGEDIT4"))
        return Fail(error, QStringLiteral("the first line is not REGEDIT4"));
    // The first pass checks the whole file, so a bad line anywhere rejects it before any step is
    // read. Reported line numbers are one-based.
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).size() > kMaxLineLength)
            return Fail(error, lineFailure(i + 1, QStringLiteral("longer than %1 characters").arg(kMaxLineLength)));
        // A carriage return belongs to the line end only.
        const qsizetype carriageReturn = lines.at(i).indexOf(QLatin1Char('\r'));
        if (carriageReturn >= 0 && carriageReturn < lines.at(i).size() - 1)
            return Fail(error, lineFailure(i + 1, QStringLiteral("a carriage return inside the line")));
    }
    QList<RegImportStep> read;
    std::optional<RegistryKeyPath> openKey;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return Fail(error, lineFailure(i + 1, QStringLiteral("a key without its closing \"]\"")));
            const QString path = line.mid(1, line.size() - 2).trimmed();
            const bool remove = path.startsWith(QLatin1Char('-'));
            const RegistryKeyPath key = RegistryKeyPath::Parse(remove ? path.mid(1) : path);
            // A deleted key must name a subkey, so a bare root cannot be removed.
            if (!key.valid || (remove && key.subKey.isEmpty()))
                return Fail(error, lineFailure(i + 1, QStringLiteral("an unknown root or a bad key path: %1").arg(path)));
            read.append({remove ? RegImportStep::Kind::DeleteKey : RegImportStep::Kind::CreateKey, key, {}, {}});
            // After a key deletion no key is open, so value lines up to the next key line are
            // ignored.
            openKey = remove ? std::nullopt : std::optional(key);
            continue;
        }
        // Value lines outside an open key, blank lines and ';' comments are skipped, and lines
        // without '=' are skipped below.
        if (!openKey || line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        RegImportStep step{RegImportStep::Kind::SetValue, *openKey, {}, {}};
        QString data;
        bool quotedName = false;
        if (!splitValueLine(line, &step.name, &data, &quotedName))
            continue;
        // An unquoted @ stands for the default value and is stored as an empty name. This must
        // happen before readValue, which treats an empty name specially.
        if (!quotedName && step.name == QLatin1String("@"))
            step.name.clear();
        if (step.name.size() > kMaxNameLength)
            return Fail(error, lineFailure(i + 1, QStringLiteral("a value name longer than %1 characters").arg(kMaxNameLength)));
        // Hexadecimal data may go on over lines that end with "\".
        while (isHexData(data) && data.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
            // The trailing backslash is removed and the next trimmed line appended. i advances, so
            // the outer loop resumes after the joined lines, and a failure reports the last line
            // joined. Joining stops at the end of the file.
            data.chop(1);
            data += lines.at(++i).trimmed();
        }
        if (!readValue(data, &step))
            return Fail(error, lineFailure(i + 1, QStringLiteral("a malformed binary or number value")));
        read.append(step);
    }
    *steps = read;
    return true;
}
