#pragma once

#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QString>

class Database;

// The journal of one note as the operator reads it (运单轨迹): one line per chain a step moved,
// oldest first, with the step's details in words.
namespace CnoteJournal {

struct Line {
    QString time;     // yyyy-mm-dd hh:mm:ss
    QString action;   // 发车, 签收, 撤销签收, ...
    QString chain;    // 运输, 回单, 代收货款
    QString from;
    QString to;
    QString user;
    QString station;
    QString details;  // vehicle, signer, amount, date, reason
    bool undone = false;
};

// The lines of note id; false when the database failed (error tells).
bool Read(Database& db, qint64 id, QList<Line>* lines, ErrorInfo* error);

}  // namespace CnoteJournal
