#pragma once

#include "platform/database/ErrorInfo.h"

#include <QString>
#include <QVariant>

#include <functional>

class Database;
struct TableRows;

// What the journey's upload and import share: notes read a page at a time, the count of journal
// records the other side took, the failure.
class JourneyPass {
public:
    void SetPageSize(int notes) { m_pageSize = notes; }
    // Journal records the receiving side took (added or marked undone).
    int Records() const { return m_records; }
    const ErrorInfo& LastError() const { return m_error; }

protected:
    // Reads "select columns from cnote where condition" (columns begin with cnoteID) a page at a
    // time in id order and hands each page to page; stops at the first page that fails.
    bool forEachPage(Database& db, const QString& columns, const QString& condition, const QVariantList& values,
                     const std::function<bool(const TableRows&)>& page);
    bool fail(const QString& message);

    int m_records = 0;
    ErrorInfo m_error;

private:
    int m_pageSize = 500;
};
