#pragma once

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Reads PDF files back with poppler-utils and zbar-tools, which share no code with the printing.
namespace PdfTools {

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext reads some CJK glyphs of the embedded fonts as the radicals of the same shape: the
// Kangxi radicals (U+2F00 to U+2FDF, normalised to their ideographs) and a few simplified forms
// of the radicals supplement, mapped here.
inline QString ideographs(const QString& text)
{
    const std::pair<char16_t, char16_t> supplement[] = {{0x2EDA, u'页'}, {0x2EC5, u'见'}, {0x2EE0, u'饣'}, {0x2EA0, u'民'}};
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= 0x2F00 && c.unicode() <= 0x2FDF) {
            result += QString(c).normalized(QString::NormalizationForm_KC);
            continue;
        }
        for (const auto& [radical, ideograph] : supplement) {
            if (c.unicode() == radical)
                c = QChar(ideograph);
        }
        result += c;
    }
    return result;
}

// The text without spaces: pdftotext puts spaces where it sees gaps, not where the text had them.
inline QString Compact(const QString& text)
{
    return QString(text).remove(QLatin1Char(' '));
}

// The text of one page (from 1), or of every page with page 0; pages end with a form feed.
inline QString Text(const QString& pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return ideographs(run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-")));
}

inline int Pages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The barcodes zbarimg finds on the first page rendered at 300 dpi, one text per symbol.
inline QStringList Barcodes(const QString& pdf)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-png"), pdf, image});
    return run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), image + QStringLiteral(".png")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace PdfTools

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
