/*
 * Reads and writes the map document stored for a menu code in xt_menuPilot rows of type 0, either
 * as plain bytes or packed in a stored container. Read unpacks a packed document into a temporary
 * folder and reads it back by its stored file name. Write checks the name and the XML, packs the
 * document when asked, and replaces the code's row inside RunInTransaction.
 */
#include "MapDocuments.h"

#include "StandardMap.h"
#include "Transaction.h"

#include "platform/codec/StoredContainer.h"
#include "platform/codec/ZResult.h"
#include "platform/database/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

bool isPlainName(const QString& name)
{
    // Only a single file name passes: "map.xml" is accepted, while "..", "sub/map.xml", "a\b" or
    // "c:map" are refused, so the name always points directly inside the unpack folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

bool isWellFormed(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    bool element = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            element = true;
    }
    // An empty document has no element and fails, as does any parse error, even one found after
    // elements were read.
    return element && !reader.hasError();
}

bool unpack(const QByteArray& container, const QString& fileName, QByteArray* document, ErrorInfo* error)
{
    // The temporary folder, with everything unpacked into it, is removed when dir goes out of
    // scope.
    QTemporaryDir dir;
    if (!dir.isValid())
        return Fail(error, QStringLiteral("cannot make a temporary folder"));
    const QString folder = dir.filePath(QStringLiteral("out"));
    const int result = UnpackStoredContainer(container, folder);
    QFile file(QDir(folder).filePath(fileName));
    // A failed unpack and a missing file give the same message; the code part shows the unpack
    // result.
    if (result != ZResult::Ok || !file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("the stored container does not give %1 (code %2)").arg(fileName).arg(result));
    *document = file.readAll();
    return true;
}

}  // namespace

bool MapDocuments::Read(Database& db, const QString& code, Map* out, ErrorInfo* error)
{
    DbRecordset rs =
        db.Execute(QStringLiteral("select filename, iscompress, contents from xt_menuPilot where type=0 and menuCode=?"), {code}).Recordset();
    if (!db.LastError().IsEmpty())
        return Fail(error, db.TakeError().Message);
    if (rs.Eof())
        return Fail(error, QStringLiteral("no map is stored for menu code %1").arg(code));
    out->fileName = rs.Field(QStringLiteral("filename")).toString().trimmed();
    const QByteArray contents = rs.Field(QStringLiteral("contents")).toByteArray();
    // Only iscompress equal to 1 means packed; any other value returns the contents as stored.
    const bool packed = rs.Field(QStringLiteral("iscompress")).toInt() == 1;
    rs.Close();
    if (!packed) {
        out->document = contents;
        return true;
    }
    // The name is checked only for packed documents, where it selects the file to read from the
    // container.
    if (!isPlainName(out->fileName))
        return Fail(error, QStringLiteral("the stored file name \"%1\" is not a plain file name").arg(out->fileName));
    return unpack(contents, out->fileName, &out->document, error);
}

bool MapDocuments::Write(Database& db, const QString& code, const Map& map, bool compress, ErrorInfo* error)
{
    if (!isPlainName(map.fileName))
        return Fail(error, QStringLiteral("\"%1\" is not a plain file name").arg(map.fileName));
    if (!isWellFormed(map.document))
        return Fail(error, QStringLiteral("the map document is not well-formed XML"));
    const QByteArray contents = compress ? StandardMap::Container(map.document, map.fileName) : map.document;
    if (contents.isEmpty())
        return Fail(error, QStringLiteral("cannot pack the map document"));
    return RunInTransaction(
        db,
        [&](ErrorInfo*) {
            // Deleting first leaves at most one row per menu code, and && skips the insert when
            // the delete fails. filesize stores the unpacked document's size even when the
            // contents are packed.
            return db.Execute(QStringLiteral("delete from xt_menuPilot where type=0 and menuCode=?"), {code}).Run()
                   && db.Execute(QStringLiteral("insert into xt_menuPilot (menuCode, type, filename, iscompress, contents, filesize) "
                                                "values (?, 0, ?, ?, ?, ?)"),
                                 {code, map.fileName, compress ? 1 : 0, contents, int(map.document.size())})
                          .Run();
        },
        error);
}
