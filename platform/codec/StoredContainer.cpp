/*
 * Writes the container bytes to a temporary file, flushed so that a fresh ZLibEngine reading it by
 * name sees them all, then unpacks it.
 */
#include "StoredContainer.h"

#include "ZResult.h"

#include <QTemporaryFile>

int UnpackStoredContainer(const QByteArray& container, const QString& folder, const ZUnpackOptions& options)
{
    QTemporaryFile packed;
    if (!packed.open() || packed.write(container) != container.size() || !packed.flush())
        return ZResult::FileError;
    return ZLibEngine().Decompress(packed.fileName(), folder, options);
}
