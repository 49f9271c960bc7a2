/*
 * Implements the shell's helpers as free functions of bCommon. The path functions build on one
 * another: ExpandMacros replaces macros, IsAbsolutePath decides whether InFolder keeps a name or
 * joins it to a folder, and FromProgramFolder, ExpandFromProgramFolder and ExpandPath combine the
 * two. The other functions stand alone and use Qt's file, screen and desktop services.
 */
#include "bCommon.h"

#include "platform/dialogs/DialogService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryFile>
#include <QWidget>

namespace {

QString withSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

QString bCommon::ExpandMacros(const QString& text)
{
    // Macros match in any letter case, but the rest keeps its case: this file system tells
    // case apart, and a lower-cased name would point at a file that does not exist.
    QString path = text;
    const QString year = QString::number(QDate::currentDate().year());
    path.replace(QLatin1String("%app.path%"), QCoreApplication::applicationDirPath(), Qt::CaseInsensitive);
    // %shortyear% is the last two digits of the current year.
    path.replace(QLatin1String("%shortyear%"), year.right(2), Qt::CaseInsensitive);
    path.replace(QLatin1String("%year%"), year, Qt::CaseInsensitive);
    return path;
}

bool bCommon::IsAbsolutePath(const QString& path)
{
    const QString trimmed = path.trimmed();
    // A ':' anywhere counts as a drive, so "a:b" is also absolute.
    return trimmed.contains(QLatin1Char(':')) || trimmed.startsWith(QLatin1String("\\\\")) || trimmed.startsWith(QLatin1Char('/'));
}

QString bCommon::InFolder(const QString& folder, const QString& path)
{
    const bool absolute = IsAbsolutePath(path);
    const QString base = withSlashes(absolute ? path.trimmed() : folder);
    // Network paths are detected before separators are merged, because merging would turn the
    // leading "//" into "/".
    const bool network = base.startsWith(QLatin1String("//"));
    QString result = absolute ? base : base + QLatin1Char('/') + withSlashes(path.trimmed());
    // Merged until none is left: "a////b" becomes "a/b".
    while (result.contains(QLatin1String("//")))
        result.replace(QLatin1String("//"), QLatin1String("/"));
    // The network prefix is rebuilt: "\\\\srv\\share" becomes "//srv/share" and then "/srv/share",
    // and is returned as "//srv/share".
    return network ? QLatin1Char('/') + result : result;
}

QString bCommon::FromProgramFolder(const QString& path)
{
    return InFolder(QCoreApplication::applicationDirPath(), path);
}

QString bCommon::ExpandFromProgramFolder(const QString& text)
{
    const QLatin1String macro("%app.path%");
    const QString trimmed = text.trimmed();
    // The part after a leading %app.path% (any case) loses its leading separators, so
    // "%APP.PATH%\\\\data" becomes "data" and is placed in the program folder.
    QString rest = trimmed.startsWith(macro, Qt::CaseInsensitive) ? trimmed.mid(macro.size()) : QString();
    while (rest.startsWith(QLatin1Char('\\')) || rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    // A text that is only the macro, or that has no macro, is expanded whole and then placed.
    return rest.isEmpty() ? FromProgramFolder(ExpandMacros(trimmed)) : FromProgramFolder(ExpandMacros(rest));
}

double bCommon::NumericValue(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    // One optional sign, then digits, then optionally "." and more digits: "-12.5kg" keeps
    // "-12.5".
    if (end < t.size() && (t.at(end) == QLatin1Char('+') || t.at(end) == QLatin1Char('-')))
        ++end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    if (end < t.size() && t.at(end) == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t.at(end).isDigit())
            ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    // A prefix that does not parse, such as "" or "+", gives 0.
    return ok ? value : 0.0;
}

QString bCommon::ExpandPath(const QString& text, bool keepRelative)
{
    const QString path = ExpandMacros(text.trimmed());
    if (path.isEmpty())
        return {};
    // Without keepRelative, the original text goes through ExpandFromProgramFolder, which trims it
    // and does its own expansion.
    return keepRelative ? path : ExpandFromProgramFolder(text);
}

bool bCommon::IsTrue(const QVariant& value)
{
    if (value.isNull())
        return false;
    // " False " and "0" are false, but "00" and "no" are true.
    const QString text = value.toString().trimmed().toLower();
    return !text.isEmpty() && text != QLatin1String("0") && text != QLatin1String("false");
}

bool bCommon::MakePath(const QString& path)
{
    const QString folder = withSlashes(path);
    // The result of mkpath is not checked. Success means the folder exists, so a folder that was
    // already there also gives true.
    QDir().mkpath(folder);
    return QFileInfo(folder).isDir();
}

QString bCommon::TempFileName(const QString& prefix)
{
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(prefix + QStringLiteral("XXXXXX.tmp")));
    // Auto-removal is off, so the file stays on disk when the QTemporaryFile object is destroyed
    // and only its name is returned. XXXXXX is replaced by unique characters.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

bool bCommon::SaveFieldToFile(const QString& fileName, const QVariant& field, bool overwrite)
{
    const QString target = withSlashes(fileName);
    // The existence check comes before anything is written, so without overwrite an existing file
    // is never touched.
    if (!overwrite && QFileInfo::exists(target))
        return false;
    const QByteArray bytes = field.typeId() == QMetaType::QByteArray ? field.toByteArray() : field.toString().toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QPixmap bCommon::CaptureWindow(QWidget* window, bool clientArea, int left, int top, int width, int height)
{
    if (!window || width <= 0 || height <= 0)
        return {};
    // Only a top-level window can be grabbed with its frame, from the screen at its frame position
    // offset by left and top.
    if (!clientArea && window->isWindow() && window->screen()) {
        // The whole window, frame included, as the screen shows it.
        const QRect frame = window->frameGeometry();
        // Window id 0 grabs from the screen itself, which is how the frame is included.
        const QPixmap shot = window->screen()->grabWindow(0, frame.x() + left, frame.y() + top, width, height);
        if (!shot.isNull())
            return shot;
    }
    // Used for the client area, or when the screen grab gives nothing. It renders the widget only,
    // without a frame.
    return window->grab(QRect(left, top, width, height));
}

QString bCommon::FileTitle(const QString& path, bool stripExtension)
{
    QString title = path;
    // Either separator counts. With none, a drive prefix is dropped: "C:x.txt" gives "x.txt".
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (slash >= 0)
        title = path.mid(slash + 1);
    else if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        title = path.mid(2);
    if (stripExtension) {
        // The first dot is used, so "b.tar.gz" becomes "b".
        const qsizetype dot = title.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            title.truncate(dot);
    }
    return title;
}

QString bCommon::ProgramVersion()
{
    return QStringLiteral("%1.%2.%3").arg(ORVEL_VERSION_MAJOR).arg(ORVEL_VERSION_MINOR).arg(ORVEL_VERSION_PATCH);
}

void bCommon::ShowMaximized(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

void bCommon::ShowHelp(const QString& helpFileName)
{
    // An unset help element expands to the program folder itself: that is no help file either.
    const QFileInfo help(helpFileName);
    // An empty name or a folder is reported as no help being set. An existing path that is not a
    // file gets the second message.
    if (helpFileName.trimmed().isEmpty() || help.isDir()) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示:"),
                                      QStringLiteral("无法显示帮助目录，该工程没有相关联的帮助。"));
        return;
    }
    if (!help.isFile()) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示:"),
                                      QStringLiteral("无法显示帮助目录，没有找到该工程相关联的帮助文件。"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
}
