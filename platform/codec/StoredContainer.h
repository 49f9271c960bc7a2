#pragma once

#include "ZLibEngine.h"

#include <QByteArray>
#include <QString>

// A container kept in a database field (menu maps, menu icons) unpacked into folder through a
// temporary file. A ZResult code; FileError when the temporary file cannot be written.
int UnpackStoredContainer(const QByteArray& container, const QString& folder, const ZUnpackOptions& options = {});
