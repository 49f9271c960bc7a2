/*
 * Maps an output path to a root folder and resolves each stored entry name to a file path under
 * it. The constructor normalizes the path once, and target then uses it for every entry. target
 * splits the stored name, rejects ".." parts, and makes the folders on the way one at a time. Any
 * folder that already exists is checked with insideRoot against the canonical root, so a symbolic
 * link on the way cannot lead outside. The returned status tells the caller whether to write, skip
 * or stop.
 */
#include "ZOutputFolder.h"

#include "StoredName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ZOutputFolder::ZOutputFolder(const QString& outputPath)
{
    QString path = outputPath;
    path.replace(u'\\', u'/');
    // A drive prefix is dropped, so "D:\out" becomes "/out" after the backslashes were replaced
    // above.
    if (path.size() >= 2 && path.at(1) == u':')
        path = path.mid(2);
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    m_root = QDir::cleanPath(path);
    // cleanPath turns "" or "\" into "/"; the root is kept empty so that appending "/part" gives
    // "/part", not "//part".
    if (m_root == QStringLiteral("/"))
        m_root.clear();
}

ZOutputFolder::Target ZOutputFolder::target(const QString& storedName, bool usePaths,
                                            bool overwrite) const
{
    QStringList parts = StoredName::components(storedName);
    const QString bare = StoredName::bareName(storedName);
    if (bare.isEmpty() || bare == QStringLiteral(".") || parts.isEmpty())
        return {Status::Unsafe, {}};
    if (!usePaths)
        parts = QStringList{bare};
    for (const QString& part : parts) {
        if (part == QStringLiteral("..") || part.contains(QChar(u'\0')))
            return {Status::Unsafe, {}};
    }

    QString folder = m_root;
    if (!QDir().mkpath(folder.isEmpty() ? QStringLiteral("/") : folder))
        return {Status::Failed, {}};
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += u'/' + parts.at(i);
        const QFileInfo info(folder);
        // isSymLink is asked too, because exists follows links and is false for a dangling one.
        if (info.exists() || info.isSymLink()) {
            // An existing folder may be a link; its canonical path must still lie under the root.
            if (!insideRoot(folder))
                return {Status::Unsafe, {}};
            if (!info.isDir())
                return {Status::Failed, {}};
        } else if (!QDir().mkdir(folder)) {
            return {Status::Failed, {}};
        }
    }

    const QString path = folder + u'/' + parts.constLast();
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        if (!overwrite)
            return {Status::Skip, {}};
        // Only a link is removed; a plain existing file is returned for the caller to replace.
        if (info.isSymLink() && !QFile::remove(path))
            return {Status::Failed, {}};
    }
    return {Status::Ok, path};
}

bool ZOutputFolder::insideRoot(const QString& folder) const
{
    if (m_root.isEmpty())
        return true;
    const QString root = QFileInfo(m_root).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    // The "/" after root keeps "/out2" from passing for root "/out"; a root with no canonical path
    // fails every check.
    return !root.isEmpty() && (real == root || real.startsWith(root + u'/'));
}
