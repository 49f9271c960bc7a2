#pragma once

#include "platform/PlatformExport.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// Who made a change, and at which computer.
struct ChangeAuthor {
    QString userId;
    QString userName;
    QString station;
};

// One changed field of a document: its caption and the values as the operator saw them.
struct ChangeLine {
    QString caption;
    QString oldValue;
    QString newValue;

    bool operator==(const ChangeLine&) const = default;
};

// One action on a document: what was done to which document, with the changed fields.
struct ChangeRecord {
    QString action;          // 新增, 修改, 删除, 审核, 弃审, ...
    int program = 0;         // the program the document belongs to
    qint64 documentId = 0;
    QString documentNumber;
    QList<ChangeLine> lines;
};

// A record as it was written, with who wrote it, where and when.
struct ChangeEntry {
    qint64 logId = 0;
    QString action;
    QString documentNumber;
    QString userName;
    QString station;
    QString time;  // yyyy-MM-dd hh:mm:ss
    QList<ChangeLine> lines;
};

// The append-only change log of the office database.
namespace ChangeLog {

// The action texts the program writes.
inline const QString kNew = QStringLiteral("新增");
inline const QString kChange = QStringLiteral("修改");
inline const QString kDelete = QStringLiteral("删除");
inline const QString kCheck = QStringLiteral("审核");
inline const QString kUnCheck = QStringLiteral("弃审");
inline const QString kImport = QStringLiteral("导入");  // a note overwritten from the central database

// Writes the record in the caller's transaction, as who at time. False with the reason in the
// database's LastError; the caller then rolls its change back.
ORVEL_PLATFORM_EXPORT bool Write(Database& db, const ChangeAuthor& who, const ChangeRecord& record,
                                 const QDateTime& time = QDateTime::currentDateTime());

// The records of one document, newest first, back to the one that created it: an identifier
// used again after a deletion does not show the history of the deleted document.
ORVEL_PLATFORM_EXPORT QList<ChangeEntry> History(Database& db, int program, qint64 documentId);

}  // namespace ChangeLog
