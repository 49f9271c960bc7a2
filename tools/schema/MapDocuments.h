#pragma once

#include "platform/database/ErrorInfo.h"

#include <QByteArray>
#include <QString>

class Database;

// The navigation map documents of xt_menuPilot (type 0), one per menu code, stored as they are
// or packed in a compression container that holds the one file the row names.
namespace MapDocuments {

struct Map {
    QString fileName;  // a plain file name
    QByteArray document;
};

// The document of code, unpacked when stored packed. False with a message in *error when the
// code has none or its container does not give the named file.
bool Read(Database& db, const QString& code, Map* out, ErrorInfo* error);
// Stores the document of code in place of the one it had, packed when compress. A file name
// that is not a plain name or a document that is not well-formed XML is refused.
bool Write(Database& db, const QString& code, const Map& map, bool compress, ErrorInfo* error);

}  // namespace MapDocuments
