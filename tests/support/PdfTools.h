#pragma once

#include "tests/support/QStringPrinter.h"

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
    return run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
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
