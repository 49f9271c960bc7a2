/*
 * Of resolves the path and asks the platform what kind of volume holds it. On Linux, FromType
 * turns the statfs type number into a name, reading the mount table only for FUSE mounts, because
 * their number alone does not say where the files live. On Windows a remote drive gives one fixed
 * name, and other platforms always give empty.
 */
#include "NetworkFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#if defined(__linux__)
#include <sys/vfs.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace {

struct Kind {
    unsigned long type;
    const char* name;
};

// statfs f_type numbers of the file systems that reach another machine.
constexpr Kind kNetworkTypes[] = {
    {0x6969, "nfs"},         {0x517B, "smb"},  {0xFF534D42, "cifs"}, {0xFE534D42, "smb2"},
    {0x5346414F, "afs"},     {0x73757245, "coda"}, {0x564C, "ncp"},  {0x01021997, "9p"},
    {0x00C36400, "ceph"},    {0x47504653, "gpfs"},
};
// For this number FromType needs the mount's subtype, so Of reads /proc/self/mounts only then.
constexpr unsigned long kFuse = 0x65735546;
// FUSE file systems that keep the files on another machine.
const QStringList kNetworkFuse{QStringLiteral("sshfs"), QStringLiteral("rclone"), QStringLiteral("s3fs"),
                               QStringLiteral("curlftpfs"), QStringLiteral("glusterfs"), QStringLiteral("gcsfuse"),
                               QStringLiteral("davfs2"), QStringLiteral("smbnetfs")};

#if defined(__linux__)
// The type of the mount that holds path, from the longest mount point before it.
QString mountType(const QString& path)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    QString best;
    QString type;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        // Spaces in mount points are written as \040.
        const QString point = QString::fromLocal8Bit(fields[1]).replace(QStringLiteral("\\040"), QStringLiteral(" "));
        // Appending '/' keeps /mnt/a from holding /mnt/ab; a point that already ends in '/', such
        // as the root, is used as it is.
        const bool holds = path == point || path.startsWith(point.endsWith(u'/') ? point : point + u'/');
        // Using >= lets a later entry for the same point replace an earlier one.
        if (holds && point.size() >= best.size()) {
            best = point;
            type = QString::fromLocal8Bit(fields[2]);
        }
    }
    return type;
}
#endif

}  // namespace

QString NetworkFileSystem::FromType(unsigned long type, const QString& fuseType)
{
    for (const Kind& kind : kNetworkTypes) {
        if (kind.type == type)
            return QString::fromLatin1(kind.name);
    }
    if (type != kFuse)
        return {};
    // Takes the text after the first dot: "fuse.sshfs" gives "sshfs", and the full "fuse.sshfs" is
    // returned.
    const QString subtype = fuseType.section(u'.', 1);
    return kNetworkFuse.contains(subtype) ? fuseType : QString();
}

QString NetworkFileSystem::Of(const QString& path)
{
    // Resolves links so that statfs and the mount table see the real location; empty for a path
    // that does not exist.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
#if defined(__linux__)
    struct statfs info {};
    if (statfs(QFile::encodeName(canonical).constData(), &info) != 0)
        return {};
    // Going through unsigned int keeps only the low 32 bits, so a sign-extended number with its
    // top bit set still equals its table entry.
    const auto type = static_cast<unsigned long>(static_cast<unsigned int>(info.f_type));
    return FromType(type, type == kFuse ? mountType(canonical) : QString());
#elif defined(_WIN32)
    wchar_t root[MAX_PATH] = {};
    const std::wstring native = QFileInfo(canonical).absoluteFilePath().replace(u'/', u'\\').toStdWString();
    if (!GetVolumePathNameW(native.c_str(), root, MAX_PATH))
        return {};
    return GetDriveTypeW(root) == DRIVE_REMOTE ? QStringLiteral("network drive") : QString();
#else
    return {};
#endif
}
