/*
 * Builds, from a font's character map, a table from code points in the radical and symbol blocks
 * to the ideograph drawn with the same glyph, and uses it to rewrite the targets of uncompressed
 * ToUnicode maps in a PDF. The constructor fills m_ideographs once. Repair finds each map object
 * referenced by /ToUnicode and hands its stream to repairMap, which edits four-digit hex targets
 * in place. RepairFile puts reading and rewriting a file around Repair.
 */
#include "PdfToUnicode.h"

#include <QFile>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Unified ideographs, and the code points below them that fonts draw with an ideograph's glyph
// (radicals, Kangxi radicals, ideographic symbols, strokes).
constexpr char16_t kIdeographFirst = 0x4E00;
constexpr char16_t kIdeographLast = 0x9FFF;
constexpr char16_t kSharedFirst = 0x2E80;
constexpr char16_t kSharedLast = 0x33FF;

// The counter is char32_t so that a last of 0xFFFF cannot wrap the loop. Both ranges used here lie
// outside the surrogate block, so each code point becomes exactly one QChar.
QString range(char16_t first, char16_t last)
{
    QString text;
    text.reserve(last - first + 1);
    for (char32_t c = first; c <= last; ++c)
        text.append(QChar(char16_t(c)));
    return text;
}

// The callers rely on the glyph indexes lining up with the text, position by position. A failed
// lookup yields an empty list, so the loops that use it do nothing.
QList<quint32> glyphs(const QRawFont& font, const QString& text)
{
    QList<quint32> result(text.size());
    int count = int(text.size());
    if (!font.glyphIndexesForChars(text.constData(), count, result.data(), &count))
        return {};
    result.resize(count);
    return result;
}

}  // namespace

PdfToUnicode::PdfToUnicode(const QRawFont& font)
{
    const QString ideographs = range(kIdeographFirst, kIdeographLast);
    QHash<quint32, char16_t> byGlyph;
    const QList<quint32> ideographGlyphs = glyphs(font, ideographs);
    // Walking upward and inserting only the first hit keeps the lowest ideograph for each glyph.
    // Glyph 0 means the font lacks the character, so it is skipped.
    for (qsizetype i = 0; i < ideographGlyphs.size(); ++i) {
        if (ideographGlyphs[i] != 0 && !byGlyph.contains(ideographGlyphs[i]))
            byGlyph.insert(ideographGlyphs[i], ideographs[i].unicode());
    }
    const QString shared = range(kSharedFirst, kSharedLast);
    const QList<quint32> sharedGlyphs = glyphs(font, shared);
    // A shared code point is mapped only when its glyph also belongs to an ideograph. Every other
    // code point stays out of the table, so Ideograph returns it unchanged.
    for (qsizetype i = 0; i < sharedGlyphs.size(); ++i) {
        const auto found = byGlyph.constFind(sharedGlyphs[i]);
        if (sharedGlyphs[i] != 0 && found != byGlyph.cend())
            m_ideographs.insert(shared[i].unicode(), *found);
    }
}

QByteArray PdfToUnicode::Repair(QByteArray pdf) const
{
    if (m_ideographs.isEmpty())
        return pdf;
    static const QRegularExpression reference(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    const QString text = QString::fromLatin1(pdf);
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        // The leading newline keeps object 12 from matching the header of object 112.
        const QByteArray object = '\n' + it.next().captured(1).toLatin1() + " 0 obj\n";
        const qsizetype start = pdf.indexOf(object);
        const qsizetype header = start < 0 ? -1 : pdf.indexOf("stream\n", start);
        // Any failed search leaves end at -1, so that map is skipped.
        const qsizetype end = header < 0 ? -1 : pdf.indexOf("endstream", header);
        // Compressed maps (a /Filter in the stream's dictionary) are left as they are.
        if (end > 0 && pdf.mid(start, header - start).indexOf("/Filter") < 0)
            repairMap(pdf, header, end);
    }
    return pdf;
}

// Rewrites the target codes of the bfchar and bfrange lines between begin and end: "<src> <dst>",
// "<first> <last> <dst>" and "<first> <last> [<dst> ...]". A range whose targets run on from its
// first target keeps it, as its next targets follow from it.
void PdfToUnicode::repairMap(QByteArray& pdf, qsizetype begin, qsizetype end) const
{
    int sources = 0;
    qsizetype line = begin;
    while (line < end) {
        const qsizetype next = std::min(end, pdf.indexOf('\n', line) < 0 ? end : pdf.indexOf('\n', line) + 1);
        const QByteArray content = pdf.mid(line, next - line).trimmed();
        // Headers carry a count before the keyword, as in "2 beginbfchar", hence endsWith. sources
        // is the number of leading tokens on a line that are source codes and are never rewritten.
        if (content.endsWith("beginbfchar"))
            sources = 1;
        else if (content.endsWith("beginbfrange"))
            sources = 2;
        else if (content.startsWith("end"))
            sources = 0;
        else if (sources > 0 && (sources == 1 || content.contains('['))) {
            int token = 0;
            for (qsizetype at = pdf.indexOf('<', line); at >= 0 && at < next; at = pdf.indexOf('<', at + 1)) {
                // Only tokens of exactly four hex digits are rewritten. In the bfchar line "<0012>
                // <2F70>", the first token is skipped and 2F70 is parsed. If Ideograph gives 793A,
                // those four digits are overwritten and the line keeps its length.
                if (token++ < sources || pdf.at(at + 5) != '>')
                    continue;
                bool ok = false;
                const char16_t code = char16_t(pdf.mid(at + 1, 4).toUShort(&ok, 16));
                const char16_t ideograph = ok ? Ideograph(code) : code;
                if (ideograph != code)
                    pdf.replace(at + 1, 4, QByteArray::number(ideograph, 16).toUpper().rightJustified(4, '0'));
            }
        }
        line = next;
    }
}

bool PdfToUnicode::RepairFile(const QString& fileName, ErrorInfo* error) const
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(error, in.errorString());
    const QByteArray original = in.readAll();
    in.close();
    const QByteArray repaired = Repair(original);
    if (repaired == original)
        return true;
    QSaveFile out(fileName);
    // QSaveFile writes a temporary file and renames it on commit, so a short write or a failed
    // commit leaves the old file as it was.
    if (out.open(QIODevice::WriteOnly) && out.write(repaired) == repaired.size() && out.commit())
        return true;
    return Fail(error, out.errorString());
}
