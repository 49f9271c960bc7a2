#pragma once

#include "platform/PlatformExport.h"

#include <QString>

// SQLite's write-ahead log needs shared memory between the processes on one machine, which a
// network file system does not give: an office file there is refused.
namespace NetworkFileSystem {

// The kind of network file system path lies on ("nfs", "cifs", "fuse.sshfs", ...); empty for
// a local one or when it cannot be told.
ORVEL_PLATFORM_EXPORT QString Of(const QString& path);
// The network file system a statfs type number names; fuseType is the mount's type as the
// mount table gives it ("fuse.sshfs"), looked at only for FUSE mounts.
ORVEL_PLATFORM_EXPORT QString FromType(unsigned long type, const QString& fuseType);

}  // namespace NetworkFileSystem
